#pragma once

#include "platform/App.h"
#include "platform/Engine.h"

namespace ringland {

/// The engine with an empty scene, for tests that need no world. `fixture` is the stem of a file in tests/content/.
class Stage : public App {
 public:
  explicit Stage(const std::string& fixture = "")
      : App({defaultContent(), fixture.empty() ? "" : programFolder() / "fixtures" / (fixture + ".bin")}) {}

  void steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
  }
  void wait(Seconds time) { steps(static_cast<int>(std::lround(time.count() * Clock::stepsPerSecond))); }
};

}  // namespace ringland
