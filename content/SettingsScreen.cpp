/*
 * Builds the settings screen from sections that each add rows to one SettingsLayout and attach the
 * component or callback that applies the setting. Two objects are nested: an outer one that stays
 * active, and the inner screen, hidden at first, which the caller gets and shows. Volumes go to
 * the mixer through SetVolumeSlider, mutes to AudioFinder, the statistics choice to
 * AnalyticsManager and the name to ProfileSettings. The local profile and the games service row
 * are added only when AddAccountSection returns false.
 */
#include "content/SettingsScreen.h"

#include <optional>
#include <string>
#include <utility>

#include "content/AccountSection.h"
#include "content/LocalProfileChoice.h"
#include "content/SceneAudio.h"
#include "content/SettingsLayout.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/storage/StoredPreference.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/menus/ProfileSettings.h"
#include "game/presentation/AudioFinder.h"
#include "game/presentation/SetVolumeSlider.h"
#include "game/services/AnalyticsManager.h"
#include "platform/gamesservices/LocalProfile.h"

using namespace engine;

namespace {
void AddVolumeSlider(SettingsLayout& layout, const std::string& name, const std::string& caption,
                     const char* parameter) {
    Slider* slider = layout.SliderRow(name, caption);
    auto* level = slider->gameObject()->AddComponent<SetVolumeSlider>();
    // The same mixer the scenes' audio uses; parameter must be one of the names its groups were
    // given in GameMixer, or the slider has no level to move.
    level->mixer = SceneAudio::GameMixer();
    level->paramName = parameter;
}

// The finder sits outside the hidden screen, so the stored mutes are applied as the scene starts.
void AddSoundSection(SettingsLayout& layout, Transform* always) {
    layout.Heading("SoundHeading", "Sound");
    // For both switches on means muted, so the value is passed on as it is, without turning it
    // round.
    Toggle* music = layout.ToggleRow("MusicToggle", "Mute music");
    Toggle* effects = layout.ToggleRow("SfxToggle", "Mute effects");
    AddVolumeSlider(layout, "MasterVolumeSlider", "Master", SceneAudio::kMasterVolume);
    AddVolumeSlider(layout, "MusicVolumeSlider", "Music", SceneAudio::kMusicVolume);
    AddVolumeSlider(layout, "EffectsVolumeSlider", "Effects", SceneAudio::kEffectsVolume);

    auto* finder = layout.scene().CreateObject("AudioFinder", always)->AddComponent<AudioFinder>();
    finder->musicToggle = music;
    finder->sFXToggle = effects;
    music->onValueChanged.Wire([finder](bool on) { finder->muteMusicFFinder(on); }, finder);
    effects->onValueChanged.Wire([finder](bool on) { finder->muteSFXFFinder(on); }, finder);
}

void AddStatisticsSection(SettingsLayout& layout) {
    layout.Heading("StatisticsHeading", "Play statistics");
    Toggle* keep = layout.ToggleRow("KeepStatisticsToggle", "Keep play statistics");
    // With nothing stored the value is 1, so statistics are kept by default; a stored 0 shows the
    // switch off and any other number shows it on. Setting it without notice, before the callback
    // is wired, keeps the mere showing of the choice from saving it again.
    keep->SetIsOnWithoutNotify(StoredInt(AnalyticsManager::kKeepPlayStatisticsKey, "Settings").value_or(1) !=
                               0);
    keep->onValueChanged.Wire([](bool on) { AnalyticsManager::SetKeepPlayStatistics(on); });
    layout.Note("StatisticsNote", "Your games, kept on this computer only");
}

void AddProfileSection(SettingsLayout& layout) {
    Scene& s = layout.scene();
    layout.Heading("ProfileHeading", "Profile");
    InputField* field = layout.FieldRow("ProfileName", "Name");
    field->characterLimit = platform::LocalProfile::kMaxNameBytes;

    // Higher than a normal row (64, not 50) to hold a button of 52 and a status text of 60. The
    // text ends at 16 + 270 = 286 and the button starts at 480 - 12 - 170 = 298.
    Transform* accountRow = layout.Row("ProfileAccountRow", 64);
    TextLabel* status = layout.Caption(accountRow, "ProfileStatus", "");
    status->fontSize = 24;
    status->gameObject()->GetComponent<RectTransform>()->sizeDelta = {270, 60};
    // Made before the button, whose callback needs the pointer; the fields are filled further
    // down, before a press can arrive.
    auto* profile = accountRow->gameObject()->AddComponent<ProfileSettings>();
    Button* sign = UiBuilders::AddButton(s, "SignButton", accountRow, {1, 0.5f}, {170, 52}, {-12, 0},
                                         "Sign out", [profile] { profile->SignInOrOut(); });
    profile->nameField = field;
    profile->statusText = status;
    // Relies on AddButton making the caption the button's first child; if that order changes, this
    // picks up the wrong object.
    profile->signButtonCaption = sign->transform()->GetChild(0)->gameObject()->GetComponent<TextLabel>();
    LocalProfileChoice::WireHooks(*profile);
    field->onEndEdit.Wire([profile](std::string name) { profile->SubmitName(name); }, profile);
    layout.Note("ProfileNote", "Tap the name to change it, Enter to use it");
}
}  // namespace

GameObject* AddSettingsScreen(Scene& s, Transform* canvas, std::function<void()> onClose) {
    GameObject* always = s.CreateObject("Settings", canvas);
    UiBuilders::Stretch(always);
    GameObject* screen = s.CreateObject("SettingsScreen", always->transform());
    UiBuilders::Stretch(screen);
    screen->AddComponent<Image>()->color = Color(0.2f, 0.22f, 0.34f, 1);
    Transform* at = screen->transform();
    UiBuilders::Label(s, "SettingsTitle", at, {0.5f, 1}, {460, 70}, {0, -24}, 52, "<b>Settings</b>");

    // Each section adds its rows under the one before; a new kind of setting is one more section here.
    SettingsLayout layout(s, at, 100);
    // The layout is a local that ends with this function, so callbacks wired by the sections may
    // keep pointers to the controls but not to the layout. The sound section also gets the outer
    // object, for its AudioFinder.
    AddSoundSection(layout, always->transform());
    AddStatisticsSection(layout);
    if (!AddAccountSection(layout)) {
        AddProfileSection(layout);
        AddGamesServiceRow(layout);
    }

    UiBuilders::AddButton(s, "SettingsBack", at, {0.5f, 0}, {240, 72}, {0, 24}, "Back",
                          [screen, onClose = std::move(onClose)] {
                              // Hides only the inner screen, so the outer object and the
                              // AudioFinder under it stay active. An empty onClose is skipped.
                              screen->SetActive(false);
                              if (onClose) onClose();
                          });
    screen->SetActive(false);
    return screen;
}
