#pragma once

#include "platform/render/Canvas.h"

namespace ringland {

class VehicleControllerButton;

/// The two buttons that steer the active vehicle. They are hidden while there is none.
class VehicleController : public Component {
 public:
  static inline Ref<VehicleController> instance;

  Ref<VehicleControllerButton> buttonLeft, buttonRight;

  void describe(Fields& fields) override;
  void onCreate() override;

  /// Hiding them lets go of any that is held.
  static void toggleVisibility(bool visible);
  static void setButtonScale(float scale);
  static void SetButtonEvent(VehicleControllerButton* button);
  static void EndButtonEvent(VehicleControllerButton* button);

 private:
  static bool anyHeld();
};

class VehicleControllerButton : public PointerHandler {
 public:
  enum class Direction { left, right };

  Ref<Object> outline, face, icon;
  Ref<Object> images;  ///< Holds the three.
  Direction dir = Direction::left;

  void describe(Fields& fields) override;
  void onPointerDown() override;
  void onPointerUp() override;
  void onPointerExit() override { deactivate(); }

  /// The pressed look, and the resting one.
  void activate();
  void deactivate();
  void killTweens();
  void FadeIn();
  void scale(float to);
  bool isHeld() const { return held; }

 private:
  bool held = false;
};

}  // namespace ringland
