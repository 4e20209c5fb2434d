/*
 * Checks the variable classes, which hold one value and announce each SetValue through two events.
 * OnChangeValue runs first with the new value, then OnChange with the variable itself.
 * IntVariable's Increment goes through the same setter, so it raises the same pair. Handlers
 * capture locals by reference, so those locals must outlive the calls that raise the events.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/foundation/FloatVariable.h"
#include "game/foundation/Tavrin/BoolVariable.h"
#include "game/foundation/Tavrin/FloatVariable.h"
#include "game/foundation/Tavrin/IntVariable.h"
#include "game/foundation/Tavrin/MaterialVariable.h"
#include "game/foundation/Tavrin/StringVariable.h"
#include "game/foundation/Tavrin/TransformVariable.h"

TEST(TavrinGenericVariable, EachVariableClassHoldsItsValueType) {
    EXPECT_TRUE((std::is_base_of_v<Tavrin::GenericVariable<bool>, Tavrin::BoolVariable>));
    EXPECT_TRUE((std::is_base_of_v<Tavrin::GenericVariable<int32_t>, Tavrin::IntVariable>));
    EXPECT_TRUE((std::is_base_of_v<Tavrin::GenericVariable<float>, Tavrin::FloatVariable>));
    EXPECT_TRUE((std::is_base_of_v<Tavrin::GenericVariable<std::string>, Tavrin::StringVariable>));
    EXPECT_TRUE((std::is_base_of_v<Tavrin::GenericVariable<std::shared_ptr<const engine::Material>>,
                                   Tavrin::MaterialVariable>));
    EXPECT_TRUE((std::is_base_of_v<Tavrin::GenericVariable<engine::Ref<engine::Transform>>,
                                   Tavrin::TransformVariable>));
}

TEST(TavrinGenericVariable, HasNoImplicitConversionToItsValue) {
    EXPECT_FALSE((std::is_convertible_v<const Tavrin::FloatVariable&, float>));
    // The unqualified FloatVariable is a different class from the Tavrin one, and it does convert
    // to float, so the two cannot be swapped freely.
    EXPECT_TRUE((std::is_convertible_v<const FloatVariable&, float>)) << "the game's own copy keeps it";
}

TEST(TavrinGenericVariable, OnChangeFollowsOnChangeValueWithTheVariableItself) {
    auto name = std::make_shared<Tavrin::StringVariable>();
    std::vector<std::string> order;
    // OnChange is subscribed first yet must be heard second, which shows that the setter fixes the
    // order, not the order of subscription.
    name->OnChange.Add([&](Tavrin::GenericVariable<std::string>& v) {
        EXPECT_EQ(&v, name.get());
        order.push_back("OnChange:" + v.Value());
    });
    name->OnChangeValue.Add([&](const std::string& v) { order.push_back("OnChangeValue:" + v); });
    name->SetValue("tomato");
    // Setting an equal value again still raises both events; there is no check for an unchanged
    // value.
    name->SetValue("tomato");
    EXPECT_EQ(order, (std::vector<std::string>{"OnChangeValue:tomato", "OnChange:tomato",
                                               "OnChangeValue:tomato", "OnChange:tomato"}));
}

TEST(TavrinGenericVariable, EitherEventAloneStillFires) {
    auto flag = std::make_shared<Tavrin::BoolVariable>();
    int changes = 0;
    // With no handler on OnChangeValue, the setter must still go on to raise OnChange.
    flag->OnChange.Add([&](Tavrin::GenericVariable<bool>&) { ++changes; });
    flag->SetValue(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(flag->Value());
}

TEST(TavrinGenericVariable, IncrementAddsThroughTheSetterSoBothEventsFire) {
    auto coins = std::make_shared<Tavrin::IntVariable>();
    coins->SetValue(10);
    std::vector<int> values;
    int changes = 0;
    coins->OnChangeValue.Add([&](int v) { values.push_back(v); });
    coins->OnChange.Add([&](Tavrin::GenericVariable<int32_t>& v) {
        ++changes;
        // Reading values.back() relies on OnChangeValue having run first; otherwise the vector
        // would be empty on the first change.
        EXPECT_EQ(v.Value(), values.back());
    });
    coins->Increment(5);
    // The steps run 10 + 5 = 15, 15 - 20 = -5, then -5 + 0 = -5; adding zero still counts as a
    // change.
    coins->Increment(-20);
    coins->Increment(0);
    EXPECT_EQ(values, (std::vector<int>{15, -5, -5}));
    EXPECT_EQ(changes, 3);
}

TEST(TavrinGenericVariable, IncrementWrapsAroundAtTheIntLimits) {
    auto counter = std::make_shared<Tavrin::IntVariable>();
    counter->SetValue(INT_MAX);
    // Plain signed overflow is undefined in C++, so Increment has to keep a defined wraparound
    // from INT_MAX to INT_MIN.
    counter->Increment(1);
    EXPECT_EQ(counter->Value(), INT_MIN);
}
