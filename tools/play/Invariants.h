#pragma once

#include <string>
#include <vector>

namespace ringland {

/// What is wrong with a world that is at rest with no finger down; one line for each fault.
std::vector<std::string> brokenInvariants();

}  // namespace ringland
