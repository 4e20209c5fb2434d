/*
 * Fills the leaderboard labels in two steps: Load blanks the rows and asks for scores, and the
 * callback hands the answer to Show. Loading begins in Start and again after every sign-in attempt
 * heard while enabled, whether or not it succeeded.
 */
#include "game/menus/LeaderboardView.h"

#include "game/services/LeaderboardManager.h"
#include "game/services/SocialIntegration.h"

void LeaderboardView::OnEnable() {
    // A sign-in while the screen is up shows the board it opens.
    attemptListener = Velmora::SocialIntegration::OnSignInAttempt.Add([this](bool) { Load(); }, this);
}

void LeaderboardView::OnDisable() {
    Velmora::SocialIntegration::OnSignInAttempt.Remove(attemptListener);
}

void LeaderboardView::Start() {
    // Opened before anything signed in (a run started on this screen): the board needs the sign-in.
    if (!Velmora::SocialIntegration::Initialized()) Velmora::SocialIntegration::Initialize();
    Load();
}

void LeaderboardView::Load() {
    for (const auto& row : rows)
        if (row) row->text.clear();
    if (ownLine) ownLine->text = "Loading...";
    // The answer may arrive after the view is gone. The callback tests this ref before using it,
    // where a captured this would dangle.
    const engine::Ref<LeaderboardView> self(this);
    Velmora::LeaderboardManager::LoadScores(leaderboardId, static_cast<int>(rows.size()),
                                            [self](bool loaded, const platform::LeaderboardScores& scores) {
                                                if (self) self->Show(loaded, scores);
                                            });
}

void LeaderboardView::Show(bool loaded, const platform::LeaderboardScores& scores) {
    // Every row is written, so places without a score are blanked: with 10 rows and 3 scores,
    // indexes 3 to 9 become empty.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        rows[i]->text = i < scores.top.size()
                            ? std::to_string(scores.top[i].rank) + ".  " + scores.top[i].player + "   " +
                                  std::to_string(scores.top[i].score)
                            : std::string();
    }
    if (!ownLine) return;
    // The order decides which message wins: being signed out hides a failed load, and localUser is
    // read only in the last branch, once it is known to be set.
    if (!Velmora::SocialIntegration::IsSignedIn())
        ownLine->text = "Sign in to keep your scores here";
    else if (!loaded)
        ownLine->text = "The leaderboard cannot be read";
    else if (!scores.localUser)
        ownLine->text = "No score yet: play a game!";
    else
        ownLine->text = "You: rank " + std::to_string(scores.localUser->rank) + ", best " +
                        std::to_string(scores.localUser->score);
}
