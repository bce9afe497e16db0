/*
 * Drops an item to its landing place with a bounce, reporting the first contact and then the end:
 * init starts the movement, update watches the distance left, and the last tween calls Finish.
 */
#include "interaction/ItemBaseTween.h"

#include "platform/Engine.h"
#include "world/Container.h"
#include "world/PortableItem.h"

namespace ringland {

RINGLAND_COMPONENT(ItemBaseTween);

void ItemBaseTween::init(ItemBase* iBase, Vec3 pos) {
  constexpr float straightReach = 0.5F;
  constexpr float speed = 5;

  itemBase = iBase->portableItem;
  targetPos = iBase->parentContainer && iBase->parentContainer->driverSeat ? Vec3(0) : pos;
  const Vec3 way = glm::abs(iBase->object()->localPosition() - targetPos);
  if (way.x <= straightReach) iBase->object()->setLocalX(targetPos.x);
  // Taken after the sideways snap, so the distance reported on contact leaves that jump out.
  from = iBase->object()->localPosition();

  const auto finish = [self = Ref(this)] {
    if (self) self->Finish();
  };
  if (way.x <= straightReach) {
    // The time follows the height within limits: a fall of 3 takes 0.6 seconds.
    tween(iBase)
        .moveLocal(targetPos, Seconds(std::clamp(way.y / speed, 0.4F, 1.2F)))
        .ease(Ease::outBounce)
        .then(finish);
    return;
  }
  tween(iBase).moveLocalX(targetPos.x, 0.4s).ease(Ease::outSine);
  tween(iBase).moveLocalY(std::min(way.x / speed, 2.F) + targetPos.y, 0.2s).ease(Ease::outSine);
  // This part ends last, at 0.5 seconds, so it alone carries finish.
  tween(iBase).moveLocalY(targetPos.y, 0.3s).delay(0.2s).ease(Ease::outBounce).then(finish);
}

void ItemBaseTween::update() {
  constexpr float contactReach = 0.2F;

  if (!itemBase || firstContact) return;
  // Once set, the flag stops update, so later bounces report nothing.
  firstContact = glm::distance(targetPos, itemBase->object()->localPosition()) <= contactReach;
  if (firstContact) itemBase->ReportGroundContact(glm::distance(targetPos, from));
}

void ItemBaseTween::Finish() {
  itemBase->OnTweenComplete();
  destroy(this);
}

}  // namespace ringland
