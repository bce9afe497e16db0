#pragma once

#include <string_view>

namespace ringland {

/// Starts the game as a player sees it start.
void startAtIntro();
/// Starts in the world, as if that country had been chosen on the wheel.
void startInWorld(std::string_view country);

}  // namespace ringland
