#pragma once

#include <functional>

#include "platform/scene/Component.h"

namespace ringland {

// clang-format off
enum class Ease {
  linear,
  inSine, outSine, inOutSine, inQuad, outQuad, inOutQuad, inCubic, outCubic, inOutCubic, inQuart, outQuart,
  inCirc, outCirc, inBack, outBack, inOutBack, outBounce, outElastic, spring,
  /// Swings about the start value and ends on it. The tween's target is the amplitude, not a place.
  shake
};
// clang-format on

/// The eased share for a share of the time, from 0 to 1.
float eased(Ease ease, float share);

struct TweenState;

/// A running tween or delayed call, for setting it up. It may be kept: once the tween has ended, all calls do nothing.
class Tween {
 public:
  Tween() = default;

  Tween ease(Ease ease) const;
  Tween ease(const Curve& curve) const;
  /// The start value is taken after the delay.
  Tween delay(Seconds delay) const;
  /// Runs it `times` times, each from the start value; without a number, for ever.
  Tween loop(int times = -1) const;
  /// There and back `times` times; without a number, for ever.
  Tween pingPong(int times = -1) const;
  /// After every step.
  Tween onUpdate(std::function<void()> call) const;
  /// After the last step; not when it is cancelled.
  Tween then(std::function<void()> call) const;

  /// Gives a tween of one number another target.
  void retarget(float to) const;
  void cancel() const;
  bool running() const;

 private:
  friend class Timers;
  explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  std::weak_ptr<TweenState> state_;
};

/// Starts tweens on one object: `tween(lid).moveLocalY(1, 0.2s).ease(Ease::outBack).then([this] { Settle(); })`.
/// They keep running while it is inactive and die with it. With no object nothing starts.
class Tweener {
 public:
  explicit Tweener(Object* object) : object_(object) {}

  Tween move(Vec3 to, Seconds time) const;
  Tween moveX(float to, Seconds time) const;
  Tween moveY(float to, Seconds time) const;
  Tween moveLocal(Vec3 to, Seconds time) const;
  Tween moveLocalX(float to, Seconds time) const;
  Tween moveLocalY(float to, Seconds time) const;
  Tween moveLocalZ(float to, Seconds time) const;
  /// Along cubic Bézier segments in the world, four points each (start, two controls, end).
  Tween moveAlong(std::vector<Vec3> points, Seconds time, bool turnAlongPath = false) const;
  Tween scale(Vec2 to, Seconds time) const;
  Tween scaleX(float to, Seconds time) const;
  Tween scaleY(float to, Seconds time) const;
  /// To an angle in the world, the short way.
  Tween rotateTo(float degrees, Seconds time) const;
  Tween rotateLocalTo(float degrees, Seconds time) const;
  /// By an angle, however large.
  Tween rotateBy(float degrees, Seconds time) const;
  /// These two reach every sprite on and below the object.
  Tween color(Color to, Seconds time) const;
  Tween alpha(float to, Seconds time) const;
  Tween value(float from, float to, Seconds time, std::function<void(float)> apply) const;
  Tween value(Vec3 from, Vec3 to, Seconds time, std::function<void(Vec3)> apply) const;

 private:
  Object* object_;
};

inline Tweener tween(Target object) { return Tweener(object); }

/// A delayed call bound to an object: it is cancelled with that object's tweens.
Tween after(Seconds delay, Target object, std::function<void()> call);
/// A delayed call that no cancelling of tweens touches. It is skipped when `subject` is gone by then.
Tween afterUnbound(Seconds delay, Target subject, std::function<void()> call);
/// The same for a call that needs no object; it outlives scene loads. Capture handles only.
Tween afterUnbound(Seconds delay, std::function<void()> call);

/// Cancels the tweens and delayed calls of this object, not those of its children.
void cancelTweens(Target object);
bool isTweening(Target object);

}  // namespace ringland
