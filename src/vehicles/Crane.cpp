/*
 * Moves a hanging box inside a fixed rectangle by tweening its local position, one axis at a time.
 * A button press dips its picture, ends the move under way and then starts the next through Hoist
 * or Traverse; the stop button does no more than the first part. The motor sound of a sideways
 * move ends with its tween, while that of a vertical move is ended by lateUpdate at the top or
 * bottom limit.
 */
#include "vehicles/Crane.h"

#include <utility>

#include "interaction/SwitchBase.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "world/Container.h"

namespace ringland {

RINGLAND_COMPONENT(Cargo);

namespace {

/// Where the box can go, in its local space.
constexpr Bounds reach{{5.4F, 0}, {14.8F, 9.5F}};
constexpr ButtonTravel sideButtonTravel{.rest = 2.79F, .pressed = 2.93F};

}  // namespace

void Cargo::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("stringBox", stringBox)("carriage", carriage)("particle", particle);
  fields("impact", impact)("start", start)("loop", loop)("button1", button1)("button2", button2);
  fields("buttonUp", buttonUp)("buttonDown", buttonDown)("buttonLeft", buttonLeft)("buttonRight", buttonRight);
  fields("button_up", button_up)("button_down", button_down)("button_left", button_left)("button_right", button_right);
  fields("buttonStop", buttonStop)("button_stop", button_stop);
}

void Cargo::onFirstFrame() {
  // The mask cuts the cable off at the beam, but must leave a tall load whole.
  SetMask(true);
  for (const Container* hold : containerList) {
    for (ItemBase* load : hold->items) load->SetMask(false);
  }
  buttonUp->callback = [this] { movingUp(); };
  buttonStop->callback = [this] { stopMoving(); };
  buttonDown->callback = [this] { movingDown(); };
  buttonLeft->callback = [this] { movingLeft(); };
  buttonRight->callback = [this] { movingRight(); };
}

void Cargo::lateUpdate() {
  const float y = stringBox->localPosition().y;
  // The height is tested first, so the flag survives while the box hangs in the air. Clearing it
  // within the test makes the landing effects play once, not in every frame on the ground.
  if (y <= reach.min.y && std::exchange(particlePlayable, false)) {
    particle->play();
    impact->play();
  }
  if (y <= reach.min.y || y >= reach.max.y) StopMotor();
}

void Cargo::movingDown() {
  Press(buttonDown, button_down, {.rest = 6.27F, .pressed = 6.37F}, button1);
  Hoist(reach.min.y);
}

void Cargo::movingUp() {
  Press(buttonUp, button_up, {.rest = 7.51F, .pressed = 7.64F}, button1);
  Hoist(reach.max.y);
  particlePlayable = true;
}

void Cargo::movingLeft() {
  Press(buttonLeft, button_left, sideButtonTravel, button1);
  Traverse(reach.min.x);
}

void Cargo::movingRight() {
  Press(buttonRight, button_right, sideButtonTravel, button1);
  Traverse(reach.max.x);
}

void Cargo::stopMoving() { Press(buttonStop, button_stop, {.rest = 4.69F, .pressed = 4.86F}, button2); }

// Any button ends the move that is under way.
void Cargo::Press(SwitchButton* button, Object* picture, ButtonTravel travel, AudioSource* click) {
  dipAndLockButton(picture, travel, 0.5s, button);
  click->play();
  // The box stays where it was caught, and the next move measures its distance from there. Without
  // this, an old hoist would go on during a sideways move.
  cancelTweens(stringBox);
  StopMotor();
}

void Cargo::Hoist(float y) {
  constexpr Seconds timePerUnit{1.05F};

  start->play();
  // Time follows the distance left, which keeps the speed the same: from 4 up to 9.5 takes 5.5 *
  // 1.05 = 5.775 seconds.
  tween(stringBox).moveLocalY(y, std::abs(y - stringBox->localPosition().y) * timePerUnit);
}

void Cargo::Traverse(float x) {
  constexpr Seconds timePerUnit{0.8F};

  start->play();
  // The carriage copies the x of the box on each update, so the cable stays upright.
  tween(stringBox)
      .moveLocalX(x, std::abs(x - stringBox->localPosition().x) * timePerUnit)
      .onUpdate([this] { carriage->setLocalX(stringBox->localPosition().x); })
      .then([this] { StopMotor(); });
}

void Cargo::StopMotor() {
  start->stop();
  stop(loop);
}

}  // namespace ringland
