/*
 * Swaps a vehicle's wheel for a spare that is dropped on it while the vehicle's holder is the
 * lifting ramp. Trigger contacts make the spare remember one slot, and the end of the drag passes
 * the spare's sprite name to that slot and uses the spare up. The slot writes the name into the
 * vehicle's record, which it reads again on its first frame. The ramp itself carries its container
 * along with a bone of its rig.
 */
#include "vehicles/WheelWorkshop.h"

#include <utility>

#include "persistence/Records.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Rig.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Log.h"
#include "sound/SoundFX.h"
#include "vehicles/VehicleBase.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

namespace {

const std::string wheelSheet = "Wheels/";

// A null slot takes no spares, so callers may pass on whatever a collider lookup gave them.
bool takesSpares(const WheelContainer* slot) {
  if (!slot || slot->wheelSize == WheelContainer::fixedWheel) return false;
  const ItemBase* holder = slot->vehicleBase->Holder();
  return holder && holder->name() == "LiftingRamp";
}

}  // namespace

RINGLAND_COMPONENT(WheelContainer);

void WheelContainer::describe(Fields& fields) {
  fields.nearest("vehicleBase", vehicleBase)("wheelRenderer", wheelRenderer);
  fields("wheelSize", wheelSize)("wheelType", wheelType);
}

void WheelContainer::onFirstFrame() {
  if (vehicleBase->itemData) Show(RecordedSprite());
  // Until this is set, LoadWheelImage changes pictures without a sound.
  isInit = true;
}

// Returns a reference into the vehicle's record, so assigning to it changes what is stored.
// Callers check first that itemData exists.
std::string& WheelContainer::RecordedSprite() const {
  ItemData& record = *vehicleBase->itemData;
  return wheelType == WheelType::frontWheel ? record.frontWheelSprite : record.rearWheelSprite;
}

bool WheelContainer::Show(const std::string& spriteName) {
  const Sprite* sprite = Sprite::find(wheelSheet + spriteName);
  if (sprite) wheelRenderer->sprite = sprite;
  return sprite != nullptr;
}

void WheelContainer::LoadWheelImage(std::string newSpriteName, bool addParticle) {
  // The suffix becomes part of the recorded name: "oak" on a small wheel is stored as "oak_size1",
  // which onFirstFrame can show as it stands.
  if (wheelSize == smallWheel) newSpriteName += "_size1";
  // A name without a sprite ends here, with the old picture and the old record kept.
  if (!Show(newSpriteName)) return;
  if (vehicleBase->itemData) RecordedSprite() = newSpriteName;
  if (addParticle) burst("toggleWheel", position());
  if (isInit) playWorldSound("addWheel");
  vehicleBase->SetItemData();
}

void WheelContainer::ToggleSprite(const std::string& newSpriteName) {
  LoadWheelImage(newSpriteName, true);
  Deactivate();
}

void WheelContainer::Activate() { SwellTo(1.05F); }

void WheelContainer::Deactivate() { SwellTo(1); }

void WheelContainer::SwellTo(float scale) {
  // A swelling that is still running would otherwise compete with the new one for the same scale.
  cancelTweens(wheelRenderer);
  tween(wheelRenderer).scale(Vec2(scale), 0.3s).ease(Ease::outBack);
}

RINGLAND_COMPONENT(WheelItem);

void WheelItem::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("wheelRenderer", wheelRenderer);
}

bool WheelItem::CheckAvailability() const { return takesSpares(wheelContainer); }

void WheelItem::onTriggerStay(Collider& other) {
  auto* slot = other.get<WheelContainer>();
  // The first slot touched is kept until it is left, so between two wheels only one swells. Stay
  // events are needed as well as enter events, because OnStartDrag forgets the slot and a spare
  // that already overlaps one does not enter it again.
  if (isPortable || wheelContainer || !takesSpares(slot)) return;
  wheelContainer = slot;
  slot->Activate();
}

void WheelItem::onTriggerExit(Collider& other) {
  if (wheelContainer && wheelContainer == other.get<WheelContainer>())
    std::exchange(wheelContainer, nullptr)->Deactivate();
}

void WheelItem::OnStopDrag() {
  // Asked again at the drop, since the vehicle may have left the ramp after the contact.
  if (!CheckAvailability()) return;
  // Sprite names carry the sheet's prefix, which Show puts on again: "Wheels/oak" is passed on as
  // "oak".
  wheelContainer->ToggleSprite(wheelRenderer->sprite->name.substr(wheelSheet.size()));
  if (parentContainer) parentContainer->RemoveItem(this);
  consumeItem(this);
}

RINGLAND_COMPONENT(LiftingRamp);

void LiftingRamp::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("skeletonAnimation", skeletonAnimation)("rampContainer", rampContainer)("sound", sound);
}

void LiftingRamp::onFirstFrame() {
  SyncRamp();
  skeletonAnimation->onEvent.emplace_back([](std::string_view) { HandleEvent(); });
}

void LiftingRamp::HandleEvent() { Log::info("Play a footstep sound!"); }

void LiftingRamp::SyncRamp() {
  const Bone* rampBone = skeletonAnimation->bone("lifting_ramp");
  if (rampBone) rampContainer->object()->setLocalY(rampBone->local.position.y);
}

void LiftingRamp::Run(std::string_view animation) {
  skeletonAnimation->play(animation);
  // A frame longer than the animation, because rigs move after tweens.
  const Seconds time = skeletonAnimation->duration(animation) + Seconds(2 * Clock::deltaTime);
  // The tween's value is ignored; it serves to run SyncRamp while the animation lasts.
  tween(this).value(0, 1, time, [this](float) { SyncRamp(); });
  play(sound);
}

}  // namespace ringland
