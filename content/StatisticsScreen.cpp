/*
 * Builds the statistics scene and registers it under a name the scene manager can load. The
 * builder lays out the backdrop, a title, a panel with five rows and a back button, then hands the
 * value labels to a PlayStatisticsView together with a function that reads the analytics files. No
 * figure is worked out here: the labels start empty and are left to the view.
 */
#include "content/StatisticsScreen.h"

#include <string>

#include "content/MenuBackdrop.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/PlayStatisticsView.h"
#include "platform/analytics/AnalyticsFile.h"

using namespace engine;

namespace {
const Color kInk(0.45f, 0.2f, 0.08f, 1);
const Color kCaption(0.78f, 0.82f, 0.95f, 1);
constexpr float kRowHeight = 74;

// What the figure is on the left, the figure on the right.
TextLabel* Row(Scene& s, Transform* panel, const std::string& name, const std::string& caption, int index) {
    // Row 0 sits 40 below the panel's top and row 4 at 40 + 74 * 4 = 336. A sixth row would land
    // at 410 of the panel's 430, so adding one needs a taller panel.
    const float top = 40 + kRowHeight * static_cast<float>(index);
    TextLabel* what =
        UiBuilders::Label(s, name + "Caption", panel, {0, 1}, {240, 50}, {30, -top}, 28, caption);
    what->alignment = TextLabel::Alignment::Left;
    what->color = kCaption;
    TextLabel* value = UiBuilders::Label(s, name, panel, {1, 1}, {170, 50}, {-30, -top}, 32, "");
    value->alignment = TextLabel::Alignment::Right;
    return value;
}

void BuildStatisticsScene(Scene& s) {
    Transform* at = AddMenuBackdrop(s);
    UiBuilders::Label(s, "StatisticsTitle", at, {0.5f, 1}, {460, 90}, {0, -40}, 56, "<b>Your games</b>")
        ->color = kInk;

    GameObject* panel = s.CreateObject("StatisticsPanel", at);
    UiBuilders::Place(panel, {0.5f, 1}, {460, 430}, {0, -160});
    panel->AddComponent<Image>()->picture = "Panel";
    Transform* p = panel->transform();

    auto* view = s.CreateObject("PlayStatisticsView", at)->AddComponent<PlayStatisticsView>();
    // Passed as a function, so building the scene reads no files; they are read when the view
    // calls it.
    view->read = [] { return platform::AnalyticsFile().ReadAll(); };
    view->gamesPlayed = Row(s, p, "GamesPlayed", "Games played", 0);
    view->bestHeight = Row(s, p, "BestHeight", "Best tower", 1);
    view->averageHeight = Row(s, p, "AverageHeight", "Average height", 2);
    view->partsPerGame = Row(s, p, "PartsPerGame", "Parts per game", 3);
    view->timePerGame = Row(s, p, "TimePerGame", "Time per game", 4);
    TextLabel* note = UiBuilders::Label(s, "StatisticsNote", at, {0.5f, 1}, {460, 50}, {0, -610}, 26, "");
    note->color = kInk;
    view->note = note;

    UiBuilders::AddButton(s, "BackButton", at, {0.5f, 0}, {240, 70}, {0, 60}, "Back",
                          [] { SceneManager::LoadScene("TitleScene"); });
}
}  // namespace

void RegisterStatisticsScene() {
    SceneManager::Register("Statistics", BuildStatisticsScene);
}
