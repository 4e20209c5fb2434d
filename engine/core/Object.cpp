#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so a default id never resolves
    std::vector<uint32_t> freeSlots;
};

Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = registry();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    Slot& slot = r.slots[index];
    slot.object = this;
    if (++slot.generation == 0) slot.generation = 1;
    id_ = {index, slot.generation};
}

Object::~Object() {
    Registry& r = registry();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    r.freeSlots.push_back(id_.index);
}

Object* Object::Find(ObjectId id) {
    const Registry& r = registry();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

namespace detail {
void ReportEmptyRef(const std::type_info& type, bool unset) {
    if (!Debug::isDebugBuild()) return;
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                         &std::free);
    const char* name = status == 0 && readable ? readable.get() : type.name();
    // Straight to stderr: the program stops here, and a capturing log would swallow the line.
    std::fprintf(stderr, "Dereferenced %s Ref<%s>\n", unset ? "an unset" : "a destroyed object's", name);
    std::abort();
}
}  // namespace detail

}  // namespace engine
