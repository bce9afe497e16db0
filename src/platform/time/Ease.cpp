/*
 * Maps the share of a tween's time that has passed to the share of its change that is done, mostly
 * with GLM's easing functions, whose header demands the macro on this line. Some curves, such as
 * the spring, go past 1 on the way, so a caller must not count on a result from 0 to 1.
 */
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/constants.hpp>
#include <glm/gtx/easing.hpp>

#include "platform/time/Tween.h"

namespace ringland {

float eased(Ease ease, float share) {
  const float t = std::clamp(share, 0.F, 1.F);
  // The end is exact, whatever the formulas would round to. Shake ends where it began, so its end
  // is 0.
  if (t == 1) return ease == Ease::shake ? 0 : 1;
  // clang-format off
  switch (ease) {
    case Ease::linear: return t;
    case Ease::inSine: return glm::sineEaseIn(t);
    case Ease::outSine: return glm::sineEaseOut(t);
    case Ease::inOutSine: return glm::sineEaseInOut(t);
    case Ease::inQuad: return glm::quadraticEaseIn(t);
    case Ease::outQuad: return glm::quadraticEaseOut(t);
    case Ease::inOutQuad: return glm::quadraticEaseInOut(t);
    case Ease::inCubic: return glm::cubicEaseIn(t);
    case Ease::outCubic: return glm::cubicEaseOut(t);
    case Ease::inOutCubic: return glm::cubicEaseInOut(t);
    case Ease::inQuart: return glm::quarticEaseIn(t);
    case Ease::outQuart: return glm::quarticEaseOut(t);
    case Ease::inCirc: return glm::circularEaseIn(t);
    case Ease::outCirc: return glm::circularEaseOut(t);
    case Ease::inBack: return glm::backEaseIn(t);
    case Ease::outBack: return glm::backEaseOut(t);
    case Ease::inOutBack: return glm::backEaseInOut(t);
    case Ease::outBounce: return glm::bounceEaseOut(t);
    case Ease::outElastic: return glm::elasticEaseOut(t);
    // At 0.5 this is 1 - 0.25 * cos(0.875 * pi), about 1.23: an overshoot that dies out as `1 - t`
    // shrinks.
    case Ease::spring: return 1 - (1 - t) * (1 - t) * std::cos(glm::pi<float>() * 3.5F * t * t);
    case Ease::shake: return std::sin(glm::two_pi<float>() * t);
  }
  // clang-format on
  return t;
}

}  // namespace ringland
