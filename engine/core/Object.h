#pragma once
#include <cstdint>
#include <string>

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
    // The live object with this id, or null.
    static Object* Find(ObjectId id);

private:
    ObjectId id_;
};

// A handle to an Object that reads as empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT: handles stand in for pointers

    T* get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* o) const { return get() == o; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace engine
