/*
 * Moves only the pictures and bubbles of the boat, while the vehicle keeps its own height;
 * `VehicleBase` calls these methods as a driver gets in, drives and leaves.
 */
#include "vehicles/Submarine.h"

#include "platform/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "world/World.h"

namespace ringland {

RINGLAND_COMPONENT(Submarine);

void Submarine::describe(Fields& fields) {
  WheelVehicle::describe(fields);
  fields("imageHolder", imageHolder)("bubble", bubble);
}

void Submarine::Descent() {
  constexpr float depth = 1.5F;
  constexpr float overItsTop = World::waterline + 4;

  // The water level is set again at each step of the dive.
  const auto diveTo = [this](float y) {
    imageHolder->setLocalPosition({0, y, 0});
    setWaterLevel(overItsTop);
  };
  cancelTweens(imageHolder);
  tween(imageHolder).value(0, -depth, 1s, diveTo).ease(Ease::outCubic);
  bubble->object()->setActive(true);
  sortingGroup->sortingLayer = SortingLayer::World;
}

void Submarine::Appear() {
  // A dive still running would otherwise pull the pictures down again.
  cancelTweens(imageHolder);
  imageHolder->setLocalPosition(Vec3{0});
  bubble->object()->setActive(false);
}

void Submarine::StartBubbles() {
  bubble->object()->setActive(true);
  bubble->play();
}

void Submarine::StopBubblesAndIdle() { bubble->stop(); }

}  // namespace ringland
