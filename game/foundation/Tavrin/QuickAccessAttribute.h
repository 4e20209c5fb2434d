#pragma once

namespace Tavrin {

// Editor-only: lists the member in the editor's quick-access panel.
struct QuickAccessAttribute {};

}  // namespace Tavrin
