#pragma once

#include <iosfwd>

#include "play/Play.h"

namespace ringland {

/// Carries out one command a line and answers each with one line of JSON. False when any of them failed.
bool runCommands(Play& play, std::uint64_t seed, std::istream& script, std::ostream& answers);

}  // namespace ringland
