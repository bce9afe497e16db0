/*
 * Emits, moves, ends and draws particles. `play` puts a system on the `busy` roster, and `stepAll`
 * steps it until it has stopped and its last particle is gone. A step emits, then moves, then
 * looks for contacts; the order matters, because a contact is sought along the path that the
 * particle has just flown. Positions and velocities are relative to `space()`, which `bounds` and
 * `draw` apply to get to the world.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/Subsystems.h"
#include "platform/physics/Collider.h"
#include "platform/render/Painter.h"
#include "platform/render/Poses.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Roster.h"
#include "platform/system/Random.h"
#include "platform/time/Clock.h"

namespace ringland {
namespace {

constexpr std::size_t mostParticles = 600;

Roster<ParticleSystem> busy;

Vec2 heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

Vec2 withinUnitDisc() {
  // The root spreads the points evenly over the area: half the radius holds a quarter of the disc,
  // and a pick of 0.25 gives a distance of 0.5. Without it they would crowd in the middle.
  const float distance = std::sqrt(Random::range(0, 1));
  return heading(Random::range(0, 360)) * distance;
}

template <class T>
T pickOne(const std::vector<T>& choices, T fallback) {
  return choices.empty() ? fallback : choices[Random::integer(0, static_cast<int>(choices.size()))];
}

float factorAt(const Curve& curve, float life) { return curve.keys.empty() ? 1 : curve(life); }

}  // namespace

// The ends may come in either order.
float Range::pick() const { return min == max ? min : Random::range(std::min(min, max), std::max(min, max)); }

void decode(const Value& value, Range& out) {
  Vec2 ends;
  decode(value, ends);
  out = {ends.x, ends.y};
}

RINGLAND_COMPONENT(ParticleSystem);

void ParticleSystem::describe(Fields& fields) {
  Renderer::describe(fields);
  fields("sprite", sprites)("sprites", sprites)("colors", colors);
  fields("duration", duration)("loop", loop)("playOnStart", playOnStart)("rate", rate)("burst", burst);
  fields("radius", radius)("box", box)("lifetime", lifetime);
  fields("speed", speed)("direction", direction)("spread", spread)("gravity", gravity)("drag", drag);
  fields("size", size)("angle", angle)("spin", spin)("alongMotion", alongMotion);
  fields("sizeOverLife", sizeOverLife)("alphaOverLife", alphaOverLife)("local", local)("contacts", contacts);
}

void ParticleSystem::onEnable() {
  Renderer::onEnable();
  if (playOnStart) play();
}

void ParticleSystem::onDisable() {
  stop();
  clear();
}

void ParticleSystem::play() {
  if (playing_ || !object()->active() || !enabled()) return;
  playing_ = true;
  // Exactly 0 marks the start of a round, when `emitDue` adds the burst.
  time_ = 0;
  // The first of a stream comes at once.
  owed_ = rate > 0 ? 1 : 0;
  busy.add(this);
}

void ParticleSystem::stepAll() {
  busy.step([](ParticleSystem& system) {
    if (!system.destroyed()) system.step();
    return system.playing_ || !system.particles_.empty();
  });
}

void stepParticles() {
  ParticleSystem::stepAll();
  TrailRenderer::stepAll();
}

void ParticleSystem::step() {
  if (playing_) emitDue();
  moveParticles();
  if (!contacts.empty()) reportContacts();
}

void ParticleSystem::emitDue() {
  if (time_ == 0) owed_ += std::round(burst.pick());
  owed_ += rate * Clock::deltaTime;
  // The fraction left over waits for the next step. At a rate of 30 and steps of 0.02 s, 0.6 is
  // added each time: the opening 1 becomes 1.6 and emits one, then 0.6 becomes 1.2 and emits
  // another. A full system still pays off what it owes, so no backlog bursts out later.
  for (; owed_ >= 1; --owed_) {
    if (particles_.size() < mostParticles) emit();
  }
  time_ += Clock::deltaTime;
  if (time_ < duration.count()) return;
  // Back to exactly 0, dropping what ran over, or the next round would miss its burst.
  time_ = 0;
  playing_ = loop;
}

void ParticleSystem::emit() {
  Vec2 place = withinUnitDisc() * radius;
  place += box * Vec2{Random::range(-0.5F, 0.5F), Random::range(-0.5F, 0.5F)};
  Vec2 way = heading(direction + spread * Random::range(-0.5F, 0.5F));
  // Particles that are not local take the object's pose once, at birth. The direction goes through
  // the axes without the origin and is brought back to length 1, so the object's scale does not
  // change the speed; the lower limit avoids dividing by 0 on an object scaled to nothing.
  if (!local) {
    const Pose& pose = object()->pose();
    place = pose.apply(place);
    way = pose.xAxis * way.x + pose.yAxis * way.y;
    way /= std::max(glm::length(way), 1e-6F);
  }
  const auto* sprite = pickOne<const Sprite*>(sprites, nullptr);
  particles_.push_back({place, way * speed.pick(), 0, lifetime.pick(), size.pick(), angle.pick(), spin.pick(),
                        color * pickOne(colors, Color{}), sprite ? sprite : &Sprite::dot()});
}

void ParticleSystem::moveParticles() {
  if (particles_.empty()) return;
  const Pose pose = space();
  // Gravity pulls down in the world, so the change in speed is brought into the particles' space.
  // Adding the origin first cancels the one that `unapply` takes off, which leaves a bare
  // direction.
  const Vec2 fall = pose.unapply(pose.origin + Vec3(0, -gravity * Clock::deltaTime, 0));
  // A drag of 2 over 0.02 s keeps 0.96 of the speed. The limit makes a huge drag stop particles
  // instead of turning them round.
  const float speedKept = std::max(1 - drag * Clock::deltaTime, 0.F);
  for (Particle& particle : particles_) {
    particle.velocity = (particle.velocity + fall) * speedKept;
    particle.position += particle.velocity * Clock::deltaTime;
    particle.angle += particle.spin * Clock::deltaTime;
    particle.age += Clock::deltaTime;
  }
  // Those that stay have an age below their lifetime, so the curves can be read at age / lifetime
  // without dividing by 0.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

Collider* ParticleSystem::colliderHitBy(const Particle& particle, LayerMask layers) const {
  const Pose pose = space();
  // Goes back over the last move, so that a fast particle does not skip a thin collider between
  // two steps.
  const Vec2 from = pose.apply(particle.position - particle.velocity * Clock::deltaTime);
  const Vec2 way = pose.apply(particle.position) - from;
  const float length = glm::length(way);
  const auto carriesThis = [this](const Object* other) {
    return other && (other == object() || object()->isBelow(other));
  };
  for (const Hit& hit : Physics::raycast(from, length > 0 ? way / length : way, length, layers)) {
    if (!carriesThis(hit.object()) && !carriesThis(hit.collider->reportTo)) return hit.collider;
  }
  return nullptr;
}

void ParticleSystem::reportContacts() {
  LayerMask layers = 0;
  for (const std::string& layer : contacts) layers |= layerMask(layer);
  // Those that are told may stop or clear this system, so they are told afterwards.
  std::vector<Collider*> struck;
  std::erase_if(particles_, [&](const Particle& particle) {
    Collider* collider = colliderHitBy(particle, layers);
    if (collider) struck.push_back(collider);
    return collider != nullptr;
  });
  for (Collider* collider : struck) {
    // A listener told earlier may have switched off or destroyed this collider. One struck by two
    // particles is told twice.
    if (collider->running() && !collider->destroyed()) collider->reportParticle(*object());
  }
}

/// What the particles' positions are relative to.
Pose ParticleSystem::space() const { return local ? object()->pose() : Pose{}; }

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return nowhere;
  Bounds all = nowhere;
  for (const Particle& particle : particles_) {
    const Bounds& picture = particle.sprite->bounds;
    // The distance to the farthest corner, so the square holds the picture at any angle. A picture
    // from (-3, -1) to (1, 4) reaches 5 and gets a square 10 wide at size 1.
    const float reach = glm::length(glm::max(-picture.min, picture.max)) * sizeOf(particle);
    all = merged(all, Bounds::around(particle.position, Vec2(2 * std::abs(reach))));
  }
  return space().apply(all);
}

float ParticleSystem::sizeOf(const Particle& particle) const {
  return particle.size * factorAt(sizeOverLife, particle.age / particle.lifetime);
}

void ParticleSystem::draw(Painter& painter) const {
  const Pose pose = space();
  for (const Particle& particle : particles_) {
    // Measured from straight up, where a sprite's top points: flying up gives 0, flying right
    // gives -90.
    const float turn = alongMotion ? glm::degrees(std::atan2(-particle.velocity.x, particle.velocity.y)) : 0;
    const Pose own = poseOf(particle.position, particle.angle + turn, Vec2(sizeOf(particle)));
    const float alpha = particle.color.a * factorAt(alphaOverLife, particle.age / particle.lifetime);
    painter.sprite(*particle.sprite, pose * own, particle.color.withAlpha(alpha));
  }
}

}  // namespace ringland
