#pragma once

#include <gmock/gmock.h>

#include "play/Play.h"
#include "shell/UI.h"

namespace ringland {

/// The game from its launch on, played as a child gets through the menus.
class Menus : public testing::Test {
 protected:
  Play play{PlayOptions{.country = ""}};

  void await(UI::State state) {
    ASSERT_TRUE(play.waitUntil([state] { return UI::state == state && !UI::isLocked; }));
    play.step();
  }
  void openWheel() {
    await(UI::State::Startpage);
    play.tap("StartpageButton");
    await(UI::State::Overview);
  }
  void enterWorld() {
    play.tap("LevelStartButton");
    await(UI::State::World);
  }
  void backToWheel() {
    play.tap("BackButton");
    await(UI::State::Overview);
  }
};

}  // namespace ringland
