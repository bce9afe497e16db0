#pragma once

#include <gmock/gmock.h>

#include "platform/Engine.h"
#include "platform/physics/Body.h"
#include "play/Play.h"
#include "props/Character.h"
#include "vehicles/DriverSeat.h"
#include "vehicles/Vehicles.h"

namespace ringland {

/// The person who stands nearest to the vehicle.
inline ItemBase* bystander(const VehicleBase* vehicle) {
  const auto distance = [vehicle](const ItemBase* item) {
    const bool person = item->character && item->character->characterType == Character::CharacterType::human;
    return person && item->parentContainer->IsFloor() ? std::abs(item->position().x - vehicle->position().x) : 1e6F;
  };
  return std::ranges::min(Play::items(), {}, distance);
}

/// Drags the nearest person into a seat of the vehicle, and gives that person's name.
inline std::string seatSomeone(Play& play, const std::string& vehicleName, const std::string& seat = "DriverSeat") {
  play.look(vehicleName);
  const auto* vehicle = Play::get<VehicleBase>(vehicleName);
  const ItemBase* person = bystander(vehicle);
  std::string name = person->name();
  play.look((person->position().x + vehicle->position().x) / 2);
  const Vec3 way = Play::find(vehicleName + "/" + seat)->position() - person->position();
  play.drag(person, Point(person).shifted(way.x, way.y + 0.3F));
  return name;
}

inline bool comeToRest(Play& play) {
  const bool stopped = play.waitUntil([] { return !Vehicles::activeVehicle->IsUnderWay(); }, 10s);
  play.wait(4s);
  return stopped && glm::length(Vehicles::activeVehicle->body->velocity()) < 0.1F;
}

/// Lifts a rider out by the face and lets go beside the vehicle, on the side where no other vehicle stands.
inline void takeOut(Play& play, const std::string& rider) {
  const Point face = Point(rider + "/Mouth").shifted(0, 0.1F);
  const ItemBase* seated = Play::item(rider);
  const float x = seated->position().x;
  const bool crowded = std::ranges::any_of(Play::items(), [&](const ItemBase* item) {
    return item->get<VehicleBase>() && item != seated->Holder() && item->position().x < x &&
           item->position().x > x - 16;
  });
  play.drag(face, face.shifted(crowded ? 8 : -8, 0));
  play.wait(2s);
}

inline bool engineSounds() { return !findObject("VehicleSound")->children().empty(); }

}  // namespace ringland
