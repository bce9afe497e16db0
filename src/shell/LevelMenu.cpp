/*
 * Lets the user turn a wheel of countries by touch and start the one on show. A drag rotates
 * selectedItem with the finger, and the release either springs it back or calls Turn, where the
 * old entry swings out and deletes itself while a newly spawned one swings in. From the release
 * until the entry has settled, rotatable is false, and TakesDrags refuses touches. currentID and
 * isInit are static, so a menu created later opens on the entry last shown.
 */
#include "shell/LevelMenu.h"

#include <utility>

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Cloth.h"
#include "shell/MenuSounds.h"
#include "shell/UI.h"
#include "world/Utils.h"

namespace ringland {
namespace {

constexpr float quarterTurn = 90;
constexpr float stepAngle = 50;
constexpr Seconds musicFade = 0.2s;

const AtAppStart resetWheel([] {
  LevelMenu::currentID = 0;
  LevelMenu::isInit = false;
});

}  // namespace

RINGLAND_COMPONENT(LevelOverviewSky);

void LevelOverviewSky::update() {
  constexpr float degreesPerFrame = 0.02F;
  // The step is per frame: at 60 frames a second it makes 1.2 degrees a second, or one full turn
  // in five minutes.
  if (rotatable) object()->setLocalAngle(object()->localAngle() - degreesPerFrame);
}

RINGLAND_COMPONENT(SkyLevel);

// Runs after the sky's update, and so undoes the turn that the sky has just passed on.
void SkyLevel::lateUpdate() { object()->setAngle(0); }

RINGLAND_COMPONENT(LevelMenu);

void LevelMenu::describe(Fields& fields) {
  fields("targetCamera", targetCamera)("content", content)("sky", sky)("itemStorage", itemStorage);
  fields("menuLength", menuLength);
}

void LevelMenu::onCreate() {
  instance = this;
  // Only the first showing spawns two entries, entry 1 upright and entry 0 a quarter turn aside,
  // for FadeIn to exchange. Later ones show the current entry at once.
  if (isInit) {
    selectedItem = SpawnItem(currentID);
    return;
  }
  currentID = 0;
  startItem = SpawnItem(1);
  selectedItem = SpawnItem(0);
  selectedItem->RotateItem(quarterTurn);
}

void LevelMenu::onFirstFrame() { UI::isLocked = true; }

void LevelMenu::FadeIn() {
  // The instance is tested first, so a call without a menu does not use up the single showing.
  if (!instance || std::exchange(isInit, true)) return;
  UI::isLocked = true;
  tween(instance->startItem).rotateBy(-quarterTurn, 0.5s).ease(Ease::inBack);
  // Starts at 0.45 seconds, just before the other entry is gone at 0.5, so the two movements
  // overlap.
  tween(instance->selectedItem).rotateBy(-quarterTurn, 0.6s).ease(Ease::outBack).delay(0.45s).then([] {
    UI::isLocked = false;
    instance->startItem->DeleteItem();
  });
}

LevelMenuItem* LevelMenu::SpawnItem(int id) {
  // Placed on the wheel's centre, so that setting the entry's angle swings it round the wheel. An
  // id outside itemStorage makes at() throw.
  auto* item = instantiate(itemStorage.at(id), content, content->position())->get<LevelMenuItem>();
  item->controller = this;
  return item;
}

float LevelMenu::GetRotation() const {
  // Only differences between two results matter. A finger straight above the centre gives 180 and
  // one straight to its left 270, so moving to the left counts as positive.
  const Vec3 toCentre = content->position() - Utils::getTouchPos(Input::pointer(), targetCamera);
  return glm::mod(glm::degrees(std::atan2(toCentre.y, toCentre.x)) - quarterTurn, 360.F);
}

bool LevelMenu::TakesDrags() const {
  return !UI::isLocked && !UI::pressUIElement && rotatable && UI::state == UI::State::Overview;
}

void LevelMenu::TouchBegan(Vec3 inputPos, int /*fingerID*/) {
  if (UI::isLocked || UI::state != UI::State::Overview) return;
  lastTouchFrame = Clock::frame();
  startTouchPos = inputPos;
  startDregrees = GetRotation();
  if (TakesDrags()) startTime = Clock::now();
}

void LevelMenu::TouchMoved(Vec3 inputPos, int fingerID) {
  if (!TakesDrags()) return;
  // A finger that slides off the start button begins its drag there, not where an earlier one began.
  if (Clock::frame() > lastTouchFrame + 1) TouchBegan(inputPos, fingerID);
  lastTouchFrame = Clock::frame();
  // Where the angle wraps, the difference is off by a full turn, which does no harm: from 350 to
  // 10 it is -340, the same position as 20.
  selectedItem->RotateItem(GetRotation() - startDregrees);
}

void LevelMenu::TouchRelease(Vec3 inputPos, int /*fingerID*/) {
  constexpr double flickSeconds = 0.25;
  constexpr float flickPixels = 50;
  constexpr float tiltToTurn = 0.16F;
  constexpr float tiltToHurry = 0.02F;

  if (!TakesDrags()) return;
  const bool quick = Clock::now() - startTime < flickSeconds;
  const bool flick = quick && glm::distance(startTouchPos, Vec2(inputPos)) > flickPixels;
  const float tilt = selectedItem->Tilt();
  rotatable = false;
  // Tilt is the sine of half the angle, so 0.16 means about 18 degrees. A slower or shorter drag
  // must pass that to turn the wheel, while a flick turns it from any angle.
  if (!flick && std::abs(tilt) <= tiltToTurn) return selectedItem->Reset();
  Turn(tilt < 0, quick && std::abs(tilt) > tiltToHurry ? 0.6s : 0.9s);
}

void LevelMenu::Turn(bool backwards, Seconds time) {
  const float startAngle = backwards ? stepAngle : -stepAngle;
  // Called before selectedItem is replaced below; from here on the old entry looks after its own
  // removal.
  selectedItem->MoveOut(time);
  // Adds menuLength - 1 instead of subtracting 1, because % would keep a negative sign: with six
  // entries, going back from 0 gives 5. itemStorage needs at least menuLength templates.
  currentID = (currentID + (backwards ? menuLength - 1 : 1)) % menuLength;
  selectedItem = SpawnItem(currentID);
  selectedItem->MoveIn(startAngle, time);
  tween(sky).rotateBy(-startAngle, time).ease(Ease::outCubic);
}

void LevelMenu::PlayResetAnim() {
  cancelTweens(sky);
  fadeMenuMusic(0.2F, musicFade);
  // The sky's own slow turning is stopped during the full turn, and ResetSky starts it again.
  sky->rotatable = false;
  tween(sky).rotateBy(-360, 1.1s).ease(Ease::inOutSine).then([this] { ResetSky(); });
}

void LevelMenu::ResetSky() {
  cancelTweens(sky);
  sky->rotatable = true;
  fadeMenuMusic(1, musicFade);
}

RINGLAND_COMPONENT(LevelMenuItem);

void LevelMenuItem::describe(Fields& fields) {
  fields("countryName", countryName)("playIcon", playIcon)("levelStartButton", levelStartButton);
  fields("flagCloth", flagCloth);
}

void LevelMenuItem::onFirstFrame() {
  playIcon->setActive(true);
  levelStartButton->icon = playIcon;
  if (countryName == "Hallig") RaiseFlag(1s);
}

void LevelMenuItem::SelectItemValue() {
  // The back button may have acted since the press.
  if (UI::state != UI::State::Overview) return;
  UI::SetSelectedCountry(countryName);
  UI::SetState(UI::State::LoadWorld);
}

// The remainder brings the angle into the range from -180 to 180: 350 becomes -10, and the result
// is about -0.09, a tilt to the right.
float LevelMenuItem::Tilt() const { return std::sin(glm::radians(std::remainder(object()->angle(), 360.F) / 2)); }

void LevelMenuItem::Reset() {
  cancelTweens(this);
  tween(this).rotateTo(0, 0.4s).ease(Ease::outBack).then([this] { controller->rotatable = true; });
}

void LevelMenuItem::MoveIn(float startDegrees, Seconds speed) {
  cancelTweens(this);
  RotateItem(startDegrees);
  tween(this).rotateTo(0, speed).ease(Ease::outCubic).then([this] { controller->rotatable = true; });
  // The flag starts to wave half a second before the entry settles: after 0.1 seconds in a quick
  // turn, after 0.4 in a slow one.
  RaiseFlag(speed - 0.5s);
}

void LevelMenuItem::MoveOut(Seconds speed) {
  cancelTweens(this);
  // Leaves on the side to which it already leans. Turn brings the next entry in from the opposite
  // side, as both go by the sign of the tilt.
  const float away = Tilt() < 0 ? -quarterTurn : quarterTurn;
  tween(this).rotateTo(away, speed).ease(Ease::outCubic).then([this] { DeleteItem(); });
}

void LevelMenuItem::DeleteItem() {
  destroy(this);
  UI::UnloadUnusedAssets();
}

void LevelMenuItem::RaiseFlag(Seconds delay) {
  afterUnbound(delay, this, [this] { flagCloth->waving = true; });
}

RINGLAND_COMPONENT(LevelStartButton);

void LevelStartButton::describe(Fields& fields) {
  ButtonBase::describe(fields);
  fields.nearest("levelMenuItem", levelMenuItem);
}

void LevelStartButton::onFirstFrame() {
  callback = [this] { levelMenuItem->SelectItemValue(); };
}

}  // namespace ringland
