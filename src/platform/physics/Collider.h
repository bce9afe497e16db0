#pragma once

#include "platform/scene/Component.h"

namespace ringland {

/// An area that queries find and that reports overlaps. It follows its object's transform. Its shape is the first that
/// is set of `points`, `radius` and `box`.
class Collider : public Component {
 public:
  Bounds box;        ///< In content: `[left, bottom, right, top]`.
  float radius = 0;  ///< A circle about `center`.
  Vec2 center{0};
  std::vector<Vec2> points;  ///< A convex polygon of up to eight corners.
  /// Trigger and particle contacts go to this object's components as well as to those beside the collider.
  Ref<Object> reportTo;

  void describe(Fields& fields) override;
  void onEnable() override;
  void onDisable() override;
  void onMoved() override;

  /// The upright rectangle around it, in the world.
  Bounds bounds() const;
  bool contains(Vec2 point) const;
  /// Call this after changing the shape.
  void reshaped() { onMoved(); }
  /// Gives `onParticleContact` to those it reports to.
  void reportParticle(Object& emitter);

 private:
  friend class Physics;
  friend class ColliderIndex;
  int proxy_ = -1;
  int watcherProxy_ = -1;
  int overlaps_ = 0;
  bool stale_ = false;
  bool moved_ = false;
};

struct Hit {
  Collider* collider;
  float distance;

  Object* object() const { return collider->object(); }
  template <class T>
  T* get() const {
    return collider->get<T>();
  }
};

/// Queries see transforms as they are now. Hits come by distance; of equals, the collider made first comes first.
class Physics {
 public:
  static constexpr float unlimited = 1000;
  static constexpr Vec2 down{0, -1};

  /// A ray that starts inside a collider hits it at distance 0. With no direction it is a point query.
  static std::vector<Hit> raycast(Vec2 origin, Vec2 direction, float length = unlimited, LayerMask layers = allLayers);
  static std::vector<Hit> at(Vec2 point, LayerMask layers = allLayers);
};

}  // namespace ringland
