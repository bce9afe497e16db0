/*
 * Moves a button's picture in and out on a timer, optionally with its touch area off in between.
 */
#include "props/PushButton.h"

#include "platform/Engine.h"

namespace ringland {

void dipButton(Target picture, ButtonTravel travel, Seconds held, std::function<void()> onRelease) {
  static constexpr Seconds stroke{0.1F};

  tween(picture).moveLocalY(travel.pressed, stroke);
  // `held` counts from the start of the press: at 0.4 s the picture rests fully in for 0.3 s.
  afterUnbound(held, picture, [picture = Ref<Object>(picture), travel, onRelease = std::move(onRelease)] {
    tween(picture).moveLocalY(travel.rest, stroke);
    onRelease();
  });
}

void dipAndLockButton(Target picture, ButtonTravel travel, Seconds held, Target touchArea) {
  setActive(touchArea, false);
  dipButton(picture, travel, held, [touchArea = Ref<Object>(touchArea)] { setActive(touchArea, true); });
}

}  // namespace ringland
