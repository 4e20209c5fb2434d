#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/storage/DateTime.h"

namespace engine {
class TextLabel;
}

namespace Velmora::Menus {

// The terms-of-service screen. It stays up until the player accepts the current terms, and accepts by
// itself when the stored acceptance is later than the date the terms were last changed. Every acceptance
// starts the ad service; nothing of it runs before.
class TOSMenu : public engine::Behaviour {
public:
    static constexpr const char* tosAcceptedKey = "tos_accepted";
    static constexpr const char* kDefaultURL = "https://example.com/crumbtower/privacy";

    engine::DesignerEvent<> onAccepted;       // every acceptance, the automatic one too
    engine::DesignerEvent<> onFirstAccepted;  // only when the player presses accept
    std::string tosDateString;
    engine::DateTime TOSDate;
    engine::Ref<engine::TextLabel> acceptText;
    std::string androidText = "Accept";
    std::string iosText = "Continue";
    // The privacy-policy page, from the game's settings.
    std::string URL = kDefaultURL;

    static TOSMenu* Instance() { return instance.get(); }
    // `text` read as the terms date; a text that cannot be read logs why and gives MinValue, so any earlier
    // acceptance counts (a player who never accepted is still asked).
    static engine::DateTime ParseTermsDate(const std::string& text);
    // Whether the stored acceptance is strictly later than `termsDate`; a stored text that cannot be read
    // logs why and counts as none.
    static bool AcceptedAfter(engine::DateTime termsDate);

    void Accept();
    void OpenPrivacyPolicy();
    bool HasAcceptedTOS() const;
    void OnAccepted();
    void UpdateAcceptedDate();

protected:
    void Awake() override;
    void Start() override;

private:
    static inline engine::Ref<TOSMenu> instance;
};

}  // namespace Velmora::Menus
