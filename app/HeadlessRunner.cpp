#include "app/HeadlessRunner.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/BotVideos.h"
#include "app/GameSetup.h"
#include "app/InputRecording.h"
#include "content/GameContent.h"
#include "game/services/ReceiveDateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/Json.h"
#include "game/presentation/ThemeManager.h"
#include "game/quests/QuestRandom.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/PowerupBase.h"
#include "game/rules/ScoreSystem.h"
#include "game/rules/Tracker.h"
#include "game/rules/TweenEndGame.h"
#include "game/services/LeaderboardIDs.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/SocialIntegration.h"
#include "game/stacking/SandwichStack.h"

namespace {
constexpr float kFrameStep = 1.f / 60.f;
// Once a game has ended, its end move gets this long before the next game starts anyway.
constexpr int kMaxEndMoveFrames = 60 * 30;
// And its end save this long to reach the disk.
constexpr int kMaxSaveFrames = 60 * 10;

struct GameResult {
    float score = 0, maxHeight = 0, gameSeconds = 0;
    int parts = 0, misses = 0;
    uint64_t frames = 0;
    bool capped = false;
    std::optional<int> coins;
    float multiplier = 1;
    int powerupsUsed = 0;
    std::string theme;  // the theme the game started in
    std::optional<engine::Json> quests;
    bool signedIn = false;
    std::optional<int> rank;  // on the high-score board, once the game's score is on it
    bool continued = false;
    int adsWatched = 0;
};

// Answers of the games service come in later frames; none takes longer than this.
constexpr int kMaxServiceFrames = 60 * 10;

// Runs frames until `answered` says so or the games service has had its time.
template <class Answered>
void FramesUntil(engine::Engine& engine, const Answered& answered) {
    for (int i = 0; i < kMaxServiceFrames && !answered(); ++i) engine.Frame();
}

// The start-up sign-in a person's run makes on its loading screen, once per process. It has an engine of its
// own, so the games' engines start on frame 0 as they would without it.
void SignIn() {
    if (Velmora::SocialIntegration::Initialized()) return;
    engine::Engine engine(std::make_unique<engine::SteppedClock>(kFrameStep));
    bool attempted = false;
    const auto listener = Velmora::SocialIntegration::OnSignInAttempt.Add([&](bool) { attempted = true; });
    Velmora::SocialIntegration::Initialize();
    FramesUntil(engine, [&] { return attempted; });
    Velmora::SocialIntegration::OnSignInAttempt.Remove(listener);
}

std::optional<int> PlayerRank(engine::Engine& engine) {
    if (!Velmora::SocialIntegration::IsSignedIn()) return std::nullopt;
    bool answered = false;
    std::optional<int> rank;
    Velmora::LeaderboardManager::LoadScores(Velmora::LeaderboardIDs::leaderboard_high_scores, 0,
                                            [&](bool loaded, const platform::LeaderboardScores& scores) {
                                                answered = true;
                                                if (loaded && scores.localUser) rank = scores.localUser->rank;
                                            });
    FramesUntil(engine, [&] { return answered; });
    return rank;
}

// The current quests as they stand after the game's end save.
engine::Json QuestsLine(const Velmora::Quests::QuestList& quests) {
    engine::Json list = engine::Json::array();
    for (int i = 0; i < quests.Count(); ++i) {
        const auto quest = quests[i];
        if (!quest) continue;
        engine::Json entry;
        entry["name"] = quest->name;
        entry["progress"] = quest->Progress();
        entry["target"] = quest->requiredAmount;
        entry["completed"] = quest->Completed();
        entry["claimed"] = quest->Claimed();
        list.push_back(std::move(entry));
    }
    return list;
}

template <class T>
T* FindInScene() {
    for (engine::GameObject* o : engine::Engine::Current().activeScene().AllObjects())
        if (T* c = o->GetComponent<T>()) return c;
    return nullptr;
}

// Runs frames until the end panel has come up (or the end move has had its time).
void WaitForEndPanel(engine::Engine& engine) {
    engine::Ref<TweenEndGame> endMove = FindInScene<TweenEndGame>();
    for (int i = 0; i < kMaxEndMoveFrames && endMove && endMove->toggleObject &&
                    !endMove->toggleObject->activeInHierarchy();
         ++i)
        engine.Frame();
}

GameResult PlayOneGame(engine::Engine& engine, AutoplayBot& bot, float maxGameSeconds, const GameContent& content,
                       bool botContinue) {
    engine.LoadSceneNow("StackingGame");
    const BotVideos videos;
    const double start = engine::Time::timeAsDouble();
    const uint64_t startFrame = engine::Time::frameCount();
    engine::Ref<Tracker> tracker = FindInScene<Tracker>();
    GameResult r;
    r.multiplier = ModifiersManager::CurrentMultiplier();
    if (const auto theme = ThemeManager::CurrentTheme()) r.theme = theme->name;
    const auto used = PowerupBase::OnPowerupUsed.Add([&](PowerupManager::PowerupTypes) { ++r.powerupsUsed; });
    bool ended = false;
    auto noteEnd = [&] {
        r.frames = engine::Time::frameCount() - startFrame;
        r.gameSeconds = static_cast<float>(engine::Time::timeAsDouble() - start);
        r.maxHeight = SandwichStack::MaxHeightReached();
        r.parts = ScoreSystem::CurrentScore;
        r.misses = tracker ? tracker->missedStack : 0;
    };
    // Joined after the scene's own listeners, so the score has been submitted when this runs.
    const auto submitted = ScoreSystem::OnScoreSubmission.Add([&](float score) { r.score = score; });
    const auto gameEnd = Tracker::GameEndDelegate.Add([&] {
        if (ended) return;
        ended = true;
        noteEnd();
    });

    for (;;) {
        while (!ended) {
            engine.Frame();
            if (!ended && engine::Time::timeAsDouble() - start >= maxGameSeconds) {
                noteEnd();
                r.score = r.maxHeight * 100 * ModifiersManager::CurrentMultiplier();
                r.capped = true;
                break;
            }
        }
        bot.SetPlaying(false);
        if (r.capped) break;
        WaitForEndPanel(engine);
        // Once per game, the bot may watch a video on the end panel and play on until the time is up again.
        if (!botContinue || r.continued || !BotVideos::WatchToContinue(engine)) break;
        r.continued = true;
        ended = false;
        bot.SetPlaying(true);
    }
    // The coins count once the game's end save is on the disk.
    GameSetup::FlushSaves(engine, kMaxSaveFrames);
    if (content.wallet)
        if (auto coins = content.wallet->Currency("Coins")) r.coins = coins->count;
    if (content.quests) r.quests = QuestsLine(*content.quests->currentQuests);
    r.signedIn = Velmora::SocialIntegration::IsSignedIn();
    r.rank = PlayerRank(engine);
    r.adsWatched = videos.watched();
    ScoreSystem::OnScoreSubmission.Remove(submitted);
    Tracker::GameEndDelegate.Remove(gameEnd);
    PowerupBase::OnPowerupUsed.Remove(used);
    return r;
}

std::string ResultLine(int game, uint64_t seed, const GameResult& r) {
    engine::Json line;
    line["game"] = game;
    line["seed"] = seed;
    line["score"] = r.score;
    line["maxHeight"] = r.maxHeight;
    line["parts"] = r.parts;
    line["misses"] = r.misses;
    line["gameSeconds"] = r.gameSeconds;
    line["frames"] = r.frames;
    if (r.coins) line["coins"] = *r.coins;
    // As the player reads it (2.9, not 2.9000000953674316).
    char multiplier[32];
    std::snprintf(multiplier, sizeof multiplier, "%.7g", static_cast<double>(r.multiplier));
    line["multiplier"] = std::strtod(multiplier, nullptr);
    line["powerupsUsed"] = r.powerupsUsed;
    line["theme"] = r.theme;
    if (r.quests) line["quests"] = *r.quests;
    line["signedIn"] = r.signedIn;
    line["rank"] = r.rank ? engine::Json(*r.rank) : engine::Json(nullptr);
    line["continued"] = r.continued;
    line["adsWatched"] = r.adsWatched;
    if (r.capped) line["capped"] = true;
    return line.dump();
}
}  // namespace

int RunHeadless(const CommandLine& command, std::ostream& out) {
    engine::Log::SetQuiet(true);

    std::optional<InputRecording> replay;
    if (!command.replayFile.empty()) {
        std::string error;
        replay = InputRecording::Load(command.replayFile, error);
        if (!replay) {
            std::cerr << "crumbtower: " << error << "\n";
            return 2;
        }
    } else if (!command.autoplay) {
        std::cerr << "crumbtower: headless play needs --autoplay, --replay FILE or --script FILE\n";
        return 2;
    }

    InputRecording recording;
    const GameSetup setup(command, Sound::Off, LaunchTime::DecidedFirst);
    if (!setup.ready()) return setup.RefuseStart();
    const GameContent& content = setup.content();
    recording.seed = replay ? replay->seed : setup.seed();
    // A replay picks the quests its recording picked.
    Velmora::Quests::QuestRandom::Seed(recording.seed);
    recording.games = replay ? replay->games : command.games;
    recording.maxGameSeconds = replay ? replay->maxGameSeconds : command.maxGameSeconds;
    recording.modifiers = replay ? replay->modifiers : command.modifiers;
    if (replay && !command.modifiers.empty())
        std::cerr << "crumbtower: --modifiers is ignored with --replay: the recording's own modifiers apply\n";
    // The date decides which seasonal parts can come: a replay plays on the day it was recorded.
    if (replay && replay->launchDateTicks) {
        const engine::DateTime recordedDay(*replay->launchDateTicks, engine::DateTimeKind::Utc);
        Velmora::LiveOps::ReceiveDateTime::SetDeviceClock(recordedDay);
        Velmora::LiveOps::ReceiveDateTime::ForgetInitialiseTime();
    }
    recording.launchDateTicks = Velmora::LiveOps::ReceiveDateTime::InitialiseTime().ToUniversalTime().Ticks();

    std::optional<ReplayInput> replayInput;
    if (replay) replayInput.emplace(*replay);

    SignIn();
    uint64_t framesBefore = 0;
    for (int game = 1; game <= recording.games; ++game) {
        // A fresh engine (clock, frame count, physics step phase) for every game, so game k of a run plays
        // exactly as a run started with the seed its line prints.
        engine::Engine engine(std::make_unique<engine::SteppedClock>(kFrameStep));
        const uint64_t seed = recording.seed + static_cast<uint64_t>(game - 1);
        engine::Random::InitState(seed);
        AutoplayBot bot(command.skill, seed);
        bot.SetUsePowerups(command.botPowerups);
        RecordingInput recorder(bot, recording, framesBefore);
        if (replayInput)
            engine.SetInputSource(&*replayInput);
        else if (!command.recordFile.empty())
            engine.SetInputSource(&recorder);
        else
            engine.SetInputSource(&bot);
        GameSetup::SwitchOnModifiers(engine, recording.modifiers);
        setup.AttachAds();
        const GameResult result = PlayOneGame(engine, bot, recording.maxGameSeconds, content, command.botContinue);
        engine.SetInputSource(nullptr);
        framesBefore += engine::Time::frameCount();
        out << ResultLine(game, seed, result) << std::endl;
    }

    if (!command.recordFile.empty() && !recording.Save(command.recordFile)) {
        std::cerr << "crumbtower: could not write the recording to '" << command.recordFile << "'\n";
        return 1;
    }
    return 0;
}
