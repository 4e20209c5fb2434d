#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// A behaviour that is listed by kind while it is enabled on an active object, in the order its kind's
// members became so: what a renderer draws (or the layout lays out), found without walking every object
// and its components each frame. It joins in OnEnable and leaves in OnDisable (which deactivation and
// destruction also call); a kind that overrides those calls the base's too.
template <class T>
class RenderListed : public Behaviour {
public:
    static const std::vector<T*>& Enabled() { return Storage(); }

protected:
    void OnEnable() override { Storage().push_back(static_cast<T*>(this)); }
    // Keeps the order of the others, which decides what is drawn first among equals.
    void OnDisable() override {
        auto& items = Storage();
        const auto it = std::find(items.rbegin(), items.rend(), static_cast<T*>(this));
        if (it != items.rend()) items.erase(std::next(it).base());
    }

private:
    static std::vector<T*>& Storage() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
