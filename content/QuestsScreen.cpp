/*
 * Builds the three places where the current quests appear: a screen of cards, a mark on a button
 * and short lines on the end panel. Cards and lines run on the same components: AddListDisplay
 * hands the pool's quests and a row Template to a QuestListDisplay, and the row's builder makes a
 * QuestDisplay and points its fields at the pictures and texts it created. Texts that depend on
 * the quest start empty. A card's Claim button calls back into the QuestDisplay of its own card.
 */
#include "content/QuestsScreen.h"

#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/VerticalStack.h"
#include "game/quests/QuestClaimBadge.h"
#include "game/quests/QuestDisplay.h"
#include "game/quests/QuestListDisplay.h"

using namespace engine;
using Velmora::Quests::QuestDisplay;
using Velmora::Quests::QuestListDisplay;

namespace {
const Color kInk(0.45f, 0.2f, 0.08f, 1);
const Color kCardInk(1, 0.95f, 0.85f, 1);  // on the dark card
const Color kDone(0.45f, 0.9f, 0.4f, 1);
constexpr float kRowHeight = 200, kRowGap = 16, kLineHeight = 29;

// The default colour suits the light quests screen; texts on a card or on the end panel's box must
// pass kCardInk or another light colour.
TextLabel* Text(Scene& s, const char* name, Transform* parent, Vector2 anchor, Vector2 size, Vector2 offset,
                float fontSize, const std::string& text, TextLabel::Alignment alignment, Color color = kInk) {
    TextLabel* label = UiBuilders::Label(s, name, parent, anchor, size, offset, fontSize, text);
    label->alignment = alignment;
    label->color = color;
    return label;
}

// One quest card: icon and description on top, the bar with its count below, the reward, the marks and
// the Claim button at the bottom.
void BuildQuestCard(GameObject& root) {
    // The builder is given only the bare root object, so the scene is taken from it.
    Scene& s = *root.scene();
    // Each row is built at offset zero; the list's VerticalStack has to spread them, or they would
    // lie on top of each other.
    UiBuilders::Place(&root, {0.5f, 1}, {440, kRowHeight}, {0, 0});
    root.AddComponent<Image>()->picture = "Panel";
    Transform* at = root.transform();
    auto* display = root.AddComponent<QuestDisplay>();

    GameObject* iconObject = s.CreateObject("QuestIcon", at);
    UiBuilders::Place(iconObject, {0, 1}, {64, 64}, {22, -22});
    display->icon = iconObject->AddComponent<Image>();
    // Keeps a picture that is not square from being stretched to the 64 by 64 box.
    display->icon->preserveAspect = true;
    display->icon->raycastTarget = false;
    display->descriptionText = Text(s, "QuestDescription", at, {0, 1}, {320, 64}, {100, -22}, 30, "",
                                    TextLabel::Alignment::Left, kCardInk);

    GameObject* bar = s.CreateObject("QuestProgressBar", at);
    UiBuilders::Place(bar, {0, 1}, {290, 30}, {22, -100});
    display->progressSlider = bar->AddComponent<Slider>();
    // The bar only shows progress, so the player must not be able to drag it.
    display->progressSlider->interactable = false;
    display->concatenatedProgressText = Text(s, "QuestProgressCount", at, {1, 1}, {110, 36}, {-22, -97}, 28,
                                             "", TextLabel::Alignment::Right, kCardInk);

    // The bottom row is laid out by hand from left to right: caption 22 to 102, count 102 to 162,
    // coin 162 to 192, done mark 198 to 284, then the button from 440 - 22 - 130 = 288. Widening
    // one piece means moving those after it.
    Text(s, "QuestRewardCaption", at, {0, 0}, {80, 40}, {22, 20}, 24, "Reward", TextLabel::Alignment::Left,
         kCardInk);
    display->rewardCountText = Text(s, "QuestRewardCount", at, {0, 0}, {60, 40}, {102, 20}, 30, "",
                                    TextLabel::Alignment::Left, kCardInk);
    GameObject* coin = s.CreateObject("QuestRewardCoin", at);
    UiBuilders::Place(coin, {0, 0}, {30, 30}, {162, 25});
    coin->AddComponent<Image>()->picture = "QuestRewardCoin";

    display->completedMarker = Text(s, "QuestCompleted", at, {0, 0}, {86, 40}, {198, 20}, 26, "<b>Done!</b>",
                                    TextLabel::Alignment::Center, kDone)
                                   ->gameObject();
    // The claimed mark and the Claim button have the same corner, size and offset, so they would
    // cover each other if both were active.
    display->claimedMarker = Text(s, "QuestClaimed", at, {1, 0}, {130, 56}, {-22, 14}, 28, "<b>Claimed</b>",
                                  TextLabel::Alignment::Center, kDone)
                                 ->gameObject();
    display->claimButton = UiBuilders::AddButton(s, "ClaimButton", at, {1, 0}, {130, 56}, {-22, 14}, "Claim",
                                                 [display] { display->ClaimQuest(); });
}

// One end-panel line: the description, then the count.
void BuildProgressLine(GameObject& root) {
    Scene& s = *root.scene();
    UiBuilders::Place(&root, {0.5f, 1}, {410, kLineHeight}, {0, 0});
    // Only the two texts are set for a line. The icon, slider, reward text, marks and button stay
    // unset, so QuestDisplay has to check those fields before using them.
    auto* display = root.AddComponent<QuestDisplay>();
    display->descriptionText = Text(s, "QuestLineDescription", root.transform(), {0, 0.5f},
                                    {320, kLineHeight}, {0, 0}, 22, "", TextLabel::Alignment::Left, kCardInk);
    display->concatenatedProgressText =
        Text(s, "QuestLineCount", root.transform(), {1, 0.5f}, {100, kLineHeight}, {0, 0}, 24, "",
             TextLabel::Alignment::Right, kCardInk);
}

// Callers pass the row height plus any gap as spacing (216 for cards, 29 for lines), not the gap
// alone.
QuestListDisplay* AddListDisplay(Scene& s, Transform* parent, Vector2 offset, Vector2 size,
                                 const QuestPool& quests, Template row, float spacing) {
    GameObject* list = s.CreateObject("QuestList", parent);
    UiBuilders::Place(list, {0.5f, 1}, size, offset);
    list->AddComponent<VerticalStack>()->spacing = spacing;
    auto* display = list->AddComponent<QuestListDisplay>();
    display->questList = quests.currentQuests;
    display->questDisplayPrefab = std::move(row);
    return display;
}
}  // namespace

GameObject* AddQuestsScreen(Scene& s, Transform* canvas, const QuestPool& quests,
                            std::function<void()> onClose) {
    GameObject* screen = s.CreateObject("QuestsScreen", canvas);
    UiBuilders::Stretch(screen);
    screen->AddComponent<Image>()->color = Color(0.99f, 0.84f, 0.55f, 1);
    Transform* at = screen->transform();
    Text(s, "QuestsTitle", at, {0.5f, 1}, {300, 70}, {0, -24}, 54, "<b>Quests</b>",
         TextLabel::Alignment::Center);
    Text(s, "QuestsHint", at, {0.5f, 1}, {440, 40}, {0, -92}, 24, "New quests every day",
         TextLabel::Alignment::Center);
    // Room for three cards: 3 * 216 = 648, starting 140 below the top.
    AddListDisplay(s, at, {0, -140}, {440, 3 * (kRowHeight + kRowGap)}, quests,
                   Template("QuestCard", BuildQuestCard), kRowHeight + kRowGap);
    UiBuilders::AddButton(s, "QuestsBackButton", at, {0.5f, 0}, {240, 70}, {0, 30}, "Back",
                          [screen, onClose = std::move(onClose)] {
                              // Hidden first, so onClose already finds the screen closed; an empty
                              // onClose is allowed and skipped.
                              screen->SetActive(false);
                              if (onClose) onClose();
                          });
    // The caller opens the screen by activating the returned object.
    screen->SetActive(false);
    return screen;
}

void AddQuestBadge(Scene& s, Transform* button, const QuestPool& quests) {
    GameObject* mark = s.CreateObject("QuestBadge", button);
    // Anchored to the corner and pushed 8 right and 8 up, so the mark hangs over the button's
    // edge.
    UiBuilders::Place(mark, {1, 1}, {34, 34}, {8, 8});
    auto* dot = mark->AddComponent<Image>();
    dot->picture = "QuestBadge";
    dot->color = Color(0.86f, 0.2f, 0.16f, 1);
    // Otherwise the dot would take presses meant for the button under it.
    dot->raycastTarget = false;
    Text(s, "QuestBadgeMark", mark->transform(), {0.5f, 0.5f}, {34, 34}, {0, 0}, 24, "<b>!</b>",
         TextLabel::Alignment::Center, Color(1, 1, 1, 1));
    mark->SetActive(false);
    // The component goes on the button, not on the mark: it has to run while the mark is hidden in
    // order to show it.
    auto* badge = button->gameObject()->AddComponent<Velmora::Quests::QuestClaimBadge>();
    badge->quests = quests.currentQuests;
    badge->marker = mark;
}

void AddQuestProgressLines(Scene& s, Transform* endPanel, const QuestPool& quests) {
    // A box of its own in the room between the balance and the panel's buttons.
    GameObject* box = s.CreateObject("QuestProgressBox", endPanel);
    // The box is 3 * 29 + 10 = 97 high and the list starts 5 down, which leaves 5 free above and
    // below the three lines.
    UiBuilders::Place(box, {0.5f, 1}, {440, 3 * kLineHeight + 10}, {0, -406});
    box->AddComponent<Image>()->picture = "Panel";
    AddListDisplay(s, box->transform(), {0, -5}, {410, 3 * kLineHeight}, quests,
                   Template("QuestLine", BuildProgressLine), kLineHeight);
}
