// A boat comes to rest over whatever hovers in the water there. What hovers behind it with its foot below the deck
// line and its head above shows only over the deck: it looks to ride on the boat.
#include <fmt/format.h>

#include <set>

#include "platform/physics/Collider.h"
#include "vehicles/Driving.h"
#include "vehicles/VehicleBase.h"
#include "world/Container.h"

namespace ringland {
namespace {

using testing::IsEmpty;

const char* const boats[] = {"boat", "river_boat", "police_boat", "canoe", "submarine"};

/// The top of the side wall that riders look over.
float gunwale(const std::string& boat) {
  constexpr float sideBelowSill = 0.4F;
  return Play::find(boat + "/Holder/Side")->get<Collider>()->bounds().max.y + sideBelowSill;
}

bool standsOnADeck(const ItemBase& item, float deck) {
  constexpr float foot = 0.15F;
  constexpr float head = 0.3F;
  const float bottom = item.portableItem->spriteHolder->position().y;
  return bottom < deck + foot && bottom + item.size.y > deck + head;
}

/// What hovers or floats in the water. Things on the sea floor lie well below every hull.
std::vector<const ItemBase*> afloat() {
  using Behaviour = PortableItem::WaterBehaviour;
  std::vector<const ItemBase*> found;
  for (const ItemBase* item : Play::items()) {
    const PortableItem* thing = item->portableItem;
    if (!thing || item->vehicleBase || !thing->spriteHolder || !item->parentContainer ||
        !item->parentContainer->Is(Container::ContainerType::water)) {
      continue;
    }
    if (thing->waterBehaviour == Behaviour::Swim || thing->waterBehaviour == Behaviour::Hover) found.push_back(item);
  }
  return found;
}

std::vector<std::string> ridersOn(const std::string& name) {
  const VehicleBase& boat = *Play::get<VehicleBase>(name);
  const Bounds body = Play::find(name + "/Holder/Touch")->get<Collider>()->bounds();
  std::vector<std::string> found;
  for (const ItemBase* item : afloat()) {
    const bool across = std::abs(item->position().x - body.center().x) < item->halfWidth + body.size().x / 2;
    const bool behind = item->position().y > boat.position().y;
    if (across && behind && standsOnADeck(*item, gunwale(name))) found.push_back(item->name());
  }
  return found;
}

class EveryBoat : public testing::TestWithParam<const char*> {};

TEST_P(EveryBoat, LeavesNothingAfloatOnItsDeckWhereItComesToRest) {
  const std::string name = GetParam();
  Play play;
  play.look(name);
  EXPECT_THAT(ridersOn(name), IsEmpty()) << "where it starts";
  seatSomeone(play, name);
  play.wait(1s);
  // Out to one coast and back to the other, and out again.
  for (const char* button : {"DriveLeft", "DriveRight", "DriveLeft"}) {
    play.down(0, button);
    play.wait(25s);
    play.up();
    play.waitUntil([] { return !Vehicles::activeVehicle->IsUnderWay(); }, 10s);
    play.wait(3s);
    EXPECT_THAT(ridersOn(name), IsEmpty()) << "after " << button << " at " << Play::item(name)->position().x;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryBoat, testing::ValuesIn(boats), [](const auto& test) { return test.param; });

// A boat may stop anywhere on its way, so nothing that hovers in the shipped seas stands on the deck line of any.
TEST(Afloat, NothingInTheShippedSeasHoversWhereABoatsDeckWouldCarryIt) {
  Play play;
  std::vector<float> decks;
  for (const char* boat : boats) {
    play.look(boat);
    if (!Play::get<VehicleBase>(boat)->submarine) decks.push_back(gunwale(boat));
  }
  std::set<std::string> riders;
  for (const std::string country : {"Hallig", "France", "USA", "Mexico", "Fiji", "India"}) {
    play.look(country);
    for (const ItemBase* item : afloat()) {
      if (item->portableItem->waterBehaviour != PortableItem::WaterBehaviour::Hover) continue;
      if (std::ranges::any_of(decks, [item](float deck) { return standsOnADeck(*item, deck); })) {
        riders.insert(fmt::format("{} at {:.1f}", item->name(), item->position().x));
      }
    }
  }
  EXPECT_THAT(riders, IsEmpty());
}

}  // namespace
}  // namespace ringland
