/*
 * Checks the chosen key on every Update and invokes the designer event when the input layer
 * reports it going down.
 */
#include "game/menus/KeyDownEvent.h"

void KeyDownEvent::Update() {
    if (engine::Input::GetKeyDown(key)) onKeyDown.Invoke();
}
