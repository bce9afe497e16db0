/*
 * Fells trees by adding up sawing time. A tool's GoOnCutting measures the current cut and passes
 * it to SetSawingTime; the tree adds what earlier cuts left and falls after two seconds, throwing
 * logs and going back to a stump. EndCut stores the total, so a cut can be broken off and resumed.
 * The chain saw and the sickle wrap their own sounds, particles and movement around these two
 * calls.
 */
#include "props/Trees.h"

#include <array>
#include <utility>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "sound/SoundFX.h"
#include "world/Container.h"
#include "world/ItemActions.h"
#include "world/World.h"

namespace ringland {

RINGLAND_COMPONENT(Tree);
RINGLAND_COMPONENT(ChainSaw);
RINGLAND_COMPONENT(Sickle);

// Trees

void Tree::describe(Fields& fields) {
  Plant::describe(fields);
  fields("image", image)("leaves", leaves)("particleCoords", particleCoords)("fruitContaierList", fruitContaierList);
  fields("leaveType", leaveType)("bounce", bounce);
}

void Tree::SetSawingTime(float time) {
  constexpr float fellingTime = 2;
  constexpr float swayAngle = 2.5F;

  // `time` is the length of this cut so far, not a step, so it is not added to sawingTime. After a
  // cut of 1.5 s, a second one fells the tree at 0.5 s.
  sawingTime = lastSawingTime + time;
  // This runs again and again during a cut, so the sway and the leaves start only when the image
  // is not moving yet.
  if (!isTweening(image)) {
    tween(image).rotateLocalTo(swayAngle, 0.3s).ease(Ease::shake).loop();
    play(leaves);
  }
  if (sawingTime >= fellingTime) Fall();
}

void Tree::StopSaw() {
  cancelTweens(image);
  stop(leaves);
}

void Tree::ShowFruit(bool shown) {
  for (Object* fruit : fruitContaierList) setActive(fruit, shown);
}

void Tree::Fall() {
  // sawingTime is cleared as well, because EndCut will copy it into lastSawingTime and the regrown
  // tree must start from 0.
  lastSawingTime = sawingTime = 0;
  if (!SpawnFirewood()) return;

  SetGrowthPhase(GrowthPhase::crump, true);
  burst("Eat", position());
  ShowFruit(false);
  StopSaw();
  // Cancelling the sway leaves the image at whatever angle it had reached.
  if (image) image->setLocalAngle(0);
}

bool Tree::SpawnFirewood() {
  constexpr std::array offsets{Vec2{0, -0.2F}, Vec2{-0.25F, -0.9F}, Vec2{0.75F, -0.7F}};

  if (!parentContainer) return false;
  for (int index = 0; Vec2 offset : offsets) {
    ItemBase* log = makeLooseItem(World::instance, prefabName);
    if (!log) return false;
    ThrowLog(log, index++, Vec2(position()) + offset);
  }
  playWorldSound("wood");
  // The enumerator's name is the name of the effect, so renaming a LeaveType changes which one is
  // asked for.
  burst(enumName(leaveType), particleCoords ? particleCoords->position() : position());
  burst("VehicleDropLand", position());
  return true;
}

/// The logs start on end, one above the other, where the trunk was.
void Tree::ThrowLog(ItemBase* log, int index, Vec2 target) {
  const Seconds delay = 0.1s * index;
  // The log stands on end, so halfWidth reaches upwards and halfHeight sideways. Each log starts
  // one unit higher and 0.1 s later: the third has risen by 0.4 s and lands at 1.2 s.
  const Vec3 start = position() + Vec3{-log->halfHeight, log->halfWidth + static_cast<float>(index), 0};

  log->object()->setPosition(start);
  log->object()->setAngle(-90);
  log->CalculateSortingOrder({target, 0});

  const auto land = [log, floor = parentContainer] {
    if (floor && floor->running()) return settleItem(log, floor);
    consumeItem(log);  // The country has been cleared meanwhile.
  };
  tween(log).rotateTo(0, 0.3s).delay(delay).ease(Ease::outSine);
  tween(log).moveX(target.x, 0.4s).delay(delay).ease(Ease::outSine);
  tween(log).moveY(start.y + 1, 0.2s).delay(delay).ease(Ease::outSine).then([log, target, land, curve = bounce] {
    tween(log).moveY(target.y, 0.8s).ease(curve).then(land);
  });
}

// Felling tools

void FellingTool::describe(Fields& fields) {
  Tool::describe(fields);
  fields("rayTransforms", rayTransforms)("image", image);
}

void FellingTool::onFirstFrame() {
  InitExtesion(this);
  Tool::onFirstFrame();
}

void FellingTool::GoOnCutting(Tree* target) {
  // Set once per cut: a cut begun at 10.0 passes 0.5 at 10.5.
  if (startTime == notCutting) startTime = Clock::now();
  target->SetSawingTime(static_cast<float>(Clock::now() - startTime));
}

void FellingTool::EndCut(Tree* target) {
  startTime = notCutting;
  if (!target) return;
  target->SetLastSawingTime();
  target->StopSaw();
}

void ChainSaw::describe(Fields& fields) {
  FellingTool::describe(fields);
  fields("smoke", smoke)("woodParticle", woodParticle)("SoundStart", SoundStart)("SoundIdle", SoundIdle);
  fields("SoundStartSaw", SoundStartSaw)("SoundSaw", SoundSaw);
}

void ChainSaw::onFirstFrame() {
  FellingTool::onFirstFrame();
  if (image) defaultImagePosition = image->localPosition();
}

void ChainSaw::StartMotor() {
  StopSounds();
  play(smoke);
  play(SoundStart);
  play(SoundIdle);
}

void ChainSaw::StopMotor() {
  // It may be let go in the middle of a cut, or in a figure's hand, where nothing else would end these.
  StopSaw();
  // After StopSaw, which may start the idle sound again; in the other order the stopped motor
  // would go on sounding.
  StopSounds();
  stop(smoke);
}

void ChainSaw::StartSaw(Tree& touched) {
  // Ends the old cut while targetTree still names its tree. This also clears startTime, so the new
  // tree is not credited with time spent on the old one.
  if (&touched != targetTree || !touched.IsFullGrown()) StopSaw();
  targetTree = &touched;
  if (!touched.IsFullGrown()) return;

  if (chainSawState == ChainSawState::rest) BiteIn();
  GoOnCutting(&touched);
}

void ChainSaw::BiteIn() {
  chainSawState = ChainSawState::sawing;
  startShake(image, {0.1F, 0}, 0.1s);
  play(woodParticle);
  stop(SoundStart);
  stop(SoundIdle);
  play(SoundStartSaw);
  play(SoundSaw);
}

void ChainSaw::StopSaw() {
  if (chainSawState != ChainSawState::sawing) return;
  EndCut(targetTree);
  StopShake();
  stop(woodParticle);
  stop(SoundStartSaw);
  stop(SoundSaw);
  if (SoundIdle) SoundIdle->playUnlessPlaying();
}

void ChainSaw::StopSounds() {
  for (AudioSource* sound : {SoundStart, SoundIdle, SoundStartSaw, SoundSaw}) stop(sound);
  stop(woodParticle);
}

void ChainSaw::StopShake() {
  if (std::exchange(chainSawState, ChainSawState::rest) == ChainSawState::sawing) {
    stopShake(image, defaultImagePosition);
  }
}

void Sickle::describe(Fields& fields) {
  FellingTool::describe(fields);
  fields("hayParticle", hayParticle)("SoundHarvest", SoundHarvest);
}

void Sickle::onFirstFrame() {
  FellingTool::onFirstFrame();
  if (image) defaultImageRotation = image->localAngle();
}

void Sickle::StartHarvest(Tree* hay) {
  constexpr float swingAngle = 25;

  if (!hay->IsFullGrown()) return StopHarvest();
  targetHay = hay;
  if (std::exchange(sickleState, SickleState::harvest) == SickleState::rest) {
    tween(image).rotateLocalTo(defaultImageRotation + swingAngle, 0.15s).pingPong();
    play(hayParticle);
    play(SoundHarvest);
  }
  GoOnCutting(hay);
}

void Sickle::StopHarvest() {
  // Calls while at rest end here, so StartHarvest may come this way in each frame for hay that is
  // not full-grown.
  if (std::exchange(sickleState, SickleState::rest) == SickleState::rest) return;
  EndCut(targetHay);
  cancelTweens(image);
  // The cancelled swing may have stopped anywhere between the default angle and 25 beyond it.
  if (image) image->setLocalAngle(defaultImageRotation);
  stop(hayParticle);
  stop(SoundHarvest);
}

}  // namespace ringland
