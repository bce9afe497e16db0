/*
 * Times a tool's work: BeginWork shakes the image, plays the sound and keeps the delayed effect in
 * pendingEffect, so that EndWork can still cancel it.
 */
#include "props/TimedTool.h"

#include "platform/Engine.h"
#include "sound/SoundFX.h"
#include "world/Container.h"

namespace ringland {

Container* restingPlace(const ItemBase* item) {
  Container* container = item ? item->parentContainer.get() : nullptr;
  // The parent alone does not prove that the item lies there; the container must hold it as well.
  return container && container->Holds(item) ? container : nullptr;
}

void TimedTool::describe(Fields& fields) {
  Tool::describe(fields);
  fields("image", image)("rayTransforms", rayTransforms);
}

void TimedTool::onFirstFrame() {
  Tool::onFirstFrame();
  if (image) defaultImagePosition = image->localPosition();
}

void TimedTool::BeginWork(ItemBase* target, const Work& work, std::function<void()> effect) {
  constexpr Seconds shakeCycle = 0.15s;

  targetItem = target;
  startShake(image, work.shake, shakeCycle);
  pendingEffect = afterUnbound(work.time, this, std::move(effect));
  playWorldSound(work.sound);
}

}  // namespace ringland
