#pragma once

#include "platform/scene/Component.h"

class b2Body;
class b2Joint;

namespace ringland {

/// A rigid body with the shape of the `Collider` beside it. It moves its object; moving the object teleports it.
class Body : public Component {
 public:
  enum class Kind { dynamic, kinematic, fixed };

  void describe(Fields& fields) override;

  Kind kind() const;
  void setKind(Kind kind);
  void setFreezeRotation(bool frozen);
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  void setAngularVelocity(float degreesPerSecond);
  void applyImpulse(Vec2 impulse);
};

}  // namespace ringland
