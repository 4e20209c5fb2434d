#pragma once
#include <string>
#include <utility>

namespace Tavrin {

// Editor-only: shows a field only while the named bool field equals comparer.
struct HideIfAttribute {
    explicit HideIfAttribute(std::string boolName, bool comparer = true)
        : boolName(std::move(boolName)), comparer(comparer) {}

    bool DoDisplay(bool value) const { return value == comparer; }

    std::string boolName;
    bool comparer = true;
};

}  // namespace Tavrin
