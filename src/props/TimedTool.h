#pragma once

#include "platform/time/Tween.h"
#include "world/ItemActions.h"
#include "world/ItemBases.h"

namespace ringland {

/// The container that an item lies in. Null while it is carried, and when it is gone or none.
Container* restingPlace(const ItemBase* item);

/// A tool that shakes over its target for a moment and then changes it. It goes from `rest` through working to
/// `finished`, and is back at `rest` shortly after it has been stopped.
class TimedTool : public Tool {
 public:
  Ref<Object> image;                       ///< What shakes.
  std::vector<Ref<Object>> rayTransforms;  ///< Below these it looks for a target.

  Vec3 defaultImagePosition{0};
  Ref<ItemBase> targetItem;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

 protected:
  struct Work {
    Vec2 shake;
    Seconds time;
    std::string_view sound;
  };

  void BeginWork(ItemBase* target, const Work& work, std::function<void()> effect);
  /// Gives up an effect that is still to come.
  template <class WorkState>
  void EndWork(WorkState& workState) {
    if (workState == WorkState::rest || recovery.running()) return;
    pendingEffect.cancel();
    stopShake(image, defaultImagePosition);
    recovery = afterUnbound(0.05s, this, [&workState] { workState = WorkState::rest; });
  }

 private:
  // Not bound to the tool's object, whose tweens belong to the pick-up and the fall.
  Tween pendingEffect;
  Tween recovery;
};

}  // namespace ringland
