#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The behaviours of one kind that are enabled on active objects, in the order they became so: what a
// renderer draws, found without walking every object and its components each frame. A behaviour joins
// in its OnEnable and leaves in its OnDisable (which deactivation and destruction also call).
template <class T>
class RenderList {
public:
    static const std::vector<T*>& Items() { return Storage(); }
    static void Add(T* item) { Storage().push_back(item); }
    // Keeps the order of the others, which decides what is drawn first among equals.
    static void Remove(T* item) {
        auto& items = Storage();
        const auto it = std::find(items.rbegin(), items.rend(), item);
        if (it != items.rend()) items.erase(std::next(it).base());
    }

private:
    static std::vector<T*>& Storage() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
