/*
 * Adds a single reminder object to the scene and sets its text, id and one-day delay; delivering
 * the notification is left to the component.
 */
#include "content/ComebackReminder.h"

#include "engine/core/Scene.h"
#include "game/services/NotificationReminder.h"

using Velmora::Notifications::NotificationReminder;

void AddComebackReminder(engine::Scene& s) {
    auto* reminder = s.CreateObject("ComebackReminder")->AddComponent<NotificationReminder>();
    reminder->title = "Your tower is waiting";
    reminder->description = "The bread is fresh and the clock is ready. Come back and stack it higher!";
    reminder->id = 1;
    reminder->delay = 1;
    reminder->delayType = NotificationReminder::DelayType::Days;
}
