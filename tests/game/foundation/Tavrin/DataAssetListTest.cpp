/*
 * Checks a list asset through its two faces: typed calls on DataAssetList, and the IList face that
 * carries values in std::any. Both work on the same elements. The untyped side has to check the
 * held type first: a wrong type is an error when storing but just a miss when searching. Bad
 * indices are logged and leave the list as it was.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/Tavrin/DataAssetList.h"

using Tavrin::DataAssetList;

namespace {
// A fragment of the refusal message, counted by the tests of untyped writes.
constexpr const char* kWrongType = "cannot be used in this generic collection";

// Copies the list out through its iterators, so comparisons also check the order of iteration.
std::vector<std::string> Items(const DataAssetList<std::string>& list) {
    return {list.begin(), list.end()};
}
}  // namespace

TEST(DataAssetList, StartsEmptyAndReportsItsElementTypeThroughTheBase) {
    DataAssetList<std::string> list;
    // The element type is asked for through the base, where the template argument is no longer
    // visible.
    const Tavrin::DataAssetListBase& base = list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(base.GetListType(), std::type_index(typeid(std::string)));
    EXPECT_NE(base.GetListType(), std::type_index(typeid(int)));
    EXPECT_FALSE(list.IsReadOnly());
    EXPECT_FALSE(list.IsFixedSize());
    EXPECT_FALSE(list.IsSynchronized());
    EXPECT_NE(list.SyncRoot(), nullptr);
}

TEST(DataAssetList, TypedOperationsWorkLikeAList) {
    DataAssetList<std::string> list;
    list.Add(std::string("bread"));
    list.Add(std::string("egg"));
    list.Insert(1, std::string("cheese"));
    EXPECT_EQ(Items(list), (std::vector<std::string>{"bread", "cheese", "egg"}));
    EXPECT_EQ(list.IndexOf(std::string("egg")), 2);
    EXPECT_EQ(list.IndexOf(std::string("onion")), -1);
    EXPECT_TRUE(list.Contains(std::string("cheese")));

    // From here the list goes from rye, cheese, egg to rye, egg and then to rye alone. The second
    // Remove finds no cheese and reports false.
    list[0] = "rye";
    EXPECT_TRUE(list.Remove(std::string("cheese")));
    EXPECT_FALSE(list.Remove(std::string("cheese")));
    list.RemoveAt(1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{"rye"}));
    list.Insert(1, std::string("end"));
    EXPECT_EQ(list[1], "end") << "inserting at Count appends";

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(DataAssetList, TypedCopyToWritesAtTheIndexAndRefusesAShortArray) {
    DataAssetList<int> list;
    list.Add(1);
    list.Add(2);
    std::array<int, 4> into{9, 9, 9, 9};
    list.CopyTo(into, 1);
    EXPECT_EQ(into, (std::array<int, 4>{9, 1, 2, 9}));

    engine::LogCapture log;
    std::array<int, 4> untouched{9, 9, 9, 9};
    // Two elements from index 3 would need 5 slots and there are 4. The call is refused before
    // anything is written, so the last slot keeps its 9 as well.
    list.CopyTo(untouched, 3);
    list.CopyTo(untouched, -1);
    EXPECT_EQ(untouched, (std::array<int, 4>{9, 9, 9, 9}));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Destination array was not long enough"));
}

TEST(DataAssetList, BadIndicesAreLoggedAndChangeNothing) {
    DataAssetList<int> list;
    list.Add(5);
    engine::LogCapture log;
    list.RemoveAt(1);
    list.RemoveAt(-1);
    // With one element, index 1 would still be allowed as an append; 2 is the first index too far.
    list.Insert(2, 7);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(log.Lines().size(), 3u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Error);
}

TEST(DataAssetList, ToolingReachesTheUntypedFaceFromTheBase) {
    DataAssetList<int> list;
    Tavrin::DataAssetListBase* base = &list;
    // A cast across from the base to the interface, as a caller would do without knowing the
    // element type.
    auto* untyped = dynamic_cast<Tavrin::IList*>(base);
    ASSERT_NE(untyped, nullptr);
    EXPECT_EQ(untyped->Add(std::any(3)), 0);
    EXPECT_EQ(untyped->Add(std::any(4)), 1);
    EXPECT_EQ(untyped->Count(), 2);
    EXPECT_EQ(std::any_cast<int>(untyped->GetItem(1)), 4);
    // The list goes from 3, 4 to 8, 4, then to 8, 6, 4, and removing the 4 leaves 8, 6.
    untyped->SetItem(0, std::any(8));
    untyped->Insert(1, std::any(6));
    EXPECT_EQ(untyped->IndexOf(std::any(6)), 1);
    EXPECT_TRUE(untyped->Contains(std::any(4)));
    untyped->Remove(std::any(4));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], 8);
    EXPECT_EQ(list[1], 6);

    // Three slots for two elements written from index 1, so the first slot stays without a value.
    std::vector<std::any> into(3);
    untyped->CopyTo(into, 1);
    EXPECT_FALSE(into[0].has_value());
    EXPECT_EQ(std::any_cast<int>(into[1]), 8);
    EXPECT_EQ(std::any_cast<int>(into[2]), 6);
}

// The type must match exactly, with no numeric conversion: a float, a long and an empty any are
// refused like a string. Three adds, one insert and one set make the five errors, and a refused
// add returns -1 in place of an index.
TEST(DataAssetList, UntypedValuesOfTheWrongTypeAreRefusedWithAnError) {
    DataAssetList<int> list;
    list.Add(1);
    Tavrin::IList& untyped = list;
    engine::LogCapture log;
    EXPECT_EQ(untyped.Add(std::any(std::string("one"))), -1);
    EXPECT_EQ(untyped.Add(std::any(1.0f)), -1) << "a float is not an int, however close";
    EXPECT_EQ(untyped.Add(std::any()), -1);
    untyped.Insert(0, std::any(2L));
    untyped.SetItem(0, std::any(std::string("x")));
    EXPECT_EQ(log.Count(kWrongType), 5);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], 1);
}

// A double 1.0 and an unsigned 1 do not match the int 1, so the element stays. Nothing is logged,
// since asking for a value that cannot be in the list is no mistake.
TEST(DataAssetList, UntypedLookupsOfTheWrongTypeSimplyFindNothing) {
    DataAssetList<int> list;
    list.Add(1);
    Tavrin::IList& untyped = list;
    engine::LogCapture log;
    EXPECT_EQ(untyped.IndexOf(std::any(1.0)), -1);
    EXPECT_FALSE(untyped.Contains(std::any(std::string("1"))));
    untyped.Remove(std::any(1u));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DataAssetList, UntypedReadOutOfRangeIsEmptyAndLogged) {
    DataAssetList<int> list;
    Tavrin::IList& untyped = list;
    engine::LogCapture log;
    EXPECT_FALSE(untyped.GetItem(0).has_value());
    // The type is right here, so the complaint is about the index: setting at 0 in an empty list
    // does not append.
    untyped.SetItem(0, std::any(1));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(log.Count("Index was out of range"), 2);
}
