#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Sprite.h"

namespace ringland {

/// What a track can change of a bone or an object.
struct Posture {
  Vec2 position{0};
  float angle = 0;
  Vec2 scale{1};
  Color color;
  const Sprite* sprite = nullptr;
  bool active = true;
};

Color mix(const Color& from, const Color& to, float share);

/// Keyed tracks and events, for `Animator` and `Rig`. Their field `animations` is a map of these:
///
///     walk:
///       length: 1.2                            # seconds; else the time of the last key
///       loop: true
///       events: [[0.3, step], [0.9, step]]
///       tracks:
///         leg: {angle: [0, 20, 0, -20, 0]}     # values alone are spread evenly over the length
///         body: {y: [[0, 0], [0.3, 0.1], [1.2, 0]], ease: linear}
///
/// `x`, `y` and `angle` are added to the resting posture; `scale`, `scaleX`, `scaleY`, `alpha` and `color` multiply
/// it; `sprite` and `active` replace it. `ease` is `smooth` (the default), `linear` or `step`.
struct Animation {
  struct Track {
    enum class Ease { smooth, linear, step };
    template <class T>
    using Keys = std::vector<std::pair<float, T>>;

    std::string target;
    Ease ease = Ease::smooth;
    Curve x, y, angle, scaleX, scaleY, alpha;
    Keys<Color> color;
    Keys<const Sprite*> sprite;
    Keys<bool> active;

    /// Writes the keyed channels of `posture`, and no others.
    void apply(float time, const Posture& rest, Posture& posture) const;
    /// Puts the keyed channels back.
    void revert(const Posture& rest, Posture& posture) const;
  };

  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  Track::Keys<std::string> events;
};

/// Shared by all copies of a template.
struct Animations {
  std::shared_ptr<const std::vector<Animation>> list;

  const Animation* find(std::string_view name) const;
};

void decode(const Value& value, Animations& out);

/// Where in which animation something is.
struct Playhead {
  const Animation* animation = nullptr;
  float time = 0;
  bool loop = false;
  bool ended = true;

  /// At the start of the animation of that name. An unknown name is noted as missing, and gives nothing.
  static std::optional<Playhead> start(const Animations& animations, std::string_view name);
  std::string_view name() const { return animation ? std::string_view(animation->name) : ""; }
  /// Moves on by a frame; gives the names of the events passed.
  std::vector<std::string> advance();
};

}  // namespace ringland
