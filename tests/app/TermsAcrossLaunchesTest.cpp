// The terms panel of the real title across launches of the game in this process, with the game's own ad
// SDK stand-in: accepted once, it stays away, and the ads start only after the acceptance.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/input/ScriptedInput.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/TempFolder.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdManager.h"
#include "platform/gamesservices/CloudFolder.h"

namespace {
// One launch in the given folders: set up as the executable does, on a stepped clock, with taps by hand.
class Launch {
public:
    Launch(const std::filesystem::path& folder, bool bot = false)
        : previousData_(engine::DataFolder::Override()), previousCloud_(platform::CloudFolder::Override()) {
        command_.seed = 3;
        command_.dataDir = (folder / "data").string();
        command_.cloudDir = (folder / "cloud").string();
        command_.now = engine::DateTime(2026, 6, 15, 12, 0, 0, engine::DateTimeKind::Utc);
        command_.ads = "seconds=1";
        command_.autoplay = bot;
        setup_.emplace(command_, Sound::Off);
        engine_.emplace(std::make_unique<engine::SteppedClock>(1.f / 60.f));
        engine_->SetInputSource(&input_);
        EXPECT_TRUE(engine_->LoadSceneNow(setup_->StartScene() == "AccountLoader" ? "TitleScene"
                                                                                  : setup_->StartScene()));
    }
    ~Launch() {
        engine_->SetInputSource(nullptr);
        engine_.reset();
        setup_.reset();
        engine::DataFolder::SetOverride(previousData_);
        platform::CloudFolder::SetOverride(previousCloud_);
    }

    void Frames(int n) { engine_->RunFrames(n); }
    void Tap(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        input_.AddTap(engine::Time::frameCount() + 1, o->GetComponent<engine::RectTransform>()->rect().center());
        Frames(3);
    }
    static bool TermsUp() {
        engine::GameObject* panel = engine::GameObject::Find("TermsPanel");
        return panel && panel->activeInHierarchy();
    }

private:
    std::filesystem::path previousData_, previousCloud_;
    CommandLine command_;
    std::optional<GameSetup> setup_;
    std::optional<engine::Engine> engine_;
    engine::ScriptedInput input_;
};
}  // namespace

TEST(TermsAcrossLaunches, AcceptedOnceTheTermsStayAwayAndTheAdsStartOnlyAfterTheAcceptance) {
    engine::test::TempFolder folder;
    {
        Launch first(folder.Path());
        first.Frames(180);
        EXPECT_TRUE(Launch::TermsUp());
        EXPECT_FALSE(AdManager::IsInitialised()) << "three seconds on the title, and no acceptance yet";
        first.Tap("TermsAcceptButton");
        first.Frames(30);
        EXPECT_FALSE(Launch::TermsUp());
        EXPECT_TRUE(AdManager::IsInitialised());
    }
    EXPECT_FALSE(AdManager::IsInitialised()) << "the run's end takes the SDK away";
    {
        Launch second(folder.Path());
        second.Frames(30);
        EXPECT_FALSE(Launch::TermsUp()) << "accepted terms are not shown again";
        EXPECT_TRUE(AdManager::IsInitialised()) << "the earlier acceptance starts the ads";
        // The Terms button on the credits shows them again, and they stay until accepted.
        second.Tap("TermsButton");
        EXPECT_TRUE(Launch::TermsUp());
    }
}

TEST(TermsAcrossLaunches, ARunThatNeverShowsTheTitleStartsTheAdsOnlyForAPlayerWhoAccepted) {
    engine::test::TempFolder fresh, accepted;
    {
        Launch title(accepted.Path());
        title.Frames(10);
        title.Tap("TermsAcceptButton");
        ASSERT_FALSE(Launch::TermsUp());
    }
    for (const auto& [folder, starts] : {std::pair{&fresh, false}, std::pair{&accepted, true}}) {
        SCOPED_TRACE(starts ? "accepted before" : "never accepted");
        Launch bot(folder->Path(), true);
        // Asked each frame, as the game's video buttons ask: that keeps the stand-in SDK answering in the
        // engine made after its start.
        for (int i = 0; i < 30; ++i) {
            AdManager::IsRewardAdReady();
            bot.Frames(1);
        }
        EXPECT_EQ(AdManager::IsInitialised(), starts);
    }
}
