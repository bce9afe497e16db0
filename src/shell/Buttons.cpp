/*
 * Runs the press and release of menu buttons and passes the action on to a callback. An accepted
 * press sets UI::isLocked, which makes other buttons refuse theirs, and the release clears it; the
 * callback follows 0.2 seconds later. A press also turns enable off, and it stays off after a
 * normal release until Show, setEnable or Init turns it on. StartpageButton stands apart and acts
 * as soon as it is touched.
 */
#include "shell/Buttons.h"

#include "platform/Engine.h"
#include "shell/MenuSounds.h"
#include "shell/UI.h"

namespace ringland {

RINGLAND_COMPONENT(ButtonBase);

void ButtonBase::describe(Fields& fields) {
  PointerHandler::describe(fields);
  fields("outline", outline)("face", face)("icon", icon);
}

// A button that goes while it is held would leave every touch locked out.
void ButtonBase::onDisable() { onPointerExit(); }

void ButtonBase::onPointerDown() {
  if (UI::isLocked || mouseIsDown || !finished || !enable) return;
  activate();
  onPress();
  enable = false;
}

void ButtonBase::onPointerUp() {
  // A release after a refused press or after a slide-off ends here. Otherwise it would clear a
  // lock that something else had set.
  if (!mouseIsDown) return;
  deactivate();
  onStopPress();
  UI::isLocked = false;
}

void ButtonBase::onPointerExit() {
  if (!mouseIsDown) return;
  // Marked first, so that no action is left waiting for a press that comes within its delay.
  exitButton = true;
  // Takes the normal way out, so that look, sound and lock are all undone. The button is then
  // enabled again, since its action has not run.
  onPointerUp();
  enable = true;
}

void ButtonBase::Show() {
  object()->setActive(true);
  enable = true;
}

void ButtonBase::onPress() { UI::isLocked = true; }

void ButtonBase::activate() {
  enable = finished = exitButton = false;
  UI::pressUIElement = mouseIsDown = true;
  CancelPartTweens();
  tween(outline).scale(Vec2(1.18F), 0.3s).ease(Ease::outQuart).delay(0.05s);
  tween(face).scale(Vec2(1.15F), 0.05s).ease(Ease::outCirc);
  tween(icon).scale(Vec2(0.7F), 0.05s).ease(Ease::outCirc);
  playMenuSound("buttonDown");
}

void ButtonBase::deactivate() {
  constexpr Seconds releaseTime = 0.2s;

  UI::pressUIElement = mouseIsDown = false;
  finished = true;
  CancelPartTweens();
  for (Object* part : {outline, face, icon}) tween(part).scale({1, 1}, releaseTime).ease(Ease::outCirc);
  if (!exitButton) after(releaseTime, this, [this] { setCallBack(); });
  playMenuSound("buttonUp");
}

void ButtonBase::BounceFace(std::function<void()> done) {
  tween(face).scale({1.7F, 1.57F}, 0.15s).ease(Ease::inCubic).then([this, done = std::move(done)] {
    // The callback runs after the second tween, when the face is back at its normal size.
    tween(face).scale({1, 1}, 0.3s).ease(Ease::outCubic).then(done);
  });
}

void ButtonBase::setCallBack() {
  // Read once more, because the flag may have changed during the 0.2 seconds since the release.
  if (exitButton) return;
  finished = true;
  if (callback) callback();
}

void ButtonBase::CancelPartTweens() {
  for (Object* part : {outline, face, icon}) cancelTweens(part);
}

RINGLAND_COMPONENT(ButtonCallback);

void ButtonCallback::Init(onUpEvent cb) {
  enable = true;
  callback = std::move(cb);
}

RINGLAND_COMPONENT(BackButton);

void BackButton::onFirstFrame() { callback = UI::StepBack; }

RINGLAND_COMPONENT(StartpageButton);

void StartpageButton::describe(Fields& fields) {
  PointerHandler::describe(fields);
  fields("picture", picture);
}

// The picture is made anew with each start page, while the UI stays.
void StartpageButton::onFirstFrame() { UI::instance->startpage = picture; }

void StartpageButton::onPointerDown() {
  // The state test makes further touches harmless once loading has begun.
  if (UI::state == UI::State::Startpage) UI::SetState(UI::State::LoadOverview);
}

}  // namespace ringland
