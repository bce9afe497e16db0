#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace ringland {

/// Each use picks a number between the two. In content: one number or `[min, max]`.
struct Range {
  float min = 0, max = 0;

  float pick() const;
};

void decode(const Value& value, Range& out);

/// Throws little pictures about. `color` is the start colour: particles keep the one they were born with.
/// Set the fields at any time. A system with no particles that is not playing costs nothing.
class ParticleSystem final : public Renderer {
 public:
  /// `sprite`: one name, or a list of which each particle takes one. With none it is a round dot, one unit across.
  std::vector<const Sprite*> sprites;
  /// Each particle takes one of these, times `color`.
  std::vector<Color> colors;

  /// It emits for this long, and with `loop` starts again.
  Seconds duration{1};
  bool loop = false;
  /// Plays whenever its object becomes active.
  bool playOnStart = false;
  /// Particles a second, and particles at once at the start of each round.
  float rate = 0;
  Range burst;

  /// They are born within this distance of the origin, plus anywhere in a `box` of that width and height about it.
  float radius = 0;
  Vec2 box{0};
  /// In seconds.
  Range lifetime{1, 1};
  /// They leave at `direction` (0 is right, 90 up; it turns and mirrors with the object) within a fan `spread` wide.
  Range speed;
  float direction = 90;
  float spread = 0;
  /// Units a second squared, downwards in the world; below 0 they rise.
  float gravity = 0;
  /// The share of its speed that a particle loses in a second, roughly.
  float drag = 0;
  /// A factor on the sprite's size.
  Range size{1, 1};
  /// Degrees at birth, and degrees a second.
  Range angle;
  Range spin;
  /// Turns the sprite's top to where the particle flies.
  bool alongMotion = false;
  /// Factors over the life, from time 0 to 1. Without keys they are 1.
  Curve sizeOverLife;
  Curve alphaOverLife;
  /// Whether the particles move, turn and scale with the object after their birth.
  bool local = false;
  /// Collision layers. A particle ends at the first collider on one of them, which gets `onParticleContact`.
  /// Colliders that are on, or report to, this object or one above it are passed through.
  std::vector<std::string> contacts;

  void describe(Fields& fields) override;
  void onEnable() override;
  void onDisable() override;
  Bounds bounds() const override;
  void draw(Painter& painter) const override;

  /// Nothing happens while it is playing, or on an inactive object.
  void play();
  /// The particles live on.
  void stop() { playing_ = false; }
  void clear() { particles_.clear(); }
  /// Whether it is emitting.
  bool isPlaying() const { return playing_; }
  std::size_t particleCount() const { return particles_.size(); }
  static void stepAll();

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size, angle, spin;
    Color color;
    const Sprite* sprite;
  };

  void step();
  void emitDue();
  void emit();
  void moveParticles();
  void reportContacts();
  Collider* colliderHitBy(const Particle& particle, LayerMask layers) const;
  float sizeOf(const Particle& particle) const;
  Pose space() const;

  std::vector<Particle> particles_;
  float time_ = 0;
  float owed_ = 0;
  bool playing_ = false;
};

/// For optional systems: none is ignored.
inline void play(ParticleSystem* system) {
  if (system) system->play();
}
inline void stop(ParticleSystem* system) {
  if (system) system->stop();
}

}  // namespace ringland
