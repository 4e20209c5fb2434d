/*
 * Destroys the object of whatever collider enters the trigger, through that object's own scene.
 */
#include "game/stacking/RainCuller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

void RainCuller::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject* object = other.gameObject();
    object->scene()->Destroy(object);
}
