#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/scene/Ref.h"

namespace ringland {

class Component;
struct ComponentType;
struct NameEntry;
template <class T>
const ComponentType& componentType();
/// As `dynamic_cast<T*>`, but quick for a class of component that it has met before.
template <class T>
T* componentCast(Component* component);

/// A set of collision layers, one bit each.
using LayerMask = std::uint32_t;
inline constexpr LayerMask allLayers = ~LayerMask{0};
/// The bit of a named collision layer. Objects start on "Default".
LayerMask layerMask(std::string_view name);

/// A node of the scene: a name, a transform, components and children. Made and destroyed through `Scene.h`.
class Object final : public Entity {
 public:
  const std::string& name() const;
  void setName(std::string_view name);
  LayerMask layer() const { return layer_; }
  void setLayer(std::string_view name) { layer_ = layerMask(name); }

  /// Its own flag.
  bool activeSelf() const { return activeSelf_; }
  /// Whether it is in the scene, with its own flag and those of all its ancestors set.
  bool active() const { return active_; }
  void setActive(bool active);
  /// True from `destroy` until it is removed at the end of the frame.
  bool destroyed() const { return destroyed_; }

  Object* parent() const { return parent_; }
  /// Valid until a child comes or goes: copy it to re-parent on the way. Destroying on the way is safe.
  std::span<Object* const> children() const { return children_; }
  /// The first direct child of that name, active or not; "A/B" goes on below it.
  Object* child(std::string_view path) const;
  /// Makes it the last child of `parent`, or a root. It keeps its place, angle and size in the world.
  void setParent(Object* parent);
  bool isBelow(const Object* ancestor) const;

  Vec3 localPosition() const { return localPosition_; }
  float localAngle() const { return localAngle_; }
  Vec2 localScale() const { return localScale_; }
  void setLocalPosition(Vec3 position);
  void setLocalX(float x) { setLocalPosition({x, localPosition_.y, localPosition_.z}); }
  void setLocalY(float y) { setLocalPosition({localPosition_.x, y, localPosition_.z}); }
  void setLocalZ(float z) { setLocalPosition({localPosition_.x, localPosition_.y, z}); }
  void setLocalAngle(float degrees);
  /// A negative factor mirrors.
  void setLocalScale(Vec2 scale);
  void setLocalScaleX(float x) { setLocalScale({x, localScale_.y}); }
  void setLocalScaleY(float y) { setLocalScale({localScale_.x, y}); }

  const Pose& pose() const {
    if (poseStale_) refreshPose();
    return pose_;
  }
  Vec3 position() const { return pose().origin; }
  /// In the world. Below a mirrored parent a local angle counts the other way.
  float angle() const;
  /// The product of the scales from the root down.
  Vec2 scale() const;
  void setPosition(Vec3 position);
  void setX(float x) { setPosition({x, position().y, position().z}); }
  void setY(float y) { setPosition({position().x, y, position().z}); }
  void setAngle(float degrees);

  std::span<Component* const> components() const { return components_; }
  /// Its first component that is a T, or null.
  template <class T>
  T* get() const {
    for (Component* component : components_) {
      if (T* found = componentCast<T>(component)) return found;
    }
    return nullptr;
  }
  /// The nearest T on it or an ancestor.
  template <class T>
  T* getAbove() const {
    T* found = get<T>();
    return found || !parent_ ? found : parent_->getAbove<T>();
  }
  /// Every T on it and below it, active or not, each object before its children.
  template <class T>
  std::vector<T*> allBelow() {
    std::vector<T*> found;
    visit([&found](Object& object) {
      if (T* component = object.get<T>()) found.push_back(component);
    });
    return found;
  }
  /// Calls `visitor(Object&)` for it and all below it, each object before its children.
  template <class Visitor>
  void visit(Visitor&& visitor) {
    visitor(*this);
    // By index, because a visitor may add children.
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(visitor);
  }
  /// Adds a component. On an active object its creation hook runs before this returns.
  template <class T>
  T* add() {
    return static_cast<T*>(add(componentType<T>()));
  }
  Component* add(const ComponentType& type);

 private:
  friend class SceneGraph;
  friend class Timers;
  Object() = default;
  ~Object() = default;
  void refreshPose() const;
  void markMoved();

  mutable Pose pose_;
  Vec3 localPosition_{0};
  Vec2 localScale_{1};
  float localAngle_ = 0;
  mutable bool poseStale_ = true;
  bool activeSelf_ = true;
  bool active_ = false;
  bool inScene_ = false;
  bool destroyed_ = false;
  bool keptAcrossScenes_ = false;
  LayerMask layer_ = 1;
  std::uint32_t tweenEpoch_ = 0;  // Tweens started in an earlier epoch are cancelled.
  NameEntry* name_ = nullptr;
  Object* previousNamesake_ = nullptr;
  Object* nextNamesake_ = nullptr;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<Component*> components_;
};

}  // namespace ringland
