#pragma once

#include "platform/scene/Component.h"

namespace ringland {

/// The local heights of a push button's picture.
struct ButtonTravel {
  float rest;
  float pressed;
};

/// Presses the picture in and lets it out again after `held`, even if its prop is picked up meanwhile.
/// `onRelease` is skipped when the picture is gone by then.
void dipButton(Target picture, ButtonTravel travel, Seconds held, std::function<void()> onRelease);
/// The same, with `touchArea` switched off for as long as the button is in.
void dipAndLockButton(Target picture, ButtonTravel travel, Seconds held, Target touchArea);

}  // namespace ringland
