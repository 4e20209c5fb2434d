/*
 * Reports the build kind; an override of 0 or more beats the compile-time flag.
 */
#include "engine/core/Debug.h"

namespace engine {
namespace {
int g_override = -1;
}

bool Debug::isDebugBuild() {
    if (g_override >= 0) return g_override != 0;
#ifdef CRUMBTOWER_DEBUG_BUILD
    return true;
#else
    return false;
#endif
}

void Debug::SetDebugBuildOverride(int value) { g_override = value; }

}  // namespace engine
