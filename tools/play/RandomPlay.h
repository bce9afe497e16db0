#pragma once

#include <random>

#include "play/Play.h"

namespace ringland {

/// Plays like several rough children at once. The same seed plays the same gestures.
class RandomPlay {
 public:
  RandomPlay(Play& play, std::uint64_t seed) : play_(play), chance_(seed) {}

  /// Throws `std::runtime_error`, naming the gesture, when an invariant breaks or something is missing.
  void run(int gestures);

 private:
  void gesture();
  void tap();
  void hammer();
  void drag();
  void dragAway();
  void manyFingers();
  void scroll();
  void travel();
  void drive();
  void interrupt();
  void restart();
  void visitMenus();
  void returnToWorld();
  void settle();

  Point something();
  Point somewhere();
  Point above(const Point& point);
  float between(float low, float high) { return std::uniform_real_distribution(low, high)(chance_); }
  int below(std::size_t end) { return static_cast<int>(chance_() % end); }

  Play& play_;
  std::mt19937_64 chance_;
  std::string doing_;
};

}  // namespace ringland
