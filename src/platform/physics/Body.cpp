/*
 * Couples the scene's bodies and joints to a Box2D world. Components enter when they are enabled
 * and leave when they are disabled. A step first carries changes of the objects into the solver
 * and connects joints that lack a counterpart, then advances the world, writes the results back to
 * the objects and reports collisions. Each body remembers the pose last exchanged, which tells a
 * move made by the solver from one made elsewhere.
 */
#include "platform/physics/Body.h"

#include <box2d/box2d.h>
#include <utility>

#include "platform/Subsystems.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/time/Clock.h"

namespace ringland {

namespace {

b2Vec2 toBox(Vec2 v) { return {v.x, v.y}; }
Vec2 fromBox(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType toBox(Body::Kind kind) {
  if (kind == Body::Kind::dynamic) return b2_dynamicBody;
  return kind == Body::Kind::kinematic ? b2_kinematicBody : b2_staticBody;
}

/// The solver knows no scale, so points of an object are scaled and mirrored before it gets them.
b2Vec2 scaled(const Object& object, Vec2 local) { return toBox(local * object.scale()); }

// Counts the object itself: 1 for a root, 2 for its child, 0 for null.
int depthOf(const Object* object) { return object ? 1 + depthOf(object->parent()) : 0; }

}  // namespace

/// The solver's world. It exists only while there are bodies or joints, so every run starts alike.
class Simulation : b2ContactListener, b2DestructionListener {
 public:
  static Simulation& get() {
    if (!instance) instance = new Simulation;
    return *instance;
  }
  // Unlike `get`, this creates nothing, so stepping without bodies or joints does not bring a
  // world into being.
  static void stepIfAny() {
    if (instance) instance->step();
  }
  // Null both for no body and for one that is not in the world at the moment.
  static b2Body* of(const Body* body) { return body ? body->body_ : nullptr; }

  b2Body* ground() const { return ground_; }
  b2Joint* create(const b2JointDef& definition) { return world_.CreateJoint(&definition); }

  void add(Body& body) {
    b2BodyDef definition;
    definition.type = toBox(body.kind_);
    definition.fixedRotation = body.freezeRotation_;
    definition.gravityScale = body.gravityScale;
    definition.linearDamping = body.drag;
    definition.angularDamping = body.angularDrag;
    // `ownerOf` relies on this to get from a contact's fixture back to the body.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body_ = world_.CreateBody(&definition);
    body.applyMass();
    // This also fills in the remembered pose, so that `followObject` does not take the starting
    // place for a move. The shape is not made here but in `followObject`.
    teleport(body);
    bodies_.push_back(&body);
  }
  void remove(Body& body) {
    // The solver destroys the joints attached to a body along with it and calls `SayGoodbye` for
    // each, which clears our pointer. A joint that is still enabled is then tried again at the
    // next step.
    world_.DestroyBody(std::exchange(body.body_, nullptr));
    std::erase(bodies_, &body);
    endIfEmpty();
  }
  void add(Joint& joint) { joints_.push_back(&joint); }
  void remove(Joint& joint) {
    disconnect(joint);
    std::erase(joints_, &joint);
    endIfEmpty();
  }

 private:
  static constexpr float gravity = 9.81F;
  static constexpr int velocityIterations = 8;
  static constexpr int positionIterations = 3;

  Simulation() {
    world_.SetContactListener(this);
    world_.SetDestructionListener(this);
    // A default definition is a static body. It has no shape and serves as the fixed end of
    // hinges.
    const b2BodyDef definition;
    ground_ = world_.CreateBody(&definition);
  }
  // This may delete the simulation it is called on, so callers must do it last and touch no member
  // afterwards.
  void endIfEmpty() {
    if (bodies_.empty() && joints_.empty()) delete std::exchange(instance, nullptr);
  }

  void step() {
    // The `moved_` flag stands first in the condition so that it is cleared for each body,
    // whatever its kind.
    for (Body* body : bodies_) {
      // Most are parked, and touch nothing.
      if (std::exchange(body->moved_, false) || body->kind_ != Body::Kind::kinematic) followObject(*body);
    }
    // This comes after the bodies have followed their objects, so joints released there are made
    // again in the same step, from the new poses.
    for (Joint* joint : joints_) connect(*joint);
    // While all sleep the solver would only walk its lists: it moves nothing, and new contacts wait for a waking.
    if (std::ranges::none_of(bodies_, [](const Body* body) { return body->body_->IsAwake(); })) return;
    world_.Step(Clock::deltaTime, velocityIterations, positionIterations);
    // Objects are placed before collisions are reported, so callbacks see the new positions. The
    // list is taken out of the simulation first, because a callback may delete it; nothing may
    // follow the report here.
    moveObjects();
    report(std::exchange(collisions_, {}));
  }

  void followObject(Body& body) {
    const Object& object = *body.object();
    const bool mirrored = object.pose().mirrored() != body.mirrored_;
    // Exact comparison works because `moveObjects` remembers the pose as read back from the
    // object, so rounding on the way does not look like a move.
    if (mirrored || Vec2(object.position()) != body.position_ || object.pose().xAxis != body.xAxis_) {
      teleport(body);
      releaseJoints(body, mirrored);
    }
    if (!body.solid) return;
    const Collider* collider = body.get<Collider>();
    const bool shaped = collider && collider->running();
    // A body has one fixture at most, so the head of the list is all there is.
    b2Fixture* fixture = body.body_->GetFixtureList();
    // Nothing to do when a shape is wanted and present, or neither. A mirrored body is rebuilt
    // even so, because its corners were scaled for the other side.
    if (shaped == (fixture != nullptr) && !mirrored) return;
    if (fixture) body.body_->DestroyFixture(fixture);
    if (shaped) addShape(body, *collider);
    body.applyMass();
  }

  static void teleport(Body& body) {
    // Must come first, as the next line uses the remembered position. `SetTransform` does not wake
    // a sleeping body, so that is done separately.
    remember(body);
    body.body_->SetTransform(toBox(body.position_), glm::radians(body.object()->angle()));
    body.body_->SetAwake(true);
  }
  static void remember(Body& body) {
    body.position_ = body.position();
    body.xAxis_ = body.object()->pose().xAxis;
    body.mirrored_ = body.object()->pose().mirrored();
  }

  static void addShape(Body& body, const Collider& collider) {
    const Object& object = *body.object();
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef definition;
    // Points take precedence over a radius, and a radius over the box. The scale is negative in a
    // mirrored object, hence the absolute value for the radius.
    if (collider.points.empty() && collider.radius > 0) {
      circle.m_p = scaled(object, collider.center);
      circle.m_radius = collider.radius * std::abs(object.scale().x);
      definition.shape = &circle;
    } else {
      const auto [min, max] = collider.box;
      const std::vector<Vec2> box{min, {max.x, min.y}, max, {min.x, max.y}};
      std::vector<b2Vec2> corners;
      for (const Vec2 point : collider.points.empty() ? box : collider.points) corners.push_back(scaled(object, point));
      // `Set` builds the convex hull of the corners, so their order does not matter, even after
      // mirroring, and a hollow in the outline is filled.
      polygon.Set(corners.data(), static_cast<int>(corners.size()));
      definition.shape = &polygon;
    }
    definition.friction = body.friction;
    // Shapes that share a negative group never collide, so moving bodies pass through each other.
    // Group 0 leaves the decision to the default filter, which lets them hit fixed bodies.
    definition.filter.groupIndex = body.kind_ == Body::Kind::fixed ? 0 : -1;
    body.body_->CreateFixture(&definition);
  }

  /// Joints whose anchors no longer hold are made anew before the step.
  void releaseJoints(const Body& body, bool mirrored) {
    // The edge is part of the joint, so the next one is fetched before the joint is destroyed. A
    // joint to the ground is anchored at a point in the world and would pull a moved body back.
    // One between two bodies is anchored on both and holds, unless mirroring puts its anchor on
    // the other side.
    for (b2JointEdge* edge = body.body_->GetJointList(); edge;) {
      const b2JointEdge* current = std::exchange(edge, edge->next);
      if (mirrored || current->other == ground_) disconnect(ownerOf(current->joint));
    }
  }
  static void connect(Joint& joint) {
    if (joint.joint_) return;
    Body* body = joint.get<Body>();
    // Null when the object has no body in the world, or when the joint's own `connect` declines.
    // The joint then stays in the list and is tried again at later steps.
    if (of(body)) joint.joint_ = joint.connect(*body);
    if (joint.joint_) joint.joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(&joint);
  }
  void disconnect(Joint& joint) {
    // The solver calls `SayGoodbye` only for joints that go with a body, so the pointer is cleared
    // here.
    if (joint.joint_) world_.DestroyJoint(std::exchange(joint.joint_, nullptr));
  }

  void moveObjects() {
    std::vector<Body*> moved;
    for (Body* body : bodies_) {
      if (body->kind_ == Body::Kind::fixed || !body->body_->IsAwake()) continue;
      // A kinematic body at rest is left out, since the solver has not moved it.
      if (body->kind_ == Body::Kind::dynamic || body->velocity() != Vec2(0)) moved.push_back(body);
    }
    // A wheel is a child of its chassis, so it must be placed after it.
    std::ranges::stable_sort(moved, {}, [](const Body* body) { return depthOf(body->object()); });
    for (Body* body : moved) {
      // The solver has no depth, so the object keeps its own z.
      body->object()->setPosition({fromBox(body->body_->GetPosition()), body->position().z});
      // The solver's angle grows without limit, and the object gets it within half a turn either
      // way: 450 degrees becomes 90, and 270 becomes -90.
      body->object()->setAngle(std::remainder(glm::degrees(body->body_->GetAngle()), 360.F));
      remember(*body);
    }
  }

  using Collision = std::pair<Ref<Body>, Ref<Body>>;
  /// Static, because a callback may end the simulation.
  static void report(const std::vector<Collision>& collisions) {
    // Each pair is checked just before its calls, because callbacks for earlier pairs have run in
    // between.
    for (const auto& [body, other] : collisions) {
      Collider* collider = other ? other->get<Collider>() : nullptr;
      if (!body || !collider) continue;
      const Object* object = body->object();
      // An index and a fresh size at each round, because a callback may change the list of
      // components.
      for (std::size_t i = 0; i < object->components().size(); ++i) {
        if (object->components()[i]->running()) object->components()[i]->onCollision(*collider);
      }
    }
  }

  // The physics library keeps our pointers as integers: these turn back what `add` and `connect` stored.
  static Body* ownerOf(b2Fixture* fixture) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<Body*>(fixture->GetBody()->GetUserData().pointer);
  }
  static Joint& ownerOf(b2Joint* joint) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return *reinterpret_cast<Joint*>(joint->GetUserData().pointer);
  }

  // Runs inside the solver's step, when the world is locked against changes, so the contact is
  // only noted. It is noted once for each side, so that both objects hear of it.
  void BeginContact(b2Contact* contact) override {
    Body* a = ownerOf(contact->GetFixtureA());
    Body* b = ownerOf(contact->GetFixtureB());
    collisions_.emplace_back(a, b);
    collisions_.emplace_back(b, a);
  }
  void SayGoodbye(b2Joint* joint) override { ownerOf(joint).joint_ = nullptr; }
  void SayGoodbye(b2Fixture*) override {}

  static inline Simulation* instance = nullptr;
  b2World world_{{0, -gravity}};
  b2Body* ground_ = nullptr;
  std::vector<Body*> bodies_;
  std::vector<Joint*> joints_;
  std::vector<Collision> collisions_;
};

void stepBodies() { Simulation::stepIfAny(); }

RINGLAND_COMPONENT(Body);

void Body::describe(Fields& fields) {
  fields("kind", kind_)("solid", solid)("friction", friction)("mass", mass)("inertia", inertia);
  fields("centerOfMass", centerOfMass_)("freezeRotation", freezeRotation_);
  fields("gravityScale", gravityScale)("drag", drag)("angularDrag", angularDrag);
}

void Body::onEnable() { Simulation::get().add(*this); }

void Body::onDisable() { Simulation::get().remove(*this); }

void Body::setKind(Kind kind) {
  kind_ = kind;
  if (!body_) return;
  body_->SetType(toBox(kind));
  applyMass();
}

void Body::setFreezeRotation(bool frozen) {
  // The new value is stored even without a solver body, and `add` applies it on enabling.
  if (std::exchange(freezeRotation_, frozen) == frozen || !body_) return;
  body_->SetFixedRotation(frozen);
  applyMass();
}

void Body::setCenterOfMass(Vec2 center) {
  centerOfMass_ = center;
  if (body_) applyMass();
}

// The solver works the mass out from the shapes at every change, so ours is given again each time.
void Body::applyMass() {
  // The solver wants the inertia about the body's origin, while ours is about the centre of mass,
  // so mass times squared distance is added. With mass 2, inertia 1 and centre (3, 4) that is 1 +
  // 2 * 25 = 51.
  const b2MassData data{mass, toBox(centerOfMass_), inertia + mass * glm::dot(centerOfMass_, centerOfMass_)};
  body_->SetMassData(&data);
}

Vec2 Body::velocity() const { return body_ ? fromBox(body_->GetLinearVelocity()) : Vec2(0); }

void Body::setVelocity(Vec2 velocity) {
  if (body_) body_->SetLinearVelocity(toBox(velocity));
}

void Body::setAngularVelocity(float degreesPerSecond) {
  if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Body::applyImpulse(Vec2 impulse) {
  // The flag wakes the body, since a sleeping one would ignore the impulse.
  if (body_) body_->ApplyLinearImpulseToCenter(toBox(impulse), true);
}

void Joint::onEnable() { Simulation::get().add(*this); }

void Joint::onDisable() { Simulation::get().remove(*this); }

RINGLAND_COMPONENT(HingeJoint);

void HingeJoint::describe(Fields& fields) { fields("anchor", anchor); }

b2Joint* HingeJoint::connect(Body& body) const {
  Simulation& simulation = Simulation::get();
  b2RevoluteJointDef definition;
  // `Initialize` takes the anchor in world coordinates and derives the local anchors from where
  // the bodies are now. The step therefore brings bodies to their objects before it connects
  // joints.
  definition.Initialize(simulation.ground(), Simulation::of(&body), toBox(object()->pose().apply(anchor)));
  return simulation.create(definition);
}

RINGLAND_COMPONENT(WheelJoint);

void WheelJoint::describe(Fields& fields) {
  fields("chassis", chassis)("stiffness", stiffness)("damping", damping)("travel", travel)("maxTorque", maxTorque);
}

// The wheel's place in the chassis' own coordinates, taken once. Joints made later use it too,
// however far the wheel has moved on its spring by then.
void WheelJoint::onCreate() { rest_ = chassis->object()->pose().unapply(position()); }

b2Joint* WheelJoint::connect(Body& body) const {
  if (!Simulation::of(chassis)) return nullptr;
  b2WheelJointDef definition;
  definition.bodyA = Simulation::of(chassis);
  definition.bodyB = Simulation::of(&body);
  definition.localAnchorA = scaled(*chassis->object(), rest_);
  // The wheel slides along the chassis' own vertical. With a travel of 0.2 it can go from 0.2
  // below its rest point to 0.2 above.
  definition.localAxisA = {0, 1};
  definition.stiffness = stiffness;
  definition.damping = damping;
  definition.enableLimit = true;
  definition.lowerTranslation = -travel;
  definition.upperTranslation = travel;
  definition.maxMotorTorque = maxTorque;
  // The component keeps the motor's settings, so they hold when set before the joint exists and
  // when it is made anew.
  definition.motorSpeed = glm::radians(motorSpeed_);
  definition.enableMotor = motorOn_;
  return Simulation::get().create(definition);
}

void WheelJoint::setMotorSpeed(float degreesPerSecond) {
  motorSpeed_ = degreesPerSecond;
  applyMotor();
}

void WheelJoint::useMotor(bool on) {
  motorOn_ = on;
  applyMotor();
}

void WheelJoint::applyMotor() {
  // The cast holds because `connect` above makes nothing but wheel joints.
  if (auto* joint = static_cast<b2WheelJoint*>(joint_)) {
    joint->SetMotorSpeed(glm::radians(motorSpeed_));
    joint->EnableMotor(motorOn_);
  }
}

}  // namespace ringland
