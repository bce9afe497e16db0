#pragma once

#include "props/PushButton.h"
#include "world/PortableItem.h"

namespace ringland {

class ParticleSystem;
class SwitchButton;

/// The harbour crane. Five buttons move the box on its hook up, down, left and right, or stop it.
class Cargo : public PortableItem {
 public:
  Ref<Object> stringBox;  ///< The box on the hook.
  Ref<Object> carriage;   ///< Runs along the beam, above the box.
  Ref<ParticleSystem> particle;
  Ref<AudioSource> impact, start, loop, button1, button2;
  Ref<SwitchButton> buttonUp, buttonStop, buttonDown, buttonLeft, buttonRight;
  Ref<Object> button_up, button_down, button_stop, button_left, button_right;  ///< Their pictures.

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  /// After the tweens, so that a box that is just lifting off does not count as landing.
  void lateUpdate() override;

  void movingDown();
  void movingUp();
  void movingLeft();
  void movingRight();
  void stopMoving();

 private:
  void Press(SwitchButton* button, Object* picture, ButtonTravel travel, AudioSource* click);
  void Hoist(float y);
  void Traverse(float x);
  void StopMotor();

  bool particlePlayable = false;  ///< The box has been raised since it last landed.
};

}  // namespace ringland
