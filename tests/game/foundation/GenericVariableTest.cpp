/*
 * Checks the variable assets that references share: each stores one value, tells its listeners on
 * each set, and converts to its value. Listeners receive the new value as their argument, so they
 * need not read it back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/foundation/BoolVariable.h"
#include "game/foundation/FloatVariable.h"
#include "game/foundation/IntegerVariable.h"
#include "game/foundation/MaterialVariable.h"
#include "game/foundation/StringVariable.h"
#include "game/foundation/TransformVariable.h"

// Compares by base class, so a variable whose value type changes fails here before it reaches the
// code that uses it.
TEST(GenericVariable, EachVariableClassHoldsItsValueType) {
    EXPECT_TRUE((std::is_base_of_v<GenericVariable<bool>, BoolVariable>));
    EXPECT_TRUE((std::is_base_of_v<GenericVariable<int32_t>, IntegerVariable>));
    EXPECT_TRUE((std::is_base_of_v<GenericVariable<float>, FloatVariable>));
    EXPECT_TRUE((std::is_base_of_v<GenericVariable<std::string>, StringVariable>));
    EXPECT_TRUE(
        (std::is_base_of_v<GenericVariable<std::shared_ptr<const engine::Material>>, MaterialVariable>));
    EXPECT_TRUE((std::is_base_of_v<GenericVariable<engine::Ref<engine::Transform>>, TransformVariable>));
}

// The two values arrive in the order they were set, once each.
TEST(GenericVariable, SetStoresTheValueAndTellsListenersTheNewValue) {
    auto speed = std::make_shared<FloatVariable>();
    std::vector<float> heard;
    speed->OnChangeValue.Add([&](float v) { heard.push_back(v); });
    speed->SetValue(2.5f);
    speed->SetValue(-1.f);
    EXPECT_FLOAT_EQ(speed->Value(), -1.f);
    EXPECT_EQ(heard, (std::vector<float>{2.5f, -1.f}));
}

// There is no comparison with the old value, so a listener must expect repeats. The first set
// happens before the listener is added and is not counted.
TEST(GenericVariable, SettingTheValueItAlreadyHoldsStillNotifiesOnce) {
    auto label = std::make_shared<StringVariable>();
    label->SetValue("ready");
    int calls = 0;
    label->OnChangeValue.Add([&](const std::string& v) {
        ++calls;
        EXPECT_EQ(v, "ready");
    });
    label->SetValue("ready");
    EXPECT_EQ(calls, 1);
}

// The id returned by Add picks out one listener; the other one still hears the 3.
TEST(GenericVariable, RemovedListenerHearsNothingMore) {
    auto count = std::make_shared<IntegerVariable>();
    int aCalls = 0, bCalls = 0;
    engine::ListenerId a = count->OnChangeValue.Add([&](int) { ++aCalls; });
    count->OnChangeValue.Add([&](int) { ++bCalls; });
    EXPECT_TRUE(count->OnChangeValue.Remove(a));
    count->SetValue(3);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(bCalls, 1);
}

TEST(GenericVariable, ConvertsImplicitlyToItsValue) {
    auto flag = std::make_shared<BoolVariable>();
    flag->SetValue(true);
    const bool read = *flag;
    EXPECT_TRUE(read);

    auto material = std::make_shared<MaterialVariable>();
    // The value type is a shared pointer, so storing and reading copy the pointer alone. The
    // comparison below is of identity, not of the material's contents.
    auto crust = std::make_shared<const engine::Material>(engine::Material{"crust", engine::Color::white()});
    material->SetValue(crust);
    const std::shared_ptr<const engine::Material> held = *material;
    EXPECT_EQ(held, crust) << "a handle value is the same material, not a copy";
}
