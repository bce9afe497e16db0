#pragma once

#include "platform/scene/Component.h"

class b2Body;
class b2Joint;

namespace ringland {

/// A rigid body. It moves its object; moving the object teleports it, and mirroring the object mirrors it.
class Body : public Component {
 public:
  enum class Kind { dynamic, kinematic, fixed };

  /// Whether it has the shape of the `Collider` beside it, while that is enabled. Moving bodies collide with fixed
  /// ones only.
  bool solid = false;
  float friction = 1;
  float mass = 1;
  float inertia = 1;  ///< About its centre of mass.
  float gravityScale = 1;
  float drag = 0;  ///< The share of its speed that it loses in a second, roughly.
  float angularDrag = 0;

  void describe(Fields& fields) override;
  void onEnable() override;
  void onDisable() override;
  void onMoved() override { moved_ = true; }

  Kind kind() const { return kind_; }
  void setKind(Kind kind);
  /// Freezing also stops it turning.
  void setFreezeRotation(bool frozen);
  /// From its origin, along its own axes but never mirrored.
  void setCenterOfMass(Vec2 center);

  // A body that is not running stands still and ignores these.
  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  void setAngularVelocity(float degreesPerSecond);
  void applyImpulse(Vec2 impulse);

 private:
  friend class Simulation;
  void applyMass();

  Kind kind_ = Kind::dynamic;
  bool freezeRotation_ = false;
  Vec2 centerOfMass_{0};
  b2Body* body_ = nullptr;
  // The object's pose when the two last agreed.
  Vec2 position_{0};
  Vec2 xAxis_{1, 0};
  bool mirrored_ = false;
  bool moved_ = true;
};

/// Holds the `Body` beside it to something else.
class Joint : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

 protected:
  b2Joint* joint_ = nullptr;

 private:
  friend class Simulation;
  /// Null while a body that it needs is not running.
  virtual b2Joint* connect(Body& body) const = 0;
};

/// Lets its body swing about a point that is fixed in the world, and that goes along when the object is moved.
class HingeJoint : public Joint {
 public:
  Vec2 anchor{0};  ///< Local to its object.

  void describe(Fields& fields) override;

 private:
  b2Joint* connect(Body& body) const override;
};

/// Makes its body a sprung and driven wheel of `chassis`, resting where it is when created.
class WheelJoint : public Joint {
 public:
  Ref<Body> chassis;
  float stiffness = 1000;  ///< Force for each unit that the spring is pressed.
  float damping = 50;
  float travel = 0.25F;  ///< How far the wheel can leave its rest, either way.
  float maxTorque = 100;

  void describe(Fields& fields) override;
  void onCreate() override;

  /// Degrees a second; positive turns anticlockwise, which drives to the left.
  float motorSpeed() const { return motorSpeed_; }
  void setMotorSpeed(float degreesPerSecond);
  void useMotor(bool on);

 private:
  b2Joint* connect(Body& body) const override;
  void applyMotor();

  Vec2 rest_{0};
  float motorSpeed_ = 0;
  bool motorOn_ = false;
};

}  // namespace ringland
