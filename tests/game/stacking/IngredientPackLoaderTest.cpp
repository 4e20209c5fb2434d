/*
 * Checks the two sources that lengthen a spawner's part list when a stacking scene loads:
 * ingredient packs that are owned and switched on, and seasonal parts picked by the launch date. A
 * test prepares its packs or clock first, then builds a scene, usually through the fixture's Load,
 * and compares the spawner's list with an expected one, order included. Pack switches sit in
 * PlayerPrefs and the launch time in ReceiveDateTime, both shared by the whole process, so the
 * fixture clears them when a test ends. A test must also hold on to its packs for as long as they
 * should count, because a destroyed pack is no longer offered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StackingTestScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/services/ReceiveDateTime.h"
#include "game/stacking/AddIngredientsBetweenDates.h"
#include "game/stacking/IngredientPack.h"
#include "game/stacking/IngredientPackLoader.h"
#include "game/stacking/PartSpawner.h"

using namespace stacking_test;
using engine::DateTime;
using engine::DateTimeKind;
using Velmora::LiveOps::ReceiveDateTime;
using Velmora::LiveOps::RecurringTimeInterval;

namespace {
const SandwichStackPartTemplate kBread = PartTemplate(Type::Bread, true);
const SandwichStackPartTemplate kBacon = PartTemplate(Type::Meat);
// Four of these templates share Type::None, so the tests need templates to compare by more than
// their ingredient type. With the cake already in the scene, for example, the pancake must still
// count as a new part.
const SandwichStackPartTemplate kPancake = PartTemplate(Type::None);
const SandwichStackPartTemplate kCake = PartTemplate(Type::None);
const SandwichStackPartTemplate kPumpkin = PartTemplate(Type::None);
const SandwichStackPartTemplate kGingerbread = PartTemplate(Type::None);

std::shared_ptr<IngredientPack> Pack(const std::string& name, bool owned, bool on,
                                     std::vector<SandwichStackPartTemplate> parts, bool load = true) {
    // The switch is stored under the pack's name before OnEnable runs, since loading a pack reads
    // the stored value. Passing load as false leaves OnEnable out, which makes a pack that exists
    // but was not loaded.
    engine::PlayerPrefs::SetInt(name, on ? 1 : 0);
    auto pack = std::make_shared<IngredientPack>();
    pack->name = name;
    pack->purchased = owned;
    pack->ingredients = std::move(parts);
    if (load) pack->OnEnable();
    return pack;
}

size_t CountOf(const std::vector<SandwichStackPartTemplate>& parts, const SandwichStackPartTemplate& t) {
    return static_cast<size_t>(std::count(parts.begin(), parts.end(), t));
}

// A stacking scene's spawner (on an object left inactive, so it never spawns) with its authored parts, and
// the two sources of extra parts aimed at it.
class IngredientSourcesTest : public ::testing::Test {
protected:
    void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        // Without these two calls the date set by one test would still decide the seasonal parts
        // of the next: one takes the set clock away, the other drops the launch time already
        // remembered.
        ReceiveDateTime::SetDeviceClock(std::nullopt);
        ReceiveDateTime::ForgetInitialiseTime();
    }

    PartSpawner* Load(std::vector<SandwichStackPartTemplate> authored,
                      std::vector<AddIngredientsBetweenDates::IngredientInterval> intervals = {}) {
        PartSpawner* spawner = nullptr;
        // The builder captures this call's locals by reference, so it may run only while Load is
        // on the stack. Each Load registers a fresh one under the same name just before loading
        // it.
        engine::SceneManager::Register("IngredientSourcesTest", [&](engine::Scene& s) {
            engine::GameObject* sandwich = s.CreateObject("Sandwich");
            sandwich->SetActive(false);
            spawner = sandwich->AddComponent<PartSpawner>();
            spawner->allSandwichParts = authored;
            engine::GameObject* sources = s.CreateObject("IngredientSources");
            // The sources get their spawner while the scene is still being built, so the pointer
            // is set before the first frame runs.
            sources->AddComponent<IngredientPackLoader>()->partSpawner = spawner;
            auto* dated = sources->AddComponent<AddIngredientsBetweenDates>();
            dated->partSpawner = spawner;
            dated->Ingredients() = intervals;
        });
        EXPECT_TRUE(engine_.LoadSceneNow("IngredientSourcesTest"));
        // Seasonal parts arrive with the first frame, so the list is complete only after it. The
        // returned pointer belongs to the loaded scene; use it before the next Load replaces that
        // scene.
        engine_.Frame();
        return spawner;
    }

    engine::Engine engine_;
};

TEST_F(IngredientSourcesTest, OnlyAnOwnedPackThatIsSwitchedOnAddsItsParts) {
    struct Case {
        bool owned, on;
        std::vector<SandwichStackPartTemplate> expected;
    };
    for (const Case& c : {Case{true, true, {kBread, kBacon, kPancake}}, Case{true, false, {kBread}},
                          Case{false, true, {kBread}}, Case{false, false, {kBread}}}) {
        SCOPED_TRACE(testing::Message() << "owned " << c.owned << ", on " << c.on);
        // A fresh pack is made each round and released at its end, so no round sees the pack of
        // the one before.
        const auto breakfast = Pack("BreakfastPack", c.owned, c.on, {kBacon, kPancake});
        EXPECT_EQ(Load({kBread})->allSandwichParts, c.expected);
    }
}

TEST_F(IngredientSourcesTest, APartIsAddedOnceWhoeverElseOffersIt) {
    // Two packs share the bacon, and the scene already has the cake.
    const auto breakfast = Pack("BreakfastPack", true, true, {kBacon, kPancake});
    const auto brunch = Pack("BrunchPack", true, true, {kBacon, kCake});
    const auto parts = Load({kBread, kCake})->allSandwichParts;
    // Authored parts come first, then the packs' parts in the order the packs were loaded. The
    // first pack adds bacon and pancake; the second adds nothing, as its bacon has just come in
    // and its cake was authored.
    EXPECT_EQ(parts, (std::vector<SandwichStackPartTemplate>{kBread, kCake, kBacon, kPancake}));
}

TEST_F(IngredientSourcesTest, APackThatIsNotLoadedOrIsUnloadedIsNotSeen) {
    const auto never = Pack("BreakfastPack", true, true, {kBacon}, false);
    const auto unloaded = Pack("DessertPack", true, true, {kCake});
    // Unloading takes the pack out of consideration although the object is still alive, owned and
    // switched on.
    unloaded->OnDisable();
    EXPECT_EQ(Load({kBread})->allSandwichParts, std::vector<SandwichStackPartTemplate>{kBread});
    {
        const auto gone = Pack("BrunchPack", true, true, {kPancake});
    }  // destroyed: it must not be left in the list
    EXPECT_EQ(Load({kBread})->allSandwichParts, std::vector<SandwichStackPartTemplate>{kBread});
}

TEST_F(IngredientSourcesTest, SwitchingAPackDuringAGameWaitsForTheNextLoadAndIsStored) {
    const auto breakfast = Pack("BreakfastPack", true, false, {kBacon});
    PartSpawner* spawner = Load({kBread});
    breakfast->SetEnabled(true);
    // The list of the running scene stays as it was; only the stored value changes at once, and
    // the next Load picks it up.
    EXPECT_EQ(spawner->allSandwichParts, std::vector<SandwichStackPartTemplate>{kBread});
    // The default of -1 tells a missing entry apart from a stored 0, so this proves that
    // SetEnabled wrote the value itself.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BreakfastPack", -1), 1);
    EXPECT_EQ(Load({kBread})->allSandwichParts, (std::vector<SandwichStackPartTemplate>{kBread, kBacon}));

    // A later launch reads the stored switch when the pack is loaded again.
    breakfast->SetEnabled(false);
    // A second object with the same name stands for the next launch: it shares no memory with the
    // first pack, so its switch can only come from storage. The name has to be set before
    // OnEnable, as it is the storage key.
    auto again = std::make_shared<IngredientPack>();
    again->name = "BreakfastPack";
    again->OnEnable();
    EXPECT_FALSE(again->Enabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BreakfastPack", -1), 0);
}

TEST_F(IngredientSourcesTest, TheLaunchDateDecidesWhichSeasonalPartsComeAndTheyDoubleUp) {
    RecurringTimeInterval lateOctober, december;
    // The arguments are month and day of the start, then month and day of the end. Both end days
    // count: 18 and 31 October bring the pumpkin, 17 October and 1 November don't, and the year
    // makes no difference.
    lateOctober.SetAnnualInterval(10, 18, 10, 31);
    december.SetAnnualInterval(12, 1, 12, 31);
    const std::vector<AddIngredientsBetweenDates::IngredientInterval> intervals{
        {{kPumpkin}, lateOctober}, {{kGingerbread, kBread}, december}};
    struct Case {
        DateTime launch;
        std::vector<SandwichStackPartTemplate> expected;
    };
    for (const Case& c : {
             Case{DateTime(2026, 10, 17, 12, 0, 0, DateTimeKind::Local), {kBread}},
             Case{DateTime(2026, 10, 18, 12, 0, 0, DateTimeKind::Local), {kBread, kPumpkin}},
             Case{DateTime(2027, 10, 31, 12, 0, 0, DateTimeKind::Local), {kBread, kPumpkin}},
             Case{DateTime(2026, 11, 1, 12, 0, 0, DateTimeKind::Local), {kBread}},
             // The December bread is already there and comes a second time: it becomes more likely.
             Case{DateTime(2026, 12, 24, 12, 0, 0, DateTimeKind::Local), {kBread, kGingerbread, kBread}},
             Case{DateTime(2027, 6, 15, 12, 0, 0, DateTimeKind::Local), {kBread}},
         }) {
        SCOPED_TRACE(c.launch.ToString());
        // The remembered launch time has to go before each case, or the first date would decide
        // all six.
        ReceiveDateTime::ForgetInitialiseTime();
        // The cases are written in local time, while the device clock is set in universal time.
        // Noon keeps each case well away from the day's edges.
        ReceiveDateTime::SetDeviceClock(c.launch.ToUniversalTime());
        const auto parts = Load({kBread}, intervals)->allSandwichParts;
        EXPECT_EQ(parts, c.expected);
        // Unlike packs, dated parts are not checked against the list. In December this count is 2:
        // the authored bread and the seasonal one.
        EXPECT_EQ(CountOf(parts, kBread), CountOf(c.expected, kBread));
    }
}

TEST_F(IngredientSourcesTest, SeasonalPartsAreAddedOnTheFirstFrameNotBefore) {
    RecurringTimeInterval always;
    // The interval spans the whole year, so the result doesn't depend on the real date; this test
    // sets no clock.
    always.SetAnnualInterval(1, 1, 12, 31);
    PartSpawner* spawner = nullptr;
    // The scene is built here and not through Load, because Load already runs the frame whose
    // effect is to be seen separately.
    engine::SceneManager::Register("SeasonalTiming", [&](engine::Scene& s) {
        engine::GameObject* sandwich = s.CreateObject("Sandwich");
        sandwich->SetActive(false);
        spawner = sandwich->AddComponent<PartSpawner>();
        spawner->allSandwichParts = {kBread};
        auto* dated = s.CreateObject("Dated")->AddComponent<AddIngredientsBetweenDates>();
        dated->partSpawner = spawner;
        dated->Ingredients() = {{{kPumpkin}, always}};
    });
    ASSERT_TRUE(engine_.LoadSceneNow("SeasonalTiming"));
    EXPECT_EQ(spawner->allSandwichParts.size(), 1u);
    engine_.Frame();
    EXPECT_EQ(spawner->allSandwichParts, (std::vector<SandwichStackPartTemplate>{kBread, kPumpkin}));
}
}  // namespace

namespace {
TEST_F(IngredientSourcesTest, ASwitchedOnPackWhoseOwnershipArrivesLateAddsItsPartsThen) {
    // Straight into a game: the wallet's record saying the pack is owned comes a few frames in.
    const auto breakfast = Pack("BreakfastPack", false, true, {kBacon});
    const auto dessert = Pack("DessertPack", false, false, {kCake});
    PartSpawner* spawner = Load({kBread});
    EXPECT_EQ(spawner->allSandwichParts, std::vector<SandwichStackPartTemplate>{kBread});
    // No frame runs between the purchase and the check, so the loader has to add the parts inside
    // this call, in answer to the pack's change.
    breakfast->PurchaseTrue();
    dessert->PurchaseTrue();  // owned but switched off: still nothing
    EXPECT_EQ(spawner->allSandwichParts, (std::vector<SandwichStackPartTemplate>{kBread, kBacon}));
    breakfast->OnModify();  // another change of the same pack adds nothing twice
    EXPECT_EQ(spawner->allSandwichParts, (std::vector<SandwichStackPartTemplate>{kBread, kBacon}));

    // A loader that goes with its scene leaves the pack: only the new scene's loader is listening.
    const auto late = Pack("BrunchPack", false, true, {kPancake});
    Load({kBread});
    Load({kBread});
    // Both loads attached a loader to this pack. A count of 2 would mean that the first loader was
    // still attached after its scene had gone, and would be called for a spawner that no longer
    // exists.
    EXPECT_EQ(late->OnChange.Count(), 1u);
}
}  // namespace
