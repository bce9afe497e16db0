/*
 * Sets a touch area's depth from its type and adds or removes a fixed body beside it.
 */
#include "interaction/TouchTrigger.h"

#include "platform/Engine.h"
#include "platform/physics/Body.h"
#include "world/ItemBase.h"

namespace ringland {

RINGLAND_COMPONENT(TouchTrigger);

void TouchTrigger::describe(Fields& fields) { fields.nearest("itemBase", itemBase)("triggerType", triggerType); }

void TouchTrigger::SetDepth() {
  constexpr float behind = 0.1F;
  object()->setLocalZ(triggerType == TriggerType::back ? behind : 0);
}

void TouchTrigger::AddRigidBody() {
  // A body that was there first is not recorded, so `RemoveRigidBody` leaves it alone.
  if (get<Body>()) return;
  body = object()->add<Body>();
  body->setKind(Body::Kind::fixed);
}

void TouchTrigger::RemoveRigidBody() {
  if (body) destroyComponent(body);
}

}  // namespace ringland
