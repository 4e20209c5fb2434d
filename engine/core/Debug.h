#pragma once

namespace engine {

// The debug-build flag: true in Debug builds, false in Release. Tests can override it.
class Debug {
public:
    static bool isDebugBuild();
    static void SetDebugBuildOverride(int value);  // -1 restores the build's own flag
};

}  // namespace engine
