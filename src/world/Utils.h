#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace ringland {

class Camera;

class Utils {
 public:
  /// The point at depth 0 under a position on the screen.
  static Vec3 getTouchPos(Vec2 coords, const Camera* targetCamera);
  /// How much of the world the camera sees at depth 0.
  static Vec2 getFrustrumSize(const Camera* camera);
  static float getPercent(float total, float part) { return 100 / total * part; }
  static float getSizeFromPercent(float percent, float total) { return total / 100 * percent; }
  /// What the main camera would see if it were orthographic.
  static Vec2 getScreenSize();
  /// From "FF8000". Throws std::invalid_argument for anything else.
  static Color32 HexToColor(std::string_view hex);
  static Vec3 GetWorldPositionOnPlane(Vec2 screenPosition, float z);
  static int getRandom(int len);
  /// Blocks until the address has answered or failed.
  static bool checkInternetConnection(const std::string& address);
  static bool equalIgnoringCase(std::string_view a, std::string_view b);
};

class FrameRate : public Component {
 public:
  void onFirstFrame() override;
};

/// Keeps its object when another scene is loaded.
class DontDestroyObject : public Component {
 public:
  void onFirstFrame() override;
};

class Navigator : public Component {
 public:
  std::vector<std::string> scenes;

  void describe(Fields& fields) override;
  /// Loads the scene at that place in `scenes`.
  void NavigateTo(int level) const;
};

class DeviceObserver : public Component {};

}  // namespace ringland
