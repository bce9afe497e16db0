/*
 * Plays a particle effect at a given place and removes it once the system's duration has passed,
 * timed either from Init or from a later SwitchOff.
 */
#include "world/DisposableParticle.h"

#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "world/ItemBase.h"

namespace ringland {

RINGLAND_COMPONENT(DisposableParticle);

void DisposableParticle::Init(Vec3 position, Target parentTransform, bool autoDestroy, ItemBase* itemBase,
                              int sortingOrder) {
  constexpr float shareOfWidth = 0.7F;

  object()->setParent(parentTransform);
  object()->setPosition(position);
  if (auto* system = get<ParticleSystem>()) {
    // The value 1000 is a marker here, so an order of exactly 1000 cannot be requested.
    if (sortingOrder != keepSortingOrder) system->order = sortingOrder;
    if (itemBase) system->radius = itemBase->halfWidth * shareOfWidth;
    system->play();
  }
  if (autoDestroy) DeleteAfterItsDuration();
}

void DisposableParticle::SwitchOff() {
  stop(get<ParticleSystem>());
  DeleteAfterItsDuration();
}

void DisposableParticle::DeleteAfterItsDuration() {
  const auto* system = get<ParticleSystem>();
  // Without a particle system the delay is zero, but deletion still goes through the timer.
  after(system ? system->duration : 0s, this, [this] { DeleteItem(); });
}

void DisposableParticle::DeleteItem() { destroy(this); }

}  // namespace ringland
