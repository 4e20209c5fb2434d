/*
 * Decides at start whether the terms screen can close by itself. Start parses the terms date
 * first, because HasAcceptedTOS compares the stored acceptance with it. The automatic route and
 * the accept button both end in OnAccepted, which stores the acceptance time, starts the ads,
 * hides the screen and then tells the listeners.
 */
#include "game/services/TOSMenu.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdManager.h"
#include "game/services/ReceiveDateTime.h"
#include "game/services/StoredPreference.h"

using engine::PlayerPrefs;

namespace Velmora::Menus {

namespace {
constexpr const char* kLog = "(Velmora/TOSMenu): ";
}

void TOSMenu::Awake() { instance = this; }

void TOSMenu::Start() {
    TOSDate = ParseTermsDate(tosDateString);
    if (HasAcceptedTOS()) OnAccepted();
    if (acceptText) acceptText->text = androidText;
}

engine::DateTime TOSMenu::ParseTermsDate(const std::string& text) {
    if (const std::optional<engine::DateTime> date = engine::DateTime::Parse(text)) return *date;
    // Any acceptance then counts, so a player who accepted is not asked again for a typo; a player who never
    // accepted still is.
    engine::Log::Error(kLog + std::string("The terms date '") + StoredPreference::ForLog(text) +
                       "' cannot be read; any earlier acceptance counts");
    return engine::DateTime::MinValue;
}

bool TOSMenu::HasAcceptedTOS() const { return AcceptedAfter(TOSDate); }

bool TOSMenu::AcceptedAfter(engine::DateTime termsDate) {
    if (!PlayerPrefs::HasKey(tosAcceptedKey)) return false;
    const std::string stored = StoredPreference::Text(tosAcceptedKey);
    // Text also renders numbers, so the type is checked before parsing; a stored number is never
    // taken for a date.
    const std::optional<engine::DateTime> accepted =
        StoredPreference::IsText(tosAcceptedKey) ? engine::DateTime::Parse(stored) : std::nullopt;
    if (!accepted) {
        engine::Log::Warning(kLog + std::string("tos_accepted holds '") + StoredPreference::ForLog(stored) +
                             "', which is not a date and time; the terms are shown again");
        return false;
    }
    // With terms dated 1 May 00:00, a stored 1 May 00:01 counts and a stored 1 May 00:00 does not.
    return *accepted > termsDate;
}

void TOSMenu::Accept() {
    // Fires before the new acceptance is stored, so its listeners still find the old preference
    // and run ahead of those of onAccepted.
    onFirstAccepted.Invoke();
    OnAccepted();
}

void TOSMenu::OnAccepted() {
    // Runs for the automatic acceptance too, so the stored time moves to the current one at each
    // such start.
    UpdateAcceptedDate();
    AdManager::Initialise();
    gameObject()->SetActive(false);
    // Comes last, so listeners find the acceptance stored and the screen already hidden.
    onAccepted.Invoke();
}

void TOSMenu::UpdateAcceptedDate() {
    // What cannot be read back is kept aside rather than lost under the new acceptance.
    if (PlayerPrefs::HasKey(tosAcceptedKey) && !StoredPreference::IsText(tosAcceptedKey))
        StoredPreference::KeepAside(tosAcceptedKey, StoredPreference::Text(tosAcceptedKey));
    const engine::DateTime now = LiveOps::ReceiveDateTime::DeviceUtcNow().ToLocalTime();
    PlayerPrefs::SetString(tosAcceptedKey, now.ToString());
}

void TOSMenu::OpenPrivacyPolicy() { engine::Application::OpenURL(URL); }

}  // namespace Velmora::Menus
