#pragma once

#include "platform/time/Routine.h"
#include "platform/time/Tween.h"

namespace ringland {

/// Runs the tweens, delayed calls and routines. For the engine.
class Timers {
 public:
  static Tween start(TweenState state);
  static void cancel(Object& object) { ++object.tweenEpoch_; }
  static bool isTweening(const Object& object);
  static bool alive(const TweenState& state);
  static void invoke(Component& component, Seconds delay, std::function<void()> call);
  static void startRoutine(Component& component, Routine routine);

  static void step();
  static void clear();

 private:
  static void stepRoutines();
};

}  // namespace ringland
