/*
 * Builds the modifiers menu and the registry object behind it. A table drives the rows: each entry
 * becomes a title with its score increment, a line of detail and a toggle tied to one modifier.
 * Below the rows stand the total multiplier, given to a handler component, and the Back button.
 * The screen is handed back inactive, so the caller has to activate it to open the menu.
 */
#include "content/ModifiersScreen.h"

#include <cstdio>
#include <string>
#include <utility>

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/menus/DoNotDestroyOnLoadObject.h"
#include "game/rules/ModifierToggleButton.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/ScoreTextMultiplierHandler.h"

using namespace engine;

namespace {
struct ModifierLook {
    GameplayModifiers modifier;
    const char* title;
    const char* detail;
};

// The order here is the order of the rows from top to bottom. A further entry needs no other
// change in this table's loop, but takes another 96 units of height above the total.
constexpr ModifierLook kLooks[] = {
    {GameplayModifiers::Flipcamera, "Upside down", "the camera films upside down"},
    {GameplayModifiers::Hardcore, "Hardcore", "one miss ends the game"},
    {GameplayModifiers::DisablePowerups, "No powerups", "the powerup buttons are gone"},
    {GameplayModifiers::IncreaseDroppingForce, "Heavy drop", "parts fall much harder"},
    {GameplayModifiers::IncreaseMovementSpeed, "Fast swing", "parts swing twice as fast"},
    {GameplayModifiers::IncreaseCameraShake, "Big shakes", "every landing shakes hard"},
};

// One decimal with a plus sign: an increment of 0.5 reads "+0.5". snprintf cuts a longer text to
// fit the 16 bytes, end mark included.
std::string Increment(GameplayModifiers m) {
    char text[16];
    std::snprintf(text, sizeof text, "+%.1f", static_cast<double>(GameplayModifierIncrement(m)));
    return text;
}
}  // namespace

void AddModifierRegistry(Scene& s) {
    GameObject* registry = s.CreateObject("GameplayModifiers");
    registry->AddComponent<ModifiersManager>();
    registry->AddComponent<DoNotDestroyOnLoadObject>();
}

GameObject* AddModifiersScreen(Scene& s, Transform* canvas, std::function<void()> onClose) {
    GameObject* screen = s.CreateObject("ModifiersScreen", canvas);
    UiBuilders::Stretch(screen);
    screen->AddComponent<Image>()->color = Color(0.2f, 0.22f, 0.34f, 1);
    Transform* at = screen->transform();
    UiBuilders::Label(s, "ModifiersTitle", at, {0.5f, 1}, {460, 70}, {0, -30}, 52, "<b>Modifiers</b>");
    UiBuilders::Label(s, "ModifiersHint", at, {0.5f, 1}, {480, 40}, {0, -96}, 24,
                      "Harder games score more");

    for (size_t i = 0; i < std::size(kLooks); ++i) {
        const ModifierLook& look = kLooks[i];
        // Prefixes the names of the row's objects, which keeps them distinct between rows.
        const std::string name = GameplayModifierName(look.modifier);
        // Measured down from the top edge: the first row is at -160, the sixth at -640. With rows
        // 84 high, a step of 96 leaves a gap of 12.
        const float y = -160 - static_cast<float>(i) * 96;
        GameObject* row = s.CreateObject(name + "Row", at);
        UiBuilders::Place(row, {0.5f, 1}, {480, 84}, {0, y});
        row->AddComponent<Image>()->color = Color(1, 1, 1, 0.08f);
        UiBuilders::Label(s, name + "Title", row->transform(), {0, 1}, {300, 44}, {16, -4}, 30,
                          "<b>" + std::string(look.title) + "</b>  " + Increment(look.modifier))
            ->alignment = TextLabel::Alignment::Left;
        TextLabel* detail =
            UiBuilders::Label(s, name + "Detail", row->transform(), {0, 0}, {330, 34}, {16, 6}, 22, look.detail);
        detail->alignment = TextLabel::Alignment::Left;
        detail->color = Color(1, 1, 1, 0.75f);

        GameObject* switchObject = s.CreateObject(name + "Switch", row->transform());
        UiBuilders::Place(switchObject, {1, 0.5f}, {120, 60}, {-16, 0});
        switchObject->AddComponent<Toggle>();
        switchObject->AddComponent<ModifierToggleButton>()->toggleModifier = look.modifier;
    }

    TextLabel* total = UiBuilders::Label(s, "TotalMultiplier", at, {0.5f, 0}, {480, 50}, {0, 130}, 34, "");
    total->color = Color(1, 0.85f, 0.3f, 1);
    auto* handler = total->gameObject()->AddComponent<ScoreTextMultiplierHandler>();
    handler->modifierScoreText = total;

    UiBuilders::AddButton(s, "ModifiersBack", at, {0.5f, 0}, {240, 72}, {0, 30}, "Back",
                          [screen, onClose = std::move(onClose)] {
                              screen->SetActive(false);
                              if (onClose) onClose();
                          });
    screen->SetActive(false);
    return screen;
}
