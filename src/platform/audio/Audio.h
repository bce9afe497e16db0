#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"

namespace ringland {

/// Where the audio sources sound, for as long as this lives. Without one the game runs the same, in silence.
class Audio {
 public:
  enum class Output { speakers, loopback };

  /// With no sound device it logs one line.
  explicit Audio(Output output = Output::speakers);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void setMuted(bool muted);
  /// The next stretch of the loopback's mix: mono, at the clips' rate.
  std::vector<float> render(Seconds time);

  /// The names of the clips started since the last call.
  static std::vector<std::string> takeStarted();
  static void step();
};

}  // namespace ringland
