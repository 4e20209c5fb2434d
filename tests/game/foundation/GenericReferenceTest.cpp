/*
 * Checks references that read either their own constant or a shared variable asset, as useConstant
 * decides. Reads and writes follow the same choice, and both fall back to the constant when the
 * variable is chosen but not set. Plain assignment of the pointer shares an asset between
 * references, while the Copy family takes a snapshot of it. Most tests use the float pair, and the
 * first one ties the other types to the same template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/BoolReference.h"
#include "game/foundation/FloatReference.h"
#include "game/foundation/IntReference.h"
#include "game/foundation/MaterialReference.h"
#include "game/foundation/StringReference.h"
#include "game/foundation/TransformReference.h"

namespace {
// Matched against the logged text, so it has to follow the wording of the warning.
constexpr const char* kNoVariable = "A reference is not using constant but no variable is set!";

std::shared_ptr<FloatVariable> FloatAsset(float value) {
    auto asset = std::make_shared<FloatVariable>();
    asset->SetValue(value);
    return asset;
}

// Builds a reference in variable mode. Passing one asset to several calls makes those references
// share it.
FloatReference UsingVariable(std::shared_ptr<FloatVariable> asset) {
    FloatReference reference;
    reference.useConstant = false;
    reference.variable = std::move(asset);
    return reference;
}
}  // namespace

// The pairs are template arguments, so a wrong pairing shows as a false trait. The extra
// parentheses keep the commas from splitting the macro argument.
TEST(GenericReference, EachReferenceClassPairsItsValueTypeWithItsVariable) {
    EXPECT_TRUE((std::is_base_of_v<GenericReference<bool, BoolVariable>, BoolReference>));
    EXPECT_TRUE((std::is_base_of_v<GenericReference<int32_t, IntegerVariable>, IntReference>));
    EXPECT_TRUE((std::is_base_of_v<GenericReference<float, FloatVariable>, FloatReference>));
    EXPECT_TRUE((std::is_base_of_v<GenericReference<std::string, StringVariable>, StringReference>));
    EXPECT_TRUE(
        (std::is_base_of_v<GenericReference<std::shared_ptr<const engine::Material>, MaterialVariable>,
                           MaterialReference>));
    EXPECT_TRUE((std::is_base_of_v<GenericReference<engine::Ref<engine::Transform>, TransformVariable>,
                                   TransformReference>));
}

TEST(GenericReference, FreshReferenceUsesItsConstant) {
    IntReference price;
    EXPECT_TRUE(price.useConstant);
    EXPECT_EQ(price.variable, nullptr);
    price.constantVariable = 250;
    EXPECT_EQ(price.Value(), 250);
    // Reads through the implicit conversion, which must agree with Value().
    const int read = price;
    EXPECT_EQ(read, 250);
}

TEST(GenericReference, UsingAVariableReadsTheVariableNotTheConstant) {
    FloatReference length = UsingVariable(FloatAsset(30.f));
    length.constantVariable = 5.f;
    EXPECT_FLOAT_EQ(length.Value(), 30.f);
    // The flag is looked at on each read, so flipping it switches from 30 to 5 at once, with the
    // variable still attached.
    length.useConstant = true;
    EXPECT_FLOAT_EQ(length.Value(), 5.f);
}

TEST(GenericReference, ReadingWithoutAVariableWarnsOnEveryReadAndYieldsTheConstant) {
    FloatReference length;
    length.useConstant = false;
    length.constantVariable = 12.f;
    engine::LogCapture log;
    EXPECT_FLOAT_EQ(length.Value(), 12.f);
    // The conversion takes the same path as Value(), so it warns as well and brings the count to
    // 2. The warning is not limited to the first read.
    const float viaConversion = length;
    EXPECT_FLOAT_EQ(viaConversion, 12.f);
    EXPECT_EQ(log.Count(kNoVariable), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, kNoVariable));
}

TEST(GenericReference, ReadingAConstantOrAVariableLogsNothing) {
    FloatReference constant;
    FloatReference shared = UsingVariable(FloatAsset(1.f));
    engine::LogCapture log;
    (void)constant.Value();
    (void)shared.Value();
    EXPECT_TRUE(log.Lines().empty());
}

// The write lands where a read would fall back to, so the 8 is not lost, and no asset is created
// for it.
TEST(GenericReference, SettingWithoutAVariableKeepsTheValueInTheConstant) {
    FloatReference length;
    length.useConstant = false;
    length.SetValue(8.f);
    EXPECT_FLOAT_EQ(length.constantVariable, 8.f);
    EXPECT_EQ(length.variable, nullptr);
}

// The listener sits on the asset held by the other reference; it would count a write that leaked
// from the constant into the shared variable.
TEST(GenericReference, SettingAConstantChangesOnlyThatReference) {
    auto shared = FloatAsset(1.f);
    FloatReference a, b = UsingVariable(shared);
    int notified = 0;
    shared->OnChangeValue.Add([&](float) { ++notified; });
    a.SetValue(4.f);
    EXPECT_FLOAT_EQ(a.Value(), 4.f);
    EXPECT_FLOAT_EQ(b.Value(), 1.f);
    EXPECT_EQ(notified, 0);
}

// Both references hold one asset, so the 9 set through the first is read through the second, and
// the asset's event fires once.
TEST(GenericReference, SettingThroughAVariableChangesEveryHolderAndFiresItsEvent) {
    auto shared = FloatAsset(1.f);
    FloatReference timer = UsingVariable(shared), rain = UsingVariable(shared);
    std::vector<float> heard;
    shared->OnChangeValue.Add([&](float v) { heard.push_back(v); });
    timer.SetValue(9.f);
    EXPECT_FLOAT_EQ(rain.Value(), 9.f);
    EXPECT_FLOAT_EQ(shared->Value(), 9.f);
    EXPECT_FLOAT_EQ(timer.constantVariable, 0.f) << "the constant is untouched";
    EXPECT_EQ(heard, (std::vector<float>{9.f}));
}

TEST(GenericReference, StaticCopyTakesFlagConstantAndAPrivateSnapshotOfTheVariable) {
    auto shared = FloatAsset(3.f);
    FloatReference original = UsingVariable(shared);
    original.constantVariable = 7.f;

    FloatReference copy = FloatReference::Copy(original);
    EXPECT_FALSE(copy.useConstant);
    EXPECT_FLOAT_EQ(copy.constantVariable, 7.f);
    ASSERT_NE(copy.variable, nullptr);
    EXPECT_NE(copy.variable, shared) << "a copy never shares the source's asset";
    EXPECT_FLOAT_EQ(copy.Value(), 3.f);

    // Writes on both sides show the separation: 10 goes to the copy's own asset and -2 to the
    // shared one, and neither reaches the other.
    copy.SetValue(10.f);
    EXPECT_FLOAT_EQ(shared->Value(), 3.f);
    shared->SetValue(-2.f);
    EXPECT_FLOAT_EQ(copy.Value(), 10.f);
}

// With no variable to snapshot, the copy's pointer stays null instead of getting a new empty
// asset.
TEST(GenericReference, CopyOfAReferenceWithoutAVariableHasNone) {
    StringReference original;
    original.constantVariable = "bread";
    StringReference copy = original.Copy<StringReference>();
    EXPECT_TRUE(copy.useConstant);
    EXPECT_EQ(copy.constantVariable, "bread");
    EXPECT_EQ(copy.variable, nullptr);
}

// The member form takes the result type as a template argument and follows the same rule as the
// static one: the copy moves to 41 while the source asset stays at 40.
TEST(GenericReference, MemberCopySnapshotsTheVariable) {
    auto shared = std::make_shared<IntegerVariable>();
    shared->SetValue(40);
    IntReference original;
    original.useConstant = false;
    original.variable = shared;

    IntReference copy = original.Copy<IntReference>();
    ASSERT_NE(copy.variable, nullptr);
    EXPECT_NE(copy.variable, shared);
    EXPECT_EQ(copy.Value(), 40);
    copy.SetValue(41);
    EXPECT_EQ(shared->Value(), 40);
}

// Flag and constant are taken over, but a null variable in the source does not clear the target's.
// The target now reads 2, and its asset returns to use if the flag is turned off again.
TEST(GenericReference, CopyFromWithoutAVariableKeepsTheTargetsVariable) {
    auto targetAsset = FloatAsset(5.f);
    FloatReference target = UsingVariable(targetAsset);
    FloatReference source;
    source.constantVariable = 2.f;

    target.CopyFrom(source);
    EXPECT_TRUE(target.useConstant);
    EXPECT_FLOAT_EQ(target.constantVariable, 2.f);
    EXPECT_EQ(target.variable, targetAsset);
}

// The target gets a third asset holding 6. Writing the 6 into the target's old asset would have
// changed each other reference that shares it.
TEST(GenericReference, CopyFromWithAVariableReplacesTheTargetsVariableWithASnapshot) {
    auto targetAsset = FloatAsset(5.f);
    auto sourceAsset = FloatAsset(6.f);
    FloatReference target = UsingVariable(targetAsset);
    FloatReference source = UsingVariable(sourceAsset);

    target.CopyFrom(source);
    ASSERT_NE(target.variable, nullptr);
    EXPECT_NE(target.variable, targetAsset);
    EXPECT_NE(target.variable, sourceAsset);
    EXPECT_FLOAT_EQ(target.Value(), 6.f);
    EXPECT_FLOAT_EQ(targetAsset->Value(), 5.f) << "the old asset is left alone, not overwritten";
}

// The same copy in the other direction, with the argument as the target.
TEST(GenericReference, CopyToWritesIntoTheOther) {
    auto sourceAsset = FloatAsset(6.f);
    FloatReference source = UsingVariable(sourceAsset);
    source.constantVariable = 1.5f;
    FloatReference other;
    other.constantVariable = 99.f;

    source.CopyTo(other);
    EXPECT_FALSE(other.useConstant);
    EXPECT_FLOAT_EQ(other.constantVariable, 1.5f);
    ASSERT_NE(other.variable, nullptr);
    EXPECT_NE(other.variable, sourceAsset);
    EXPECT_FLOAT_EQ(other.Value(), 6.f);

    FloatReference constantOnly;
    constantOnly.constantVariable = 3.f;
    // Remembers the snapshot from the first copy, so the check below compares identity and not
    // just the value.
    auto kept = other.variable;
    constantOnly.CopyTo(other);
    EXPECT_EQ(other.variable, kept) << "a source without a variable leaves the other's variable in place";
    EXPECT_TRUE(other.useConstant);
}

// The variable holds an engine::Ref and not a bare pointer, which is what lets a reader find out
// that the object is gone.
TEST(GenericReference, TransformReferenceFollowsTheSharedTransformAndSeesItDie) {
    engine::Engine engine;
    engine::GameObject* spawnPoint = engine.activeScene().CreateObject("spawn");
    auto asset = std::make_shared<TransformVariable>();
    asset->SetValue(spawnPoint->transform());
    TransformReference location;
    location.useConstant = false;
    location.variable = asset;
    EXPECT_EQ(location.Value().get(), spawnPoint->transform());

    engine.activeScene().Destroy(spawnPoint);
    // The handle is read after both the destroy and the flush, so nothing is claimed about its
    // state between the two.
    engine.activeScene().FlushDestroyed();
    EXPECT_FALSE(location.Value()) << "the handle reads as empty once the object is gone";
}
