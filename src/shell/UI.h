#pragma once

#include <string>

namespace ringland {

/// Which screen is up, and the switches that the screens share with the world.
class UI {
 public:
  enum class State { LoadStartpage, Startpage, LoadOverview, Overview, LoadWorld, World };

  static inline State state = State::LoadStartpage;
  static inline bool pressUIElement = false;  ///< A button is held, so the world ignores new touches.
  static inline bool isLocked = false;        ///< The menus ignore input.
  static inline bool newSession = false;      ///< A session has begun that the rating prompt has not yet counted.
  static inline std::string selectedCountry = "Hallig";
};

}  // namespace ringland
