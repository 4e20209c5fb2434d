/*
 * Builds the high-score scene and registers it under the name Leaderboard. The builder lays out a
 * title, ten blank rows, a blank line for the player's own rank and a Back button that loads the
 * title scene. It writes no scores: the labels are handed to one LeaderboardView together with the
 * board's id.
 */
#include "content/LeaderboardScreen.h"

#include <string>

#include "content/MenuBackdrop.h"
#include "content/UiBuilders.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/LeaderboardView.h"
#include "game/services/LeaderboardIDs.h"

using namespace engine;

namespace {
constexpr int kPlacesShown = 10;
// Dark lettering: white is hard to read on the menus' pale ground.
const Color kInk(0.45f, 0.2f, 0.08f, 1);

void BuildLeaderboardScene(Scene& s) {
    Transform* at = AddMenuBackdrop(s);

    TextLabel* title = UiBuilders::Label(s, "LeaderboardTitle", at, {0.5f, 1}, {460, 90}, {0, -40}, 56,
                                         "<b>High scores</b>");
    title->color = kInk;
    auto* view = s.CreateObject("LeaderboardView", at)->AddComponent<LeaderboardView>();
    view->leaderboardId = Velmora::LeaderboardIDs::leaderboard_high_scores;
    for (int i = 0; i < kPlacesShown; ++i) {
        // Rows hang from the top edge, 56 apart for a height of 52, so 4 units stay free between
        // them: row 0 sits at -150, row 9 at -654.
        TextLabel* row = UiBuilders::Label(s, "Place" + std::to_string(i + 1), at, {0.5f, 1}, {440, 52},
                                           {0, -150.f - 56.f * static_cast<float>(i)}, 32, "");
        row->color = kInk;
        view->rows.emplace_back(row);
    }
    TextLabel* own = UiBuilders::Label(s, "OwnRank", at, {0.5f, 0}, {460, 60}, {0, 170}, 32, "");
    own->color = kInk;
    view->ownLine = own;
    UiBuilders::AddButton(s, "BackButton", at, {0.5f, 0}, {240, 70}, {0, 60}, "Back",
                          [] { SceneManager::LoadScene("TitleScene"); });
}
}  // namespace

void RegisterLeaderboardScene() {
    SceneManager::Register("Leaderboard", BuildLeaderboardScene);
}
