/*
 * Answers key queries by searching the current frame's lists; a key pressed this frame counts as
 * held too.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) {
    return std::find(frame_.keysDown.begin(), frame_.keysDown.end(), key) != frame_.keysDown.end();
}

bool Input::GetKey(Key key) {
    return GetKeyDown(key) ||
           std::find(frame_.keysHeld.begin(), frame_.keysHeld.end(), key) != frame_.keysHeld.end();
}

}  // namespace engine
