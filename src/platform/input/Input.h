#pragma once

#include <span>

#include "platform/Math.h"

namespace ringland {

struct Touch {
  enum class Phase { began, moved, stationary, ended, cancelled };

  int finger;
  Vec2 position;
  Phase phase;
};

/// Fingers, with the mouse as finger 0. Positions are pixels from the bottom left of the picture.
class Input {
 public:
  /// This frame's touches, in the order in which they began. One that ends is still listed in that frame.
  static std::span<const Touch> touches();
  /// Where a finger or the mouse was last.
  static Vec2 pointer();
  /// The size of the picture in pixels, without the letterbox.
  static Vec2 screenSize();

  // For the window and the tools. Events wait for the next frame; a finger begins and ends in different frames, and
  // events that make no sense (a release with no press) are dropped.
  static void press(int finger, Vec2 position);
  static void move(int finger, Vec2 position);
  static void release(int finger);
  static void cancel(int finger);
  static void cancelAll();
  static void setScreenSize(Vec2 pixels);

 private:
  friend class App;
  static void beginFrame();
  static void reset();
};

}  // namespace ringland
