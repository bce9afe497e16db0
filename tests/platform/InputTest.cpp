/*
 * Queues presses and releases between frames and checks which touches each frame reports.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/input/Input.h"
#include "support/Stage.h"

namespace ringland {
namespace {

std::string nextFrame(Stage& stage) {
  stage.step();
  std::string text;
  for (const Touch& touch : Input::touches()) text += fmt::format("{} {};", touch.finger, enumName(touch.phase));
  return text;
}

TEST(Input, NoTapIsLostAndNoFingerSticks) {
  Stage stage;
  Input::release(7);
  for (int taps = 0; taps < 2; ++taps) {
    Input::press(0, {1, 1});
    Input::release(0);
  }
  Input::press(1, {2, 2});
  // The release of an unpressed finger leaves no trace. A tap within one frame is spread over two,
  // so the second tap begins only in the third frame. Losing focus cancels both fingers.
  EXPECT_EQ(nextFrame(stage), "0 began;1 began;");
  EXPECT_EQ(nextFrame(stage), "0 ended;1 stationary;");
  EXPECT_EQ(nextFrame(stage), "1 stationary;0 began;");
  stage.setFocus(false);
  EXPECT_EQ(nextFrame(stage), "1 cancelled;0 cancelled;");
  EXPECT_EQ(nextFrame(stage), "");
}

}  // namespace
}  // namespace ringland
