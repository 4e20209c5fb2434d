#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// Opens the game's page in the store (on the desktop, its download page) in the browser.
class LinkToDownload : public engine::Behaviour {
public:
    static constexpr const char* kDefaultAddress = "https://example.com/crumbtower/download";

    std::string playStoreAddress = kDefaultAddress;
    std::string IOSStoreAddress;  // not used on this platform

    void LinkPressed();
};
