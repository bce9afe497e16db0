#pragma once

#include <vector>

#include "platform/Math.h"

namespace ringland {

class Cover;
class DrawingBoard;
class ItemBase;
class Object;
class Plant;
class TouchTrigger;

/// One finger going down. Making it taps all that lies under the point: lamps, switches and props answer at once.
/// It lives for part of a frame only.
class TouchDown {
 public:
  explicit TouchDown(Vec2 point);

  /// The one item that the finger takes hold of, or null. An item in front of an armed lid disarms that.
  ItemBase* ChooseItem();

  Cover* currentCover = nullptr;
  DrawingBoard* drawingBoard = nullptr;
  Plant* plant = nullptr;
  bool refused = false;  ///< It has hit the rider of a vehicle that is being carried, and does nothing more.

 private:
  struct Candidate {
    TouchTrigger* trigger;
    ItemBase* item;  ///< What a touch there would pick: the trigger's item, or the figure that wears it.
  };

  void Tap(const Object& hit);
  void TapTrigger(TouchTrigger& trigger);
  /// Whether a candidate lies inside the item.
  bool SearchChildInContainer(const ItemBase& parentItem) const;
  /// The holder, if its front wall has been hit.
  ItemBase* SearchFrontTrigger(const ItemBase* holder) const;
  bool HidesCover(const ItemBase& item) const;
  ItemBase* Foremost(ItemBase* choice) const;

  std::vector<Candidate> hitResults;
};

}  // namespace ringland
