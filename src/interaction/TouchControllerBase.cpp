/*
 * Sorts each frame's touches by phase into three virtual calls, which do nothing here and leave
 * the effect to a subclass.
 */
#include "interaction/TouchControllerBase.h"

#include "platform/input/Input.h"
#include "shell/UI.h"
#include "world/ItemBase.h"

namespace ringland {

void TouchInstance::init(ItemBase* iBase, int id) {
  itemBase = iBase;
  fingerID = id;
}

RINGLAND_COMPONENT(TouchControllerBase);

void TouchControllerBase::update() {
  if (!UI::pressUIElement) PollTouches();
}

void TouchControllerBase::PollTouches() {
  for (const Touch& touch : Input::touches()) {
    const Vec3 place(touch.position, 0);
    if (touch.phase == Touch::Phase::began) {
      TouchBegan(place, touch.finger);
    } else if (touch.phase == Touch::Phase::ended || touch.phase == Touch::Phase::cancelled) {
      TouchRelease(place, touch.finger);
    } else {
      // Phases other than began, ended and cancelled land here.
      TouchMoved(place, touch.finger);
    }
  }
}

TouchInstance* TouchControllerBase::getTouchInstance(int fingerID) {
  // Walks from the back: with entries for fingers 1, 2, 1, asking for 1 gives the third.
  const auto found = std::ranges::find(touchList.rbegin(), touchList.rend(), fingerID, &TouchInstance::fingerID);
  return found == touchList.rend() ? nullptr : &*found;
}

}  // namespace ringland
