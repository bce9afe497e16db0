#pragma once

#include <optional>

#include "platform/scene/Component.h"

namespace ringland {

class Cover;
class ItemBase;

/// A finger and what it holds.
struct TouchInstance {
  int fingerID = 0;
  Ref<ItemBase> itemBase;   ///< None for the finger that scrolls.
  Ref<Cover> currentCover;  ///< The lid that it will toggle, unless it starts to drag.
  Vec3 startTouchPos{0};    ///< Where it went down, in the world.

  void init(ItemBase* iBase, int id);
};

/// Hands each frame's touches to three operations. Positions are pixels from the bottom left, with z 0.
class TouchControllerBase : public Component {
 public:
  std::vector<TouchInstance> touchList;
  std::optional<TouchInstance> cameraTouchInstance;

  /// Polls, unless a control of the interface is held.
  void update() override;

  virtual void TouchBegan(Vec3 /*inputPos*/, int /*fingerID*/) {}
  /// Every frame after the first while the finger is down, moving or not.
  virtual void TouchMoved(Vec3 /*inputPos*/, int /*fingerID*/) {}
  /// Also when the touch is cancelled.
  virtual void TouchRelease(Vec3 /*inputPos*/, int /*fingerID*/) {}
  /// The finger's last entry, or null. Valid until `touchList` changes.
  TouchInstance* getTouchInstance(int fingerID);

 protected:
  void PollTouches();
};

}  // namespace ringland
