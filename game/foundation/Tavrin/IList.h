#pragma once
#include <any>
#include <span>

namespace Tavrin {

// The untyped face of a list, for tooling that does not know the element type: values travel as
// std::any. A typed list reaches this face only through an IList reference, so its own typed
// operations never compete with these in overload resolution.
class IList {
public:
    virtual ~IList() = default;

    virtual int Count() const = 0;
    virtual bool IsSynchronized() const = 0;
    virtual const void* SyncRoot() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual bool IsFixedSize() const = 0;
    virtual void Clear() = 0;
    virtual void RemoveAt(int index) = 0;

    std::any GetItem(int index) const { return GetAny(index); }
    void SetItem(int index, const std::any& value) { SetAny(index, value); }
    // The new item's index, or -1 when the value was refused.
    int Add(const std::any& value) { return AddAny(value); }
    bool Contains(const std::any& value) const { return IndexOfAny(value) >= 0; }
    void CopyTo(std::span<std::any> array, int arrayIndex) const { CopyToAny(array, arrayIndex); }
    int IndexOf(const std::any& value) const { return IndexOfAny(value); }
    void Insert(int index, const std::any& value) { InsertAny(index, value); }
    void Remove(const std::any& value) {
        const int index = IndexOfAny(value);
        if (index >= 0) RemoveAt(index);
    }

private:
    virtual std::any GetAny(int index) const = 0;
    virtual void SetAny(int index, const std::any& value) = 0;
    virtual int AddAny(const std::any& value) = 0;
    virtual int IndexOfAny(const std::any& value) const = 0;
    virtual void InsertAny(int index, const std::any& value) = 0;
    virtual void CopyToAny(std::span<std::any> array, int arrayIndex) const = 0;
};

}  // namespace Tavrin
