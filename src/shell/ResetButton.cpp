/*
 * Restores the saved world after a hold of one second. A press locks the menus and fills the
 * progress image; a full hold sets resetData and then goes through the same onStopPress as an
 * early release, which tells the two apart by that flag.
 */
#include "shell/ResetButton.h"

#include <utility>

#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "shell/LevelMenu.h"
#include "shell/MenuSounds.h"
#include "shell/UI.h"
#include "world/World.h"

namespace ringland {

RINGLAND_COMPONENT(ResetButton);

void ResetButton::describe(Fields& fields) {
  ButtonBase::describe(fields);
  fields("progress", progress);
}

void ResetButton::onFirstFrame() {
  callback = [this] { onStopPress(); };
}

void ResetButton::onPress() {
  constexpr Seconds holdTime = 1s;

  // The exchange tests and takes the menu lock in one step, so a press while something else holds
  // it does nothing.
  if (std::exchange(UI::isLocked, true)) return;
  resetData = false;
  if (auto* menu = findComponent<LevelMenu>("LevelMenu")) menu->PlayResetAnim();
  playMenuSound("resetWorld");
  cancelTweens(this);
  tween(this).value(0, 1, holdTime, [this](float share) { progress->fillAmount = share; }).then([this] {
    CompleteHold();
  });
}

void ResetButton::CompleteHold() {
  // Has to come before onStopPress, which reads the flag to decide between restoring and calling
  // off.
  resetData = true;
  onStopPress();
  playMenuSound("resetWorldFinal");
  BounceFace();
}

void ResetButton::onStopPress() {
  cancelTweens(this);
  enable = true;
  progress->fillAmount = 0;
  // The exchange stands first so that the flag is cleared even when the world is not resetable. A
  // second call for the same press then takes the other branch and cannot restore twice.
  if (std::exchange(resetData, false) && WorldDataService::resetable) {
    WorldDataService::resetable = false;
    World::ResetPostBox();
    WorldDataService::RestoreFactoryData();
  } else {
    if (auto* menu = findComponent<LevelMenu>("LevelMenu")) menu->ResetSky();
    stopMenuSound("resetWorld");
  }
  UI::isLocked = false;
}

}  // namespace ringland
