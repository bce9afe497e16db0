/*
 * Drives the controls of a recording as a cycle. Holding the record button for a second brings up
 * the panel, whose countdown hands back to the panel when it ends; pressing the button again while
 * isRecording is set shows the panel with its two decision buttons. The button, the panel and the
 * back button find each other through UI::instance, so that must exist before a press. While the
 * panel is visible the scene is locked, and hiding it unlocks the scene.
 */
#include "shell/Recording.h"

#include "platform/Engine.h"
#include "shell/MenuSounds.h"
#include "shell/UI.h"

namespace ringland {

RINGLAND_COMPONENT(RecButton);

void RecButton::describe(Fields& fields) {
  ButtonBase::describe(fields);
  fields("recIcon", recIcon)("rectTrans", rectTrans)("progress", progress)("recProgress", recProgress);
}

// The colour set in the scene is kept here, since pulsing and resetting both go back to it.
void RecButton::onFirstFrame() { defaultColor = recIcon->color; }

void RecButton::setVisibility(bool visible) {
  enable = true;
  object()->setActive(visible);
}

void RecButton::onPress() {
  recProgress->fillAmount = 0;
  isReady = false;
  // A press during a recording needs no hold: it ends at once, and the press state is cleared by
  // hand because no tween will do it.
  if (isRecording) {
    ClearPress();
    return UI::instance->recPanel->finishRecord();
  }
  playMenuSound("startRec");
  cancelTweens(this);
  // The hold is this tween. Letting go earlier cancels it in onStopPress, so CompleteHold is never
  // reached.
  tween(this).value(0, 1, 1s, [this](float share) { progress->fillAmount = share; }).then([this] { CompleteHold(); });
}

void RecButton::CompleteHold() {
  // Must be set before onStopPress, which otherwise takes this for an early release and cuts off
  // the sound.
  isReady = true;
  onStopPress();
  BounceFace([this] {
    isRecording = true;
    ClearPress();
    UI::instance->recPanel->prepareRecord();
    Pulse(true);
  });
}

void RecButton::onStopPress() {
  cancelTweens(this);
  if (!isReady) stopMenuSound("startRec");
  ResetFills();
  deactivate();
  ClearPress();
}

void RecButton::Pulse(bool inwards) {
  constexpr Seconds halfPulse = 0.6s;

  // Ends the endless chain: each half pulse starts the opposite one, so after resetButton clears
  // the flag the next call stops here.
  if (!isRecording) return;
  tween(rectTrans).color(inwards ? Color{} : defaultColor, halfPulse).ease(Ease::outSine);
  tween(recIcon).scale(Vec2(inwards ? 0.85F : 1.05F), halfPulse).ease(Ease::outSine).then([this, inwards] {
    Pulse(!inwards);
  });
}

void RecButton::resetButton() {
  isRecording = false;
  ResetFills();
  recIcon->color = defaultColor;
  cancelTweens(rectTrans);
  for (Object* part : {outline, face}) {
    cancelTweens(part);
    if (part) part->setLocalScale({1, 1});
  }
}

void RecButton::ResetFills() {
  progress->fillAmount = 1;
  recProgress->fillAmount = 0;
}

void RecButton::ClearPress() {
  // The menus and the world share these flags with the other buttons; left set, they would keep
  // input blocked after the press.
  mouseIsDown = UI::isLocked = false;
  finished = enable = true;
}

RINGLAND_COMPONENT(ToggleRecButton);

void ToggleRecButton::describe(Fields& fields) {
  ButtonBase::describe(fields);
  fields("confirm", confirm).nearest("recPanel", recPanel);
}

void ToggleRecButton::onFirstFrame() {
  callback = [this] { recPanel->setDecision(confirm); };
}

RINGLAND_COMPONENT(RecPanel);

void RecPanel::describe(Fields& fields) {
  fields("buttons", buttons)("recCountdown", recCountdown)("delete", delete_)("confirm", confirm);
}

void RecPanel::onCreate() {
  setActive(buttons, false);
  setActive(recCountdown, false);
}

void RecPanel::setVisibility(bool visible) {
  object()->setActive(visible);
  UI::LockScene(visible);
}

void RecPanel::prepareRecord() {
  UI::instance->recButton->setVisibility(false);
  UI::instance->backButton->Hide();
  setVisibility(true);
  recCountdown->StartCountdown();
}

void RecPanel::startRecord() {
  setVisibility(false);
  setActive(recCountdown, false);
  UI::instance->backButton->Hide();
}

void RecPanel::finishRecord() {
  cancelTweens(this);
  setVisibility(true);
  buttons->setActive(true);
  delete_->setEnable(true);
  confirm->setEnable(true);
  UI::instance->recButton->resetButton();
}

RINGLAND_COMPONENT(RecCountdown);

void RecCountdown::describe(Fields& fields) { fields("numbers", numbers).nearest("recPanel", recPanel); }

void RecCountdown::StartCountdown() {
  counter = 0;
  // All numbers start invisible, so one left over from an earlier countdown cannot show during the
  // first half second.
  for (Object* number : numbers) number->setLocalScale({0, 0});
  object()->setActive(true);
  after(0.5s, this, [this] { Step(); });
}

void RecCountdown::Step() {
  constexpr std::size_t countFrom = 3;

  if (lastNumber) lastNumber->setLocalScale({0, 0});
  // Shows at most three numbers, fewer if the list is shorter. With three, they appear 0.5, 1.5
  // and 2.5 seconds after the start, and recording begins at 3.5. An empty list goes straight to
  // startRecord on the first step.
  if (counter >= std::min(countFrom, numbers.size())) return recPanel->startRecord();
  lastNumber = numbers[counter++];
  tween(lastNumber).scale({1, 1}, 0.3s).ease(Ease::outBack);
  playMenuSound("beep");
  after(1s, this, [this] { Step(); });
}

}  // namespace ringland
