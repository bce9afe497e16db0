/*
 * Converts between screen and world, reads colours and compares names, all without state of its
 * own. The small components at the end act once on their first frame or when they are called.
 */
#include "world/Utils.h"

#include <charconv>

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/system/Reachability.h"

namespace ringland {

Vec3 Utils::getTouchPos(Vec2 coords, const Camera* targetCamera) {
  // The depth is the distance from the camera to the plane at 0: 10 for a camera at z = -10.
  return {Vec2(targetCamera->screenToWorld(coords, -targetCamera->position().z)), 0};
}

Vec2 Utils::getFrustrumSize(const Camera* camera) {
  constexpr float degreesPerOrthographicUnit = 10;
  const float angle =
      camera->orthographic ? camera->orthographicSize * degreesPerOrthographicUnit : camera->fieldOfView;
  // At z = -10 a field of view of 60 degrees gives 20 * tan(30°), about 11.5. An orthographic size
  // of 5 is treated as 50 degrees.
  const float height = std::abs(camera->position().z * 2 * std::tan(glm::radians(angle / 2)));
  return {height * Camera::aspect(), height};
}

Vec2 Utils::getScreenSize() { return Vec2(Camera::aspect(), 1) * (2 * Camera::main()->orthographicSize); }

Color32 Utils::HexToColor(std::string_view hex) {
  constexpr int digits = 6;
  hex = hex.substr(0, digits);
  unsigned rgb = 0;
  // Only the first six characters count, so "FF8000FF" reads as 255, 128, 0. "FF80" stops after
  // four and "#FF8000" at once, and both throw.
  if (std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16).ptr - hex.data() != digits) {
    throw std::invalid_argument("not a colour: " + std::string(hex));
  }
  return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)};
}

Vec3 Utils::GetWorldPositionOnPlane(Vec2 screenPosition, float z) {
  const Camera* camera = Camera::main();
  return camera->screenToWorld(screenPosition, z - camera->position().z);
}

int Utils::getRandom(int len) { return Random::integer(0, len); }

bool Utils::checkInternetConnection(const std::string& address) { return Reachability::answers(address); }

bool Utils::equalIgnoringCase(std::string_view a, std::string_view b) {
  // Taken as unsigned, because std::tolower is undefined for negative values other than EOF.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

RINGLAND_COMPONENT(FrameRate);
RINGLAND_COMPONENT(DontDestroyObject);
RINGLAND_COMPONENT(Navigator);
RINGLAND_COMPONENT(DeviceObserver);

void FrameRate::onFirstFrame() { App::targetFrameRate = Clock::stepsPerSecond; }

void DontDestroyObject::onFirstFrame() { Scene::keep(this); }

void Navigator::describe(Fields& fields) { fields("scenes", scenes); }

void Navigator::NavigateTo(int level) const {
  // A place outside the list is ignored and the present scene stays.
  if (level >= 0 && level < std::ssize(scenes)) Scene::load(scenes[level]);
}

}  // namespace ringland
