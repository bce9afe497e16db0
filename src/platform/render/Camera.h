#pragma once

#include "platform/scene/Component.h"

namespace ringland {

/// Looks along z, so that what lies farther off is smaller and scrolls more slowly. At z -13.3 the plane z 0 is seen
/// 15.36 units high. Screen points are pixels from the bottom left.
class Camera final : public Component {
 public:
  /// Vertical, in degrees.
  float fieldOfView = 60;
  /// Nothing nearer than this is drawn.
  float nearClipPlane = 3.68F;
  /// With no perspective, the view is twice `orthographicSize` high at every depth.
  bool orthographic = false;
  float orthographicSize = 7.68F;
  Color background{0.75F, 0.9F, 0.95F};

  void describe(Fields& fields) override;
  void onEnable() override;
  void onDisable() override;

  /// The one that draws the picture: the last that was switched on. Null when there is none.
  static Camera* main();

  /// The picture's width over its height.
  static float aspect();
  /// The part of the plane at world `z` that is in view.
  Bounds viewAt(float z = 0) const;
  Vec2 worldToScreen(Vec3 point) const;
  /// The point under a pixel, `distance` in front of the camera.
  Vec3 screenToWorld(Vec2 pixel, float distance) const;
};

}  // namespace ringland
