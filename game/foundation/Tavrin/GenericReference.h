#pragma once
#include "game/foundation/GenericReference.h"

namespace Tavrin {

// The library's references behave exactly like the game's, so they are the same template over the
// library's own variables.
template <class T, class U>
using GenericReference = ::GenericReference<T, U>;

}  // namespace Tavrin
