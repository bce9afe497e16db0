#pragma once

#include <memory>
#include <vector>

namespace ringland {

struct Clip;

/// The sound device, and the voices that sound on it.
class SoundDevice {
 public:
  /// 0 is none.
  using Voice = unsigned;

  /// None when there is no such device. A loopback device sounds only into `render`.
  static std::unique_ptr<SoundDevice> open(bool loopback);
  ~SoundDevice();

  /// A voice that is set up but not sounding yet, or none when all are taken.
  Voice acquire(const Clip& clip, float fromSecond);
  /// Sets how the voice sounds, and starts it if it is new.
  void sound(Voice voice, float volume, float pitch, bool loop);
  void release(Voice voice);
  void setPaused(bool paused);
  /// The next samples of a loopback device, mono.
  std::vector<float> render(int samples);

 private:
  struct State;
  explicit SoundDevice(std::unique_ptr<State> opened);

  std::unique_ptr<State> state_;
};

}  // namespace ringland
