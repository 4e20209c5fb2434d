#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/input/Input.h"

// Raises a designer event when a key goes down: the desktop's way to reach the menus (Escape pauses).
class KeyDownEvent : public engine::Behaviour {
public:
    engine::Key key = engine::Key::Escape;
    engine::DesignerEvent<> onKeyDown;

protected:
    void Update() override;
};
