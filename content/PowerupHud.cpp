/*
 * Adds the powerups, their buttons and the modifier display to a stacking scene. AddPowerups first
 * creates one component per powerup, filled from the wallet and the tuning, with the manager on
 * their parent object, and then builds the column of buttons. Each button carries a PowerupButton
 * that knows its powerup by type and holds the widgets for count and time left. An optional timer
 * switches the column off and on. AddModifiers is independent of this and sets up the registry,
 * the camera flip and the multiplier label.
 */
#include "content/PowerupHud.h"

#include <memory>
#include <string>

#include "content/ModifiersScreen.h"
#include "content/PowerupTuning.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/WalletData.h"
#include "game/presentation/PowerupButton.h"
#include "game/presentation/PowerupButtonColumn.h"
#include "game/rules/GameTimer.h"
#include "game/rules/ModifierCameraFlip.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/PowerupManager.h"
#include "game/rules/PowerupScoreMultiplier.h"
#include "game/rules/PowerupSlowTime.h"
#include "game/rules/PowerupSticky.h"
#include "game/rules/ScoreTextMultiplierHandler.h"
#include "game/stacking/SandwichStack.h"

using namespace engine;
using Types = PowerupManager::PowerupTypes;

namespace {
// The button size and the gap also set the height of the column, the step between buttons and the
// sizes of icon and bar, so a change here carries through to them.
constexpr Vector2 kButtonSize{96, 96};
constexpr float kGap = 14;

struct ButtonLook {
    Types type;
    const char* name;
    const char* picture;  // the same as the shop's
};

// Bottom first: the column grows upward from the corner.
constexpr ButtonLook kButtons[] = {
    {Types::Slowtime, "SlowTimeButton", "PowerupSlowTime"},
    {Types::Sticky, "StickyButton", "PowerupSticky"},
    {Types::ScoreMult2x, "ScoreMultiplierButton", "PowerupScoreMultiplier"},
};

// Builds one button with its icon, badge and bar as children, and gives the PowerupButton pointers
// to the parts it works with. The UiBuilders button gets an empty label and an empty callback; the
// press is wired afterwards, because the PowerupButton it calls does not exist until the button
// does.
void AddButton(Scene& s, Transform* column, const ButtonLook& look, int index) {
    // Index 0 sits at the foot of the column, index 1 at 110 and index 2 at 220, as each step is
    // 96 plus 14.
    const Vector2 at{0, index * (kButtonSize.y + kGap)};
    Button* button = UiBuilders::AddButton(s, look.name, column, {1, 0}, kButtonSize, at, "", {});
    GameObject* icon = s.CreateObject(std::string(look.name) + "Icon", button->transform());
    UiBuilders::Place(icon, {0.5f, 0.5f}, kButtonSize * 0.72f, {0, 3});
    auto* picture = icon->AddComponent<Image>();
    picture->picture = look.picture;
    picture->preserveAspect = true;
    // The picture lies over the button, so it must not take the touch itself; the badge and the
    // bar are set the same way.
    picture->raycastTarget = false;
    auto* hud = button->gameObject()->AddComponent<PowerupButton>();
    hud->type = look.type;
    hud->button = button;
    button->onClick.Wire([hud] { hud->Press(); }, hud);

    // The token count in a badge on the top left corner.
    GameObject* badge = s.CreateObject(std::string(look.name) + "Badge", button->transform());
    UiBuilders::Place(badge, {0, 1}, {40, 40}, {-10, 10});
    auto* disc = badge->AddComponent<Image>();
    disc->picture = "CountBadge";
    disc->raycastTarget = false;
    hud->countText = UiBuilders::Label(s, std::string(look.name) + "Count", badge->transform(), {0.5f, 0.5f},
                                       {40, 40}, {0, 0}, 26, "0");

    // The time left, as a bar along the bottom edge.
    GameObject* bar = s.CreateObject(std::string(look.name) + "TimeLeft", button->transform());
    UiBuilders::Place(bar, {0.5f, 0}, {kButtonSize.x - 12, 10}, {0, 6});
    auto* fill = bar->AddComponent<Image>();
    fill->color = Color(1, 1, 1, 0.95f);
    fill->raycastTarget = false;
    hud->activeBar = fill;
    // Starts hidden, since no powerup runs yet; the PowerupButton holds the bar through activeBar.
    bar->SetActive(false);
}
}  // namespace

// parts.wallet must be set, as all three tokens are looked up in it. The tuning and the timer may
// be null.
void AddPowerups(Scene& s, const PowerupHudParts& parts) {
    const PowerupTuning tuning = parts.tuning ? *parts.tuning : PowerupTuning{};
    GameObject* root = s.CreateObject("Powerups");
    auto* slow = s.CreateObject("SlowTime", root->transform())->AddComponent<PowerupSlowTime>();
    slow->token = parts.wallet->Currency("SlowTimeToken");
    slow->duration = tuning.slowTimeDuration;
    // The curve is built once from the tuning, so later changes to the tuning do not reach it.
    // With the built-in values it rises from 0.45 at time 0 to 1 at 1.5.
    slow->timeCurve =
        std::make_shared<AnimationCurveAsset>(std::make_shared<AnimationCurve>(tuning.SlowTimeCurve()));
    auto* sticky = s.CreateObject("Sticky", root->transform())->AddComponent<PowerupSticky>();
    sticky->token = parts.wallet->Currency("StickyToken");
    sticky->stack = parts.stack;
    auto* multiplier = s.CreateObject("ScoreMultiplier", root->transform())->AddComponent<PowerupScoreMultiplier>();
    multiplier->token = parts.wallet->Currency("ScoreMultiplierToken");
    multiplier->duration = tuning.scoreMultiplierDuration;
    multiplier->scoreMultiplier = tuning.scoreMultiplierFactor;
    root->AddComponent<PowerupManager>();

    GameObject* column = s.CreateObject("PowerupButtons", parts.canvas);
    // Three buttons and the two gaps between them: 288 + 28 = 316.
    const float height = 3 * kButtonSize.y + 2 * kGap;
    UiBuilders::Place(column, {1, 0}, {kButtonSize.x, height}, {-18, 150});
    // The 3 here and the one in the height both stand for the entries of kButtons; adding a button
    // means changing them together.
    for (int i = 0; i < 3; ++i) AddButton(s, column->transform(), kButtons[i], i);
    auto* shown = column->AddComponent<PowerupButtonColumn>();
    // What follows concerns the timer alone. Setup that is needed without a timer has to go above
    // this line.
    if (!parts.timer) return;
    // Nothing can be spent once the time is up, and the end panel is see-through: the buttons go until the
    // game is continued, when the modifiers decide again.
    parts.timer->OnTimeExpired.Wire([column] { column->SetActive(false); }, shown);
    parts.timer->OnContinue.Wire([shown] { shown->OnGameBegin(); }, shown);
}

void AddModifiers(Scene& s, VirtualCamera& vcam, Transform* canvas) {
    AddModifierRegistry(s);
    vcam.gameObject()->AddComponent<ModifierCameraFlip>();

    TextLabel* label =
        UiBuilders::Label(s, "MultiplierText", canvas, {0.5f, 1}, {300, 40}, {0, -112}, 28, "");
    label->color = Color(1, 0.85f, 0.3f, 1);
    auto* handler = label->gameObject()->AddComponent<ScoreTextMultiplierHandler>();
    handler->modifierScoreText = label;
    handler->scoreTextString = "Score ";
    // Shown only when the modifiers raise the score; read when the scene is built, as the game starts.
    label->gameObject()->SetActive(ModifiersManager::CurrentMultiplier() > 1);
}
