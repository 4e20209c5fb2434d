/*
 * Builds the daily login panel and hands its widgets to a DailyLoginRewardManager, which fills in
 * the texts left empty here. The root holds the manager and a full-screen child that starts
 * hidden; the manager's dropDownEvents shows that child, and rewardGivenEvents shows the collected
 * line. Inside the card, each week has a page of day buttons and a toggle that switches the page
 * on and off. The manager receives the buttons and toggles as lists in day and week order, so the
 * order of creation matters.
 */
#include "content/DailyLoginPanel.h"

#include <string>

#include "content/DailyLoginRun.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ads/RewardedAdButton.h"
#include "game/economy/DailyLoginRewardManager.h"

using namespace engine;

namespace {
const Color kInk(1, 0.95f, 0.85f, 1);  // on the dark card
const Color kGold(1, 0.82f, 0.3f, 1);
constexpr int kWeeks = DailyLoginRewardManager::kRunDays / DailyLoginRewardManager::kDaysPerWeek;

TextLabel* Text(Scene& s, const std::string& name, Transform* parent, Vector2 anchor, Vector2 size,
                Vector2 offset, float fontSize, const std::string& text, Color color = kInk) {
    TextLabel* label = UiBuilders::Label(s, name, parent, anchor, size, offset, fontSize, text);
    label->color = color;
    return label;
}

// The markers laid over a day's button: a tick on the booked days, a gold frame on today's.
Template Marker(const char* name, const char* picture, Vector2 anchor, Vector2 size, Vector2 offset) {
    // The recipe runs whenever the template is instantiated, after this function has returned, so
    // it captures by value. The picture name is kept as a bare pointer and must outlive the
    // template, as the string literals passed below do.
    return Template(name, [picture, anchor, size, offset](GameObject& root) {
        UiBuilders::Place(&root, anchor, size, offset);
        auto* image = root.AddComponent<Image>();
        image->picture = picture;
        // A marker lies on top of a day's button and must not catch presses meant for it.
        image->raycastTarget = false;
    });
}

// Day `day` (from 1) in its week's page: the caption above a button showing the reward's picture and amount.
Button* AddDayButton(Scene& s, Transform* page, int day) {
    // Days count from 1 and slots from 0. With seven-day weeks, day 12 gives 11 % 7 = 4, the first
    // slot of the lower row, at x -110 and y -150.
    const int inWeek = (day - 1) % DailyLoginRewardManager::kDaysPerWeek;
    const bool topRow = inWeek < 4;
    // Both rows are centred on the page: four slots at -165, -55, 55 and 165, then three at -110,
    // 0 and 110.
    const float x = topRow ? -165.f + 110.f * static_cast<float>(inWeek) : -110.f + 110.f * static_cast<float>(inWeek - 4);
    const float y = topRow ? -10.f : -150.f;
    GameObject* slot = s.CreateObject("DaySlot" + std::to_string(day), page);
    UiBuilders::Place(slot, {0.5f, 1}, {100, 130}, {x, y});
    Text(s, "DayCaption" + std::to_string(day), slot->transform(), {0.5f, 1}, {100, 30}, {0, 0}, 22,
         "Day " + std::to_string(day));
    GameObject* tile = s.CreateObject("DayTile" + std::to_string(day), slot->transform());
    UiBuilders::Place(tile, {0.5f, 0}, {94, 94}, {0, 0});
    auto* face = tile->AddComponent<Image>();
    face->picture = "SquareButton";
    face->raycastTarget = false;

    // The button shows the reward's picture; its amount sits under it, on the tile's face above its rim.
    GameObject* o = s.CreateObject("DayButton" + std::to_string(day), tile->transform());
    // The picture hangs 5 pixels below the top of the 94-pixel tile and ends 94 - 5 - 56 = 33
    // above its bottom, which leaves room for the 24-pixel amount line.
    UiBuilders::Place(o, {0.5f, 1}, {56, 56}, {0, -5});
    auto* icon = o->AddComponent<Image>();
    icon->preserveAspect = true;
    auto* button = o->AddComponent<Button>();
    // Each day starts out unpressable, and nothing in this builder enables it.
    button->interactable = false;
    // The first label of the button: the manager writes the amount into it.
    Text(s, "DayAmount" + std::to_string(day), o->transform(), {0.5f, 0}, {94, 24}, {0, -24}, 21, "",
         Color(0.18f, 0.1f, 0.05f, 1));
    return button;
}
}  // namespace

GameObject* AddDailyLoginPanel(Scene& s, Transform* canvas, const DailyLoginRun& run) {
    GameObject* root = s.CreateObject("DailyLoginPanel", canvas);
    UiBuilders::Stretch(root);
    // The manager sits on the root and not on the screen that starts hidden, so hiding that screen
    // does not deactivate the component whose event has to show it.
    auto* manager = root->AddComponent<DailyLoginRewardManager>();
    manager->dayBonuses = run.days;

    // Hidden until the day is offered; it covers the title so a tap cannot reach the menu under it.
    GameObject* shown = s.CreateObject("DailyRewardScreen", root->transform());
    UiBuilders::Stretch(shown);
    shown->AddComponent<Image>()->color = Color(0.05f, 0.04f, 0.1f, 0.6f);
    shown->SetActive(false);
    manager->dropDownEvents.Wire([shown] { shown->SetActive(true); });

    GameObject* card = s.CreateObject("DailyRewardCard", shown->transform());
    UiBuilders::Place(card, {0.5f, 0.5f}, {510, 860}, {0, 0});
    card->AddComponent<Image>()->picture = "Panel";
    Transform* at = card->transform();

    manager->rewardTextHeading = Text(s, "DailyHeading", at, {0.5f, 1}, {480, 50}, {0, -28}, 32, "", kGold);
    manager->runNoticeText = Text(s, "DailyRunNotice", at, {0.5f, 1}, {480, 32}, {0, -80}, 20, "");

    GameObject* weeks = s.CreateObject("WeekToggles", at);
    UiBuilders::Place(weeks, {0.5f, 1}, {470, 110}, {0, -118});
    manager->weekToggleGroup = weeks->AddComponent<ToggleGroup>();
    for (int w = 0; w < kWeeks; ++w) {
        const std::string number = std::to_string(w + 1);
        GameObject* page = s.CreateObject("WeekPage" + number, at);
        UiBuilders::Place(page, {0.5f, 1}, {470, 290}, {0, -240});
        // Pages share one position on the card, so they all start hidden and a page appears only
        // when its toggle turns on.
        page->SetActive(false);
        // Buttons are appended week by week, which puts day N at index N - 1: with seven-day
        // weeks, w = 1 and d = 3 make day 10, at index 9.
        for (int d = 1; d <= DailyLoginRewardManager::kDaysPerWeek; ++d)
            manager->dayButtons.emplace_back(
                AddDayButton(s, page->transform(), w * DailyLoginRewardManager::kDaysPerWeek + d));

        GameObject* toggleObject = s.CreateObject("WeekToggle" + number, weeks->transform());
        // Two columns, two rows: even weeks go left and odd ones right, counting w from 0, and
        // from w = 2 they drop 56 pixels, which is the 46-pixel height plus a gap of 10.
        UiBuilders::Place(toggleObject, {w % 2 == 0 ? 0.f : 1.f, 1}, {220, 46},
                          {w % 2 == 0 ? 6.f : -6.f, w < 2 ? 0.f : -56.f});
        auto* toggle = toggleObject->AddComponent<Toggle>();
        Text(s, "WeekToggleCaption" + number, toggleObject->transform(), {0, 0.5f}, {130, 46}, {0, 0}, 26,
             "<b>Week " + number + "</b>");
        // The page follows its own toggle in both directions, so changing week relies on the old
        // toggle reporting off as well as the new one reporting on.
        toggle->onValueChanged.Wire([page](bool on) { page->SetActive(on); });
        manager->weekButtons.emplace_back(toggle);
    }

    manager->claimedImage = Marker("ClaimedMarker", "DailyClaimed", {1, 1}, {40, 40}, {14, 10});
    manager->claimImage = Marker("ClaimMarker", "DailyToday", {0.5f, 0.5f}, {64, 64}, {0, 0});

    // The 28 is plain text and does not follow kRunDays, so the two have to be changed together.
    Text(s, "FinalRewardCaption", at, {0.5f, 1}, {480, 30}, {0, -532}, 22, "<b>Day 28 reward</b>", kGold);
    GameObject* finalImage = s.CreateObject("FinalRewardImage", at);
    UiBuilders::Place(finalImage, {0.5f, 1}, {130, 90}, {0, -564});
    manager->finalRewardImage = finalImage->AddComponent<Image>();
    manager->finalRewardImage->preserveAspect = true;
    manager->finalRewardImage->raycastTarget = false;
    manager->finalRewardText = Text(s, "FinalRewardText", at, {0.5f, 1}, {490, 36}, {0, -656}, 20, "");

    Button* video = UiBuilders::AddButton(s, "DoubleDailyButton", at, {0.5f, 1}, {400, 52}, {0, -698},
                                          "Watch a video: double it", nullptr);
    auto* doubler = video->gameObject()->AddComponent<Velmora::Ads::RewardedAdButton>();
    // One double a day: the panel hides the button once it has paid, so no cooldown is needed to pace it.
    doubler->cooldown = 0;
    manager->DoubleDailyButton = doubler;

    TextLabel* collected = Text(s, "DailyCollected", at, {0.5f, 1}, {480, 32}, {0, -754}, 24,
                                "<b>Collected!</b>", Color(0.45f, 0.9f, 0.4f, 1));
    // Hidden only after the label is fully built; the event below is the one thing here that shows
    // it.
    collected->gameObject()->SetActive(false);
    manager->rewardGivenEvents.Wire([collected] { collected->gameObject()->SetActive(true); });

    // Close switches off the root, and the manager with it, not just the visible screen; nothing
    // here switches it back on. The button is placed from the bottom of the 860-pixel card, so its
    // top is at 860 - 14 - 56 = 790, just under the collected line, which ends at 754 + 32 = 786.
    // Moving either one means checking the other.
    UiBuilders::AddButton(s, "DailyCloseButton", at, {0.5f, 0}, {220, 56}, {0, 14}, "Close",
                          [root] { root->SetActive(false); });
    return root;
}
