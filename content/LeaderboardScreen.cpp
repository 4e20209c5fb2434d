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

void BuildLeaderboardScene(Scene& s) {
    Transform* at = AddMenuBackdrop(s);

    TextLabel* title = UiBuilders::Label(s, "LeaderboardTitle", at, {0.5f, 1}, {460, 90}, {0, -40}, 56,
                                         "<b>High scores</b>");
    title->color = Color(0.45f, 0.2f, 0.08f, 1);
    auto* view = s.CreateObject("LeaderboardView", at)->AddComponent<LeaderboardView>();
    view->leaderboardId = Velmora::LeaderboardIDs::leaderboard_high_scores;
    for (int i = 0; i < kPlacesShown; ++i)
        view->rows.emplace_back(UiBuilders::Label(s, "Place" + std::to_string(i + 1), at, {0.5f, 1},
                                                  {440, 52}, {0, -150.f - 56.f * static_cast<float>(i)}, 32,
                                                  ""));
    view->ownLine = UiBuilders::Label(s, "OwnRank", at, {0.5f, 0}, {460, 60}, {0, 170}, 32, "");
    UiBuilders::AddButton(s, "BackButton", at, {0.5f, 0}, {240, 70}, {0, 60}, "Back",
                          [] { SceneManager::LoadScene("TitleScene"); });
}
}  // namespace

void RegisterLeaderboardScene() {
    SceneManager::Register("Leaderboard", BuildLeaderboardScene);
}
