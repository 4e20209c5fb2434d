#pragma once
#include <functional>
#include <string>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
}
class SandwichStackPart;

// A part template as the spawner's list holds it. The start flag can be read without building the
// part (the spawner picks a game's first part by it), and the built part carries the same flag.
class SandwichStackPartTemplate {
public:
    // Fills the new part's object (body, colliders, tag, children) and its part fields.
    using Build = std::function<void(engine::GameObject&, SandwichStackPart&)>;

    SandwichStackPartTemplate() = default;
    SandwichStackPartTemplate(std::string name, bool startPart, Build build);

    bool startPart() const { return startPart_; }
    const engine::Template& recipe() const { return recipe_; }
    // Copies of one template are the same template.
    bool operator==(const SandwichStackPartTemplate& other) const { return recipe_ == other.recipe_; }

private:
    bool startPart_ = false;
    engine::Template recipe_;
};
