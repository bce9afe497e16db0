/*
 * Keeps the cameras that are switched on in a list and turns world points into pixels and back.
 * Both conversions go through viewAt(), so at one depth each undoes the other.
 */
#include "platform/render/Camera.h"

#include "platform/input/Input.h"
#include "platform/scene/Fields.h"

namespace ringland {
namespace {

std::vector<Ref<Camera>> cameras;

}  // namespace

RINGLAND_COMPONENT(Camera);

void Camera::describe(Fields& fields) {
  fields("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("background", background);
  fields("orthographic", orthographic)("orthographicSize", orthographicSize);
}

void Camera::onEnable() { cameras.emplace_back(this); }

void Camera::onDisable() {
  // References that have become null are cleared out on the way.
  std::erase_if(cameras, [this](const Ref<Camera>& camera) { return !camera || camera.get() == this; });
}

Camera* Camera::main() { return cameras.empty() ? nullptr : cameras.back().get(); }

float Camera::aspect() { return Input::screenSize().x / Input::screenSize().y; }

Bounds Camera::viewAt(float z) const {
  const Vec3 eye = position();
  // In perspective, 13.3 units ahead at 60 degrees gives 13.3 * tan(30°) = 7.68, half of the
  // height seen.
  const float halfHeight = orthographic ? orthographicSize : (z - eye.z) * std::tan(glm::radians(fieldOfView / 2));
  return Bounds::around(eye, Vec2(aspect(), 1) * (2 * halfHeight));
}

Vec2 Camera::worldToScreen(Vec3 point) const {
  const Bounds view = viewAt(point.z);
  return (Vec2(point) - view.min) / view.size() * Input::screenSize();
}

Vec3 Camera::screenToWorld(Vec2 pixel, float distance) const {
  // The distance counts along z, not along the line from the eye to the point.
  const float z = position().z + distance;
  const Bounds view = viewAt(z);
  return {view.min + pixel / Input::screenSize() * view.size(), z};
}

}  // namespace ringland
