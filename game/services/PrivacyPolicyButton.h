#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "game/services/TOSMenu.h"

// Opens the publisher's privacy-policy page in the browser.
class PrivacyPolicyButton : public engine::Behaviour {
public:
    std::string URL = Velmora::Menus::TOSMenu::kDefaultURL;

    void OpenPrivacyPolicy();
};
