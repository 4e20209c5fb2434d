/*
 * Wraps one vector behind two sets of calls: typed ones for code that knows T, and type-erased
 * ones taking std::any for tools that do not. The type-erased calls first unwrap the value to a T,
 * then work on the same vector under the same index rules. They are private here, so code holding
 * the concrete list sees the typed calls, while tools come in through the base interfaces.
 */
#pragma once
#include <algorithm>
#include <any>
#include <cstddef>
#include <span>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "game/foundation/Tavrin/DataAssetListBase.h"
#include "game/foundation/Tavrin/IList.h"

namespace Tavrin {

// A typed list that tooling can inspect through DataAssetListBase and edit through IList.
// Every operation forwards to the inner vector. Bad indices, short destination arrays and values of
// the wrong type are logged as errors and change nothing; the typed indexer, like the vector's,
// expects an index in range.
template <class T>
class DataAssetList : public DataAssetListBase, public IList {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    T& operator[](int index) { return list[static_cast<size_t>(index)]; }
    const T& operator[](int index) const { return list[static_cast<size_t>(index)]; }

    int Count() const override { return static_cast<int>(list.size()); }
    bool IsSynchronized() const override { return false; }
    // The address of the inner vector serves as the identity of the list; no lock is involved.
    const void* SyncRoot() const override { return &list; }
    bool IsReadOnly() const override { return false; }
    bool IsFixedSize() const override { return false; }

    void Add(const T& item) { list.push_back(item); }
    void Clear() override { list.clear(); }
    // Searches through IndexOf, so T needs an equality operator.
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    void CopyTo(std::span<T> array, int arrayIndex) const { CopyInto(array, arrayIndex); }

    // These are the vector's own iterators: adding, inserting or removing during a loop can
    // invalidate them.
    iterator begin() { return list.begin(); }
    iterator end() { return list.end(); }
    const_iterator begin() const { return list.begin(); }
    const_iterator end() const { return list.end(); }

    // Gives the first match, or -1 when there is none.
    int IndexOf(const T& item) const {
        auto found = std::find(list.begin(), list.end(), item);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }

    void Insert(int index, const T& item) {
        // The limit is one past Count() because inserting at the end is allowed: with 3 items,
        // index 3 appends and index 4 is refused.
        if (!InRange(index, Count() + 1, kInsertOutOfRange)) return;
        list.insert(list.begin() + index, item);
    }

    // Takes out only the first equal item; later duplicates stay and move down one place. A
    // missing item returns false without logging.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        list.erase(list.begin() + index);
        return true;
    }

    void RemoveAt(int index) override {
        if (!InRange(index, Count(), kIndexOutOfRange)) return;
        list.erase(list.begin() + index);
    }

    // Names the element type, so a tool can tell which values the type-erased calls will accept.
    std::type_index GetListType() const override { return typeid(T); }

private:
    static constexpr const char* kIndexOutOfRange =
        "Index was out of range. Must be non-negative and less than the size of the collection.";
    static constexpr const char* kInsertOutOfRange = "Index must be within the bounds of the List.";
    static constexpr const char* kArrayTooShort =
        "Destination array was not long enough. Check the destination index, length, and the array's lower "
        "bounds.";
    static constexpr const char* kWrongType =
        "The value is not of the list's element type and cannot be used in this generic collection.";

    // The limit is exclusive; callers that accept the end position pass the size plus one.
    static bool InRange(int index, int limit, const char* message) {
        if (index >= 0 && index < limit) return true;
        engine::Log::Error(message);
        return false;
    }

    // The value as a T, or null (with an error logged) when it holds something else.
    static const T* Unwrap(const std::any& value) {
        // The held type must be exactly T, as any_cast does not convert: a list of float refuses
        // an any holding an int.
        const T* item = std::any_cast<T>(&value);
        if (!item) engine::Log::Error(kWrongType);
        return item;
    }

    template <class Element>
    void CopyInto(std::span<Element> array, int arrayIndex) const {
        // An index equal to the array's size passes, so an empty list can be copied to the very
        // end. This check must come first: a negative index cast to size_t would wrap in the
        // subtraction below.
        if (!InRange(arrayIndex, static_cast<int>(array.size()) + 1, kIndexOutOfRange)) return;
        // With 3 items and an array of 5, index 2 leaves exactly 3 slots and fits; index 3 leaves
        // 2 and nothing is copied.
        if (array.size() - static_cast<size_t>(arrayIndex) < list.size()) {
            engine::Log::Error(kArrayTooShort);
            return;
        }
        std::copy(list.begin(), list.end(), array.begin() + arrayIndex);
    }

    std::any GetAny(int index) const override {
        // A bad index gives an empty any, which the caller can tell apart with has_value().
        if (!InRange(index, Count(), kIndexOutOfRange)) return {};
        return list[static_cast<size_t>(index)];
    }

    void SetAny(int index, const std::any& value) override {
        const T* item = Unwrap(value);
        // The type is tested first, so a wrong value at a bad index logs only the type error.
        if (item && InRange(index, Count(), kIndexOutOfRange)) list[static_cast<size_t>(index)] = *item;
    }

    int AddAny(const std::any& value) override {
        const T* item = Unwrap(value);
        if (!item) return -1;
        Add(*item);
        // The new item is last, so its index is the new count minus one; -1 above means nothing
        // was added.
        return Count() - 1;
    }

    // A value of another type is simply not in the list.
    int IndexOfAny(const std::any& value) const override {
        const T* item = std::any_cast<T>(&value);
        return item ? IndexOf(*item) : -1;
    }

    void InsertAny(int index, const std::any& value) override {
        // Insert does the index check, so the end position is accepted here too.
        if (const T* item = Unwrap(value)) Insert(index, *item);
    }

    // Here each slot of the destination receives its own any holding a copy of the item.
    void CopyToAny(std::span<std::any> array, int arrayIndex) const override { CopyInto(array, arrayIndex); }

    std::vector<T> list;
};

}  // namespace Tavrin
