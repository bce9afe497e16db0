/*
 * Turns the two buttons on the screen into driving: a press starts the active vehicle, and a
 * release lets it slow down. While a button is held, `UI::pressUIElement` keeps touches from the
 * world, so each way of letting go has to clear it unless the other button is still down.
 */
#include "vehicles/VehicleController.h"

#include <utility>

#include "platform/Engine.h"
#include "shell/UI.h"
#include "vehicles/Vehicles.h"

namespace ringland {

namespace {

VehicleBase::Direction headingOf(const VehicleControllerButton* button) {
  const bool left = button->dir == VehicleControllerButton::Direction::left;
  return left ? VehicleBase::Direction::left : VehicleBase::Direction::right;
}

}  // namespace

RINGLAND_COMPONENT(VehicleController);

void VehicleController::describe(Fields& fields) { fields("buttonLeft", buttonLeft)("buttonRight", buttonRight); }

void VehicleController::onCreate() {
  instance = this;
  toggleVisibility(false);
}

// Hiding counts as letting go. `onPointerUp` does nothing for a button that is not held; for a
// held one it ends the press as usual, before the object is switched off.
void VehicleController::toggleVisibility(bool visible) {
  if (!instance) return;
  for (VehicleControllerButton* button : {instance->buttonLeft, instance->buttonRight}) {
    if (button) visible ? button->FadeIn() : button->onPointerUp();
  }
  instance->object()->setActive(visible);
}

void VehicleController::setButtonScale(float scale) {
  if (!instance) return;
  instance->buttonLeft->scale(scale);
  instance->buttonRight->scale(scale);
}

void VehicleController::SetButtonEvent(VehicleControllerButton* button) {
  // With no vehicle to drive, the world's touches are not blocked.
  if (!Vehicles::activeVehicle) return;
  Vehicles::activeVehicle->startMove(headingOf(button));
  UI::pressUIElement = true;
}

void VehicleController::EndButtonEvent(VehicleControllerButton* button) {
  VehicleBase* vehicle = Vehicles::activeVehicle;
  // With both buttons down and the vehicle facing right, releasing the left one changes nothing.
  if (vehicle && vehicle->direction != headingOf(button)) {
    // The other button steers on. With none held (another vehicle took over meanwhile), nothing would ever let the
    // world's touches back in.
    if (!anyHeld()) UI::pressUIElement = false;
    return;
  }
  // A vehicle that has already stopped must not be sent back into decelerating.
  if (vehicle && vehicle->IsUnderWay()) vehicle->stopMove();
  UI::pressUIElement = false;
}

bool VehicleController::anyHeld() {
  return instance && ((instance->buttonLeft && instance->buttonLeft->isHeld()) ||
                      (instance->buttonRight && instance->buttonRight->isHeld()));
}

RINGLAND_COMPONENT(VehicleControllerButton);

void VehicleControllerButton::describe(Fields& fields) {
  PointerHandler::describe(fields);
  fields("outline", outline)("face", face)("icon", icon)("images", images)("dir", dir);
}

void VehicleControllerButton::onPointerDown() {
  held = true;
  VehicleController::SetButtonEvent(this);
  activate();
}

void VehicleControllerButton::onPointerUp() {
  // `held` is cleared before the event is sent, because `anyHeld` must no longer count this
  // button. A second release ends here.
  if (!std::exchange(held, false)) return;
  VehicleController::EndButtonEvent(this);
  deactivate();
}

void VehicleControllerButton::activate() {
  // Quick taps would otherwise leave the shrinking and growing tweens working against each other.
  killTweens();
  tween(outline).scale(Vec2(1.18F), 0.3s).ease(Ease::outQuart).delay(0.05s);
  tween(face).scale(Vec2(1.15F), 0.05s).ease(Ease::outCirc);
  tween(icon).scale(Vec2(0.7F), 0.05s).ease(Ease::outCirc);
}

void VehicleControllerButton::deactivate() {
  killTweens();
  for (Object* layer : {outline, face, icon}) tween(layer).scale({1, 1}, 0.2s).ease(Ease::outCirc);
}

void VehicleControllerButton::killTweens() {
  for (Object* layer : {outline, face, icon}) cancelTweens(layer);
}

void VehicleControllerButton::FadeIn() {
  cancelTweens(images);
  object()->setLocalScale({1, 1});
  tween(images).scale({1, 1}, 0.5s).ease(Ease::outBack);
}

void VehicleControllerButton::scale(float to) {
  cancelTweens(images);
  tween(images).scale(Vec2(to), 0.3s).ease(Ease::outCubic);
}

}  // namespace ringland
