/*
 * Checks the reference classes, which read and write either their own constant or a shared
 * variable asset, as useConstant decides. The first test pins the type pairs at compile-time
 * level; the others set useConstant to false and follow a read, a write and a copy through the
 * variable. Assets are held by shared_ptr, so a test can watch the same object the reference uses.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/Tavrin/BoolReference.h"
#include "game/foundation/Tavrin/FloatReference.h"
#include "game/foundation/Tavrin/IntReference.h"
#include "game/foundation/Tavrin/MaterialReference.h"
#include "game/foundation/Tavrin/StringReference.h"
#include "game/foundation/Tavrin/TransformReference.h"

TEST(TavrinGenericReference, EachReferenceClassPairsItsValueTypeWithTheLibrarysVariable) {
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_TRUE(
        (std::is_base_of_v<Tavrin::GenericReference<bool, Tavrin::BoolVariable>, Tavrin::BoolReference>));
    EXPECT_TRUE(
        (std::is_base_of_v<Tavrin::GenericReference<int32_t, Tavrin::IntVariable>, Tavrin::IntReference>));
    EXPECT_TRUE(
        (std::is_base_of_v<Tavrin::GenericReference<float, Tavrin::FloatVariable>, Tavrin::FloatReference>));
    EXPECT_TRUE((std::is_base_of_v<Tavrin::GenericReference<std::string, Tavrin::StringVariable>,
                                   Tavrin::StringReference>));
    EXPECT_TRUE((std::is_base_of_v<
                 Tavrin::GenericReference<std::shared_ptr<const engine::Material>, Tavrin::MaterialVariable>,
                 Tavrin::MaterialReference>));
    EXPECT_TRUE((
        std::is_base_of_v<Tavrin::GenericReference<engine::Ref<engine::Transform>, Tavrin::TransformVariable>,
                          Tavrin::TransformReference>));
}

TEST(TavrinGenericReference, ReadingWithoutAVariableGivesTheSameWarning) {
    Tavrin::IntReference reference;
    // The variable is left unset, so the read warns and falls back to constantVariable, which
    // gives 4.
    reference.useConstant = false;
    reference.constantVariable = 4;
    // The capture has to exist before Value() is called, since the warning comes from that read.
    engine::LogCapture log;
    EXPECT_EQ(reference.Value(), 4);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "A reference is not using constant but no variable is set!"));
}

TEST(TavrinGenericReference, SettingThroughAVariableFiresBothOfItsEvents) {
    auto asset = std::make_shared<Tavrin::FloatVariable>();
    Tavrin::FloatReference reference;
    reference.useConstant = false;
    reference.variable = asset;
    std::vector<std::string> order;
    asset->OnChangeValue.Add([&](float) { order.push_back("OnChangeValue"); });
    asset->OnChange.Add([&](Tavrin::GenericVariable<float>&) { order.push_back("OnChange"); });
    // The write lands in the asset itself, so handlers added directly to the asset hear it.
    reference.SetValue(2.f);
    EXPECT_FLOAT_EQ(asset->Value(), 2.f);
    EXPECT_EQ(order, (std::vector<std::string>{"OnChangeValue", "OnChange"}));
}

TEST(TavrinGenericReference, CopyGetsItsOwnLibraryVariable) {
    auto asset = std::make_shared<Tavrin::IntVariable>();
    asset->SetValue(7);
    Tavrin::IntReference original;
    original.useConstant = false;
    original.variable = asset;
    Tavrin::IntReference copy = original.Copy<Tavrin::IntReference>();
    ASSERT_NE(copy.variable, nullptr);
    // The pointers must differ: a copy sharing the asset would let a change through one reference
    // show in the other.
    EXPECT_NE(copy.variable, asset);
    // The copy starts from the asset's 7 and goes to 8 while the asset keeps 7, so the value is
    // carried over but later changes are not.
    copy.variable->Increment(1);
    EXPECT_EQ(copy.Value(), 8);
    EXPECT_EQ(asset->Value(), 7);
}
