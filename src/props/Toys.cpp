/*
 * Gives toys their behaviour when they are tapped or hit. The chair, the monkey and the backdrop
 * each change a pose or picture and play a sound. The pinata has a cycle: Force throws a sweet per
 * hit and at last calls Explode, and update calls Renew once the static list pinataSweets is
 * empty. The sweets keep that list themselves, through the PinataSweets component that ThrowCandy
 * adds.
 */
#include "props/Toys.h"

#include "interaction/SwitchBase.h"
#include "interaction/TouchTrigger.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Rig.h"
#include "platform/render/SpriteRenderer.h"
#include "props/PushButton.h"
#include "world/ItemActions.h"
#include "world/World.h"

namespace ringland {

RINGLAND_COMPONENT(Chair_Dentist);
RINGLAND_COMPONENT(Monkey);
RINGLAND_COMPONENT(GreenScreen);
RINGLAND_COMPONENT(Pinata);
RINGLAND_COMPONENT(PinataSweets);
RINGLAND_COMPONENT(TopCover);

namespace {
// An entry left over in this static list would keep a broken pinata from being renewed.
const AtAppStart forgetSweets([] { Pinata::pinataSweets.clear(); });
}

void Chair_Dentist::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("seat", seat)("audioSource", audioSource);
}

void Chair_Dentist::MoveSeat() {
  constexpr float reclinedAngle = -35;

  seatBack = !seatBack;
  // A tap during the one-second turn replaces it, so two rotations do not pull on the seat at
  // once.
  cancelTweens(seat);
  tween(seat).rotateTo(seatBack ? reclinedAngle : 0, 1s);
  audioSource->play();
}

void Monkey::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("skeletonAnimation", skeletonAnimation)("buttonSound", buttonSound)("moving", moving)("button", button);
}

void Monkey::onFirstFrame() {
  CheckLifeBelt();
  skeletonAnimation->play("start_position", true);
}

void Monkey::Move() {
  buttonSound->play();
  moving->play();
  dipAndLockButton(button, {.rest = -0.3F, .pressed = -0.2F}, 1.2s, triggerList.front());
  skeletonAnimation->play(firstAnimPlayed ? "second_animation" : "first_animation");
  firstAnimPlayed = !firstAnimPlayed;
}

void Monkey::DelayToggleRenderer() {
  if (World::instance && findObject(name())) ToggleSpriteRendererMaterial(false);
}

void GreenScreen::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("spriteRenderer", spriteRenderer)("audioSource", audioSource)("button", button)("Screens", Screens);
}

void GreenScreen::onFirstFrame() { spriteRenderer->sprite = Screens.front(); }

void GreenScreen::changeBackground() {
  dipAndLockButton(button, {.rest = 1, .pressed = 1.1F}, 0.4s, triggerList.front());
  // With three pictures, the first frame shows 0 and the presses show 1, 2 and then 0 again, as
  // count has reached 3. `Screens` must not be empty.
  if (count >= Screens.size()) count = 0;
  spriteRenderer->sprite = Screens[count++];
  audioSource->play();
}

void Pinata::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("rb", rb)("thrust", thrust)("maxHits", maxHits)("waitingTime", waitingTime)("trigger", trigger);
  fields("candy1", candy1)("candy2", candy2)("candy3", candy3);
  fields("pinataObject", pinataObject)("pinataSprite", pinataSprite);
  fields("particle", particle)("hitParticle", hitParticle)("hitSound", hitSound)("explodeSound", explodeSound);
}

void Pinata::onFirstFrame() {
  trigger->callback = [this] { Force(); };
}

void Pinata::update() {
  // The list is shared, so sweets from another pinata hold up the renewal too.
  if (isBroken && pinataSweets.empty()) Renew();
  if (canHit) return;
  timer += Clock::deltaTime;
  canHit = timer >= waitingTime;
}

void Pinata::Force() {
  if (isBroken || !canHit) return;
  keepPlaying(hitSound);
  hitParticle->play();
  rb->applyImpulse(Vec2{Random::range(-1, 1), Random::range(-1, 1)} * thrust);
  // The sweet comes before Explode, so the list is already filled when isBroken is set; otherwise
  // the next update would renew the pinata at once.
  ThrowCandy();
  if (++count == maxHits) Explode();
  timer = 0;
  canHit = false;
}

void Pinata::ThrowCandy() {
  constexpr float reach = 3;
  constexpr float drop = 5;
  constexpr Seconds flightTime{1};

  const std::array kinds{candy1, candy2, candy3};
  const Object& kind = *kinds[static_cast<std::size_t>(Random::integer(0, kinds.size()))];
  // Made under the pinata's parent, so the sweet does not swing with it. The drawn candy object
  // serves only for its name.
  ItemBase* candy = makeLooseItem(object()->parent(), kind.name(), object()->localPosition());
  if (!candy) return;
  candy->object()->add<PinataSweets>();

  const Vec3 landing = position() + Vec3{Random::range(-reach, reach), -drop, 0};
  candy->CalculateSortingOrder(landing);
  candy->object()->setLocalScale(Vec2{0});
  tween(candy).scale(Vec2{1}, 0.2s);
  tween(candy).moveX(landing.x, flightTime);
  tween(candy).moveY(landing.y, flightTime).ease(Ease::outBounce);
}

void Pinata::Explode() {
  constexpr Vec3 hangingStill{0.13F, -3.19F, 0};
  constexpr Seconds settlingTime{0.5F};

  isBroken = true;
  keepPlaying(explodeSound);
  particle->play();
  pinataSprite->setEnabled(false);
  // Physics has to let go first, or it would work against the two tweens that bring the pinata to
  // rest.
  pinataObject->get<Body>()->setKind(Body::Kind::fixed);
  tween(pinataObject).rotateTo(0, settlingTime);
  tween(pinataObject).moveLocal(hangingStill, settlingTime);
}

void Pinata::Renew() {
  isBroken = false;
  count = 0;
  pinataSprite->setEnabled(true);
  pinataObject->get<Body>()->setKind(Body::Kind::dynamic);
}

// Not at the first frame: the pinata that this sweet has broken would find the list empty and mend itself at once.
void PinataSweets::onCreate() { Pinata::pinataSweets.emplace_back(object()); }

void PinataSweets::onDestroy() {
  // Entries whose object is already gone are dropped as well, since they would keep the list from
  // becoming empty.
  std::erase_if(Pinata::pinataSweets, [this](const Ref<Object>& sweet) { return !sweet || sweet == object(); });
}

}  // namespace ringland
