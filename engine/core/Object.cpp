/*
 * Gives each Object a registry slot for its lifetime and reports dereferenced empty handles. The
 * constructor claims a slot, reusing a freed one first, and the destructor releases it. Both raise
 * the slot's generation, so an id held from a former occupant no longer matches.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/Debug.h"

namespace engine {

Object::Object() {
    detail::ObjectRegistry& r = detail::Objects();
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    detail::ObjectSlot& slot = r.slots[index];
    slot.object = this;
    // Generation 0 is skipped because default ids carry it. A fresh slot goes to 1, then 2 on
    // destruction and 3 on reuse.
    if (++slot.generation == 0) slot.generation = 1;
    id_ = {index, slot.generation};
}

Object::~Object() {
    detail::ObjectRegistry& r = detail::Objects();
    detail::ObjectSlot& slot = r.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    r.freeSlots.push_back(id_.index);
}

namespace detail {
void ReportEmptyRef(const std::type_info& type, bool unset) {
    if (!Debug::isDebugBuild()) return;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    const char* name = status == 0 && readable ? readable.get() : type.name();
    // Straight to stderr: the program stops here, and a capturing log would swallow the line.
    std::fprintf(stderr, "Dereferenced %s Ref<%s>\n", unset ? "an unset" : "a destroyed object's", name);
    std::abort();
}
}  // namespace detail

}  // namespace engine
