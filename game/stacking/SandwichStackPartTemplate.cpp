/*
 * Wraps the caller's build function in a recipe that first adds the part component.
 */
#include "game/stacking/SandwichStackPartTemplate.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/stacking/SandwichStackPart.h"

SandwichStackPartTemplate::SandwichStackPartTemplate(std::string name, bool startPart, Build build)
    : startPart_(startPart),
      recipe_(std::move(name), [startPart, build = std::move(build)](engine::GameObject& root) {
          auto* part = root.AddComponent<SandwichStackPart>();
          part->startPart = startPart;
          // An empty function is skipped, leaving the part's other fields at their defaults.
          if (build) build(root, *part);
      }) {}
