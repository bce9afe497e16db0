#pragma once

#include <memory>
#include <vector>

namespace ringland {

struct Clip;

/// The sound device, and the voices that sound on it.
class Mixer {
 public:
  /// 0 is none.
  using Voice = unsigned;

  /// None when there is no such device. A loopback mixer sounds only into `render`.
  static std::unique_ptr<Mixer> open(bool loopback);
  ~Mixer();

  /// A voice that is set up but not sounding yet, or none when all are taken.
  Voice acquire(const Clip& clip, float fromSecond);
  /// Sets how the voice sounds, and starts it if it is new.
  void sound(Voice voice, float volume, float pitch, bool loop);
  void release(Voice voice);
  void setPaused(bool paused);
  /// The next samples of a loopback mixer, mono.
  std::vector<float> render(int samples);

 private:
  struct Device;
  explicit Mixer(std::unique_ptr<Device> opened);

  std::unique_ptr<Device> device;
};

}  // namespace ringland
