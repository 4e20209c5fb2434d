#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

// Index plus generation: an id that reads as dead once its object is gone, even if the slot is reused.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never a live generation
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of everything a handle can point at (scene objects and behaviours).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // The live object with this id, or null. Inline: every handle goes through it, many times a frame.
    static Object* Find(ObjectId id);

private:
    ObjectId id_;
};

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
struct ObjectRegistry {
    std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 stays empty so a default id never resolves
    std::vector<uint32_t> freeSlots;
};
inline ObjectRegistry& Objects() {
    static ObjectRegistry registry;
    return registry;
}
}  // namespace detail

inline Object* Object::Find(ObjectId id) {
    const detail::ObjectRegistry& r = detail::Objects();
    if (id.index >= r.slots.size()) return nullptr;
    const detail::ObjectSlot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

namespace detail {
// A dereferenced empty handle: in debug builds, stops the program with a line naming the type.
void ReportEmptyRef(const std::type_info& type, bool unset);
}  // namespace detail

// A handle to an Object that reads as empty once the object is destroyed. Dereferencing an empty one
// is a bug: debug builds stop at once and say which type and whether it was never set or is stale.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                       // NOLINT
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT: handles stand in for pointers

    T* get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* o) const { return get() == o; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    T* Checked() const {
        T* object = get();
        if (!object) detail::ReportEmptyRef(typeid(T), id_ == ObjectId{});
        return object;
    }

    ObjectId id_;
};

}  // namespace engine
