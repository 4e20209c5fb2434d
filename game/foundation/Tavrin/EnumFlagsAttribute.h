#pragma once

namespace Tavrin {

// Editor-only: draws an enumeration field as a set of flags.
struct EnumFlagsAttribute {};

}  // namespace Tavrin
