/*
 * Checks when the debug grant pays: at start, if told to and in a debug build, or on an explicit
 * call. The build kind is forced by a process-wide override, so each test sets it before creating
 * the component and puts it back to -1 at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/economy/DebugFreeCurrency.h"

namespace {

TEST(DebugFreeCurrency, GrantsAtStartInDebugBuildsOnly) {
    for (const bool debug : {true, false}) {
        engine::Debug::SetDebugBuildOverride(debug ? 1 : 0);
        auto coins = std::make_shared<CurrencyPurchaseObject>();
        int changes = 0;
        coins->OnChange.Add([&](PurchaseObject*) { ++changes; });
        engine::Engine engine;
        engine::Scene& scene = engine.activeScene();
        // The component is filled in between BeginBuild and EndBuild, so that it has
        // `applyOnStart` and its currency by the time it starts.
        scene.BeginBuild();
        auto* grant = scene.CreateObject("Debug")->AddComponent<DebugFreeCurrency>();
        grant->applyOnStart = true;
        grant->purchaseObject = coins;
        scene.EndBuild();
        engine.Frame();
        EXPECT_EQ(coins->count, debug ? 100 : 0);
        EXPECT_EQ(changes, debug ? 1 : 0);
    }
    engine::Debug::SetDebugBuildOverride(-1);
}

TEST(DebugFreeCurrency, WaitsToBeAskedWhenNotAppliedOnStart) {
    engine::Debug::SetDebugBuildOverride(1);
    auto coins = std::make_shared<CurrencyPurchaseObject>();
    engine::Engine engine;
    auto* grant = engine.activeScene().CreateObject("Debug")->AddComponent<DebugFreeCurrency>();
    grant->purchaseObject = coins;
    grant->amount = 7;
    engine.Frame();
    EXPECT_EQ(coins->count, 0);
    grant->GrantCurrency();
    EXPECT_EQ(coins->count, 7);
    engine::Debug::SetDebugBuildOverride(-1);
}

}  // namespace
