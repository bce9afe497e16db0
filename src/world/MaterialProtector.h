#pragma once

#include "platform/scene/Component.h"

namespace ringland {

/// Keeps its object's picture from being tinted by night, water or light. On an item, it keeps light zones off that
/// item and off all that it holds.
class MaterialProtector : public Component {};

}  // namespace ringland
