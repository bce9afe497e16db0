#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Tween.h"

namespace ringland {

class Camera;
class VehicleBase;

/// Scrolls a camera with a finger and flings it on release. By itself it does nothing from frame to frame.
class CameraControllerBase : public Component {
 public:
  static inline Ref<CameraControllerBase> instance;

  Ref<Camera> targetCamera;
  float speed = 5;          ///< How fast the camera catches up after a release.
  float releaseFactor = 6;  ///< A fling goes on by so many times the finger's last step.
  bool scrollHorizontal = true;
  Vec2 xClamp{-1e6F, 1e6F};  ///< The lowest and the highest x.

  bool enable = false;      ///< The camera is following a finger or a fling.
  bool touchBegan = false;  ///< The finger is still down.

  void describe(Fields& fields) override;
  void onCreate() override;

  // Positions are on the screen.
  virtual void startMove(Vec2 pos);
  void move(Vec2 pos);
  void stopMove(Vec2 pos);
  Vec3 setTouchPoint(Vec2 screenTouchPosition) const;
  void setEnable(bool en) { enable = en; }
  /// Gives how far the camera has moved.
  float LerpToTouchPosition();

 protected:
  Object* camera() const;

  float xDistance = 0;  ///< The finger's travel since it went down.

 private:
  float maxSpeed = 0;
  float firstTouchPosition = 0, previousTouchPosition = 0, currentTouchPosition = 0;
  float offset = 0;  ///< From the camera to the first touch.
  bool movingRight = false;
};

/// The world's camera: it also wraps round the ring, follows vehicles, zooms and shakes.
class CameraController : public CameraControllerBase {
 public:
  static inline Ref<CameraController> instance;
  static inline Vec2 frustrumSize{0};  ///< How much of the world is visible at depth 0.
  static inline Vec2 halfFrustrumSize{0};
  static inline bool screenshake = false;       ///< The view jitters while it follows a vehicle.
  static inline bool isNewScreenshake = false;  ///< It keeps its height, and leaves the shaking to `Shake`.

  Ref<Object> cameraParentX, cameraParentY;  ///< The camera hangs below these two, which only ever shake.
  float defaultZoom = -13.3F;

  Vec3 defaultCameraPosition{0};
  float currentZoom = 0;
  float zoomPosition = 0;     ///< The camera's y when the last zoom ended.
  bool zoomOut = false;       ///< A zoom is under way.
  bool autoMove = false;      ///< A dragged item has scrolled the camera at the screen's edge.
  bool toggleEnable = true;   ///< The next wrap may take a vehicle along.
  float vehicleDistance = 0;  ///< From the vehicle that it follows.

  void describe(Fields& fields) override;
  void onCreate() override;
  void lateUpdate() override;

  void startMove(Vec2 pos) override;
  /// Scrolls to a point of the world for a dragged item.
  void AutoMove(Vec3 pos);
  /// Puts the camera at rest at a world x, with the countries there built.
  void JumpTo(float x);
  void startAutoZoom(float zoom, Seconds defaultTime);
  void SetVehicleDistance();
  void SetAutomove(bool moving) { autoMove = moving; }
  void SetToggleEnable(bool enabled) { toggleEnable = enabled; }

  /// A recoil.
  void SetScreenShake();
  /// A shake that dies away over `time`.
  void Shake(float amountx, float amounty, Seconds time);
  void StopShake();

  void CheckBorder();
  void ToggleNoMansLand(float targetXPos, float xDiv);
  static void CheckPostBoxes();
  void setVerticalOffsetProps();

 private:
  void MeasureView();
  void FollowVehicle(const VehicleBase& vehicle);
  void CarryAcross(float jump);
  /// Wraps the camera if need be, and has the world follow it.
  void Stream();

  Tween glide, zooming;
  float streamedAt = 0;
};

/// Swings an object about its place, less and less.
class ScreenShaker {
 public:
  static void CameraShakeSide(Object* obj, float shakeAmountX, Seconds shakeTime);
  static void CameraShakeUp(Object* obj, float shakeAmountY, Seconds shakeTime);
};

}  // namespace ringland
