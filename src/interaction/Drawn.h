#pragma once

#include "platform/render/Renderer.h"
#include "world/ItemBase.h"

namespace ringland {

/// Whether both have a place in the drawing order, and that of the first is further in front.
inline bool drawnOver(const ItemBase* first, const ItemBase* second) {
  return first && second && first->sortingGroup && second->sortingGroup &&
         first->sortingGroup->order > second->sortingGroup->order;
}

}  // namespace ringland
