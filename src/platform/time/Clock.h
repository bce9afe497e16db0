#pragma once

#include "platform/Math.h"

namespace ringland {

/// Game time. It advances in fixed steps, whatever the display does.
class Clock {
 public:
  static constexpr int stepsPerSecond = 60;
  /// The length of every frame, in seconds.
  static constexpr float deltaTime = 1.F / stepsPerSecond;

  static std::int64_t frame() { return frame_; }
  /// Seconds since the app started.
  static double now() { return static_cast<double>(frame_) / stepsPerSecond; }

 private:
  friend class App;
  static inline std::int64_t frame_ = 0;
};

}  // namespace ringland
