#pragma once

#include "platform/scene/Component.h"

namespace ringland {

/// Rolls and hops across its stretch, again and again.
class Tumbleweed : public Component {
 public:
  Ref<Object> startPositionTumble;
  Ref<Object> endPositionTumble;  ///< A sibling.
  float tumbleHeight = 0;
  float timeTillReachEnd = 0;    ///< The seconds that a roll takes on average.
  float rotationMultiplier = 0;  ///< Degrees a second.
  Curve tumbleHeightCurve;       ///< The share of `tumbleHeight` over one roll.

  void describe(Fields& fields) override;
  void onFirstFrame() override { Tumble(); }
  void update() override;
  void Tumble();

 private:
  float timeCurrent = 0;  ///< Seconds until the next roll.
  float rotationWeed = 0;
};

/// Turns clockwise for ever.
class RotateWindmill : public Component {
 public:
  void onFirstFrame() override;
};

/// Puts its object `offset` to the left of a corner of the screen, however wide that is.
class DisrupterUSA : public Component {
 public:
  Ref<Object> corner;  ///< An object on a canvas.
  float offset = 3.57F;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
};

}  // namespace ringland
