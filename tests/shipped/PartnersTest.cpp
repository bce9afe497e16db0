#include <fmt/format.h>
#include <gtest/gtest.h>

#include "interaction/CameraController.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Play.h"
#include "props/BodyParts.h"
#include "props/Cooking.h"
#include "props/Fire.h"
#include "props/Music.h"
#include "props/Office.h"
#include "props/Plants.h"
#include "props/Trees.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/Cover.h"
#include "world/World.h"

namespace ringland {
namespace {

/// What the child does with a thing and the partner that lies near it.
enum class Use { sow, dig, grill, cook, pay, burn, fellAndBurn, ride, playRecord, print };

struct Pair {
  const char* country;
  const char* thing;
  float at;  ///< Where the thing lies, from the country's middle: of several of its name, the nearest.
  const char* partner;
  Use use;
  const char* other = nullptr;  ///< The tree that the saw fells into logs, or the food cooked in the pan.
};

std::string id(const Object* object) { return "#" + std::to_string(object->id()); }

/// The thing of that name nearest to a place in the country, taken out of its dispenser when it lies in one.
std::string thingNear(Play& play, const Pair& pair) {
  const auto& containers = World::instance->activeCountry->containerList;
  const Container* ground = *std::ranges::find(containers, Container::ContainerType::ground, &Container::containerType);
  const float x = ground->position().x + pair.at;
  play.look(x);
  play.wait(0.5s);
  // Hidden ones too: what lies in a shut chest.
  const ItemBase* thing = nullptr;
  const auto distance = [x](const ItemBase* item) { return std::abs(item->position().x - x); };
  for (const ItemBase* item : Play::items()) {
    if (item->name() == pair.thing && (!thing || distance(item) < distance(thing))) thing = item;
  }
  if (!thing) throw std::runtime_error(fmt::format("there is no {} near {}", pair.thing, x));
  return id(thing->object());
}

/// Opens a shut chest or box around it.
void uncover(Play& play, const std::string& thing) {
  const Container* container = Play::item(thing)->parentContainer;
  if (!container || container->state != Container::State::closed) return;
  for (const DoorLeaf* leaf : container->itemBase->object()->allBelow<DoorLeaf>()) {
    if (leaf->cover == container->cover && leaf->running()) play.tap(leaf);
  }
}

bool anyTroughSown(const std::string& bed) {
  const auto troughs = Play::find(bed)->allBelow<SeedTrough>();
  return std::ranges::any_of(troughs, [](const SeedTrough* trough) { return trough->plant != nullptr; });
}

/// Plays the pair by gestures and answers whether the partner did its part.
bool play(Play& play, const Pair& pair) {
  const std::string thing = thingNear(play, pair);
  uncover(play, thing);
  const Object* partnerObject = Play::find(pair.partner);
  if (!partnerObject) return false;
  const std::string partner = id(partnerObject);
  // Both on screen, well away from the edges, where a carry would scroll the world.
  play.look((Play::find(thing)->position().x + Play::find(partner)->position().x) / 2);
  const Ref<Object> carried = Play::find(thing);
  const auto backHome = [&play, home = Point::screen(Point(thing).pixel())] {
    play.glide(0, home);
    play.up();
    play.wait(1s);
  };
  switch (pair.use) {
    case Use::sow: {
      play.carry(thing, Point(partner).shifted(0.6F, 3));
      const bool sown = play.waitUntil([&] { return anyTroughSown(partner); }, 5s);
      backHome();
      return sown;
    }
    case Use::dig: {
      const std::string halves = std::string(pair.partner) + "_sliced";
      const int before = Play::count(halves);
      play.carry(thing, Point(partner).shifted(0, 0.4F));
      const bool cut = play.waitUntil([&] { return Play::count(halves) == before + 2; }, 3s);
      backHome();
      return cut;
    }
    case Use::grill:
      play.drag(thing, partner + "/Grate");
      play.wait(4s);
      return Play::holderOf(thing) == pair.partner && Play::get<Grill>(partner)->isActive &&
             Play::get<SpriteRenderer>(thing + "/Browned")->color.a > 0.5F;
    case Use::cook: {
      // The pan on the hob (carried there unless it stands on it), something in it, and the hob lit.
      if (Play::holderOf(thing) != pair.partner) play.drag(thing, partner + "/LeftPlate");
      const std::string food = id(Play::find(pair.other));
      play.look((Play::find(food)->position().x + Play::find(partner)->position().x) / 2);
      play.drag(food, thing + "/Inside");
      play.tap(partner + "/Touch");
      play.wait(3.5s);
      const auto& cooked = Play::get<Container>(thing + "/Inside")->items;
      return Play::holderOf(thing) == pair.partner && cooked.size() == 1 && cooked[0]->name() == "meal";
    }
    case Use::pay: {
      const Object* tray = Play::find(partner + "/Tray");
      // By its upper rim, which stands out of a purse or a chest.
      play.drag(Point(thing).shifted(0, 0.25F), partner + "/Slot");
      play.wait(0.5s);
      return !carried && tray->children().size() == 1;
    }
    case Use::burn:
      play.drag(thing, partner);
      return Play::holderOf(thing) == pair.partner && Play::get<Fire>(partner)->fireState == Fire::FireState::on;
    case Use::fellAndBurn: {
      const auto* tree = Play::get<Tree>(pair.other);
      play.look(tree->position().x);
      play.carry(thing, Point(tree).shifted(1, 0.6F));
      const bool felled = play.waitUntil([&] { return tree->growthPhase == GrowingItem::GrowthPhase::crump; }, 3s);
      backHome();
      play.wait(1s);
      if (!felled) return false;
      const std::string log = id(Play::find("firewood"));
      play.look((Play::find(log)->position().x + Play::find(partner)->position().x) / 2);
      play.drag(log, partner);
      return Play::holderOf(log) == pair.partner && Play::get<Fire>(partner)->fireState == Fire::FireState::on;
    }
    case Use::ride: {
      // Held by its middle, with its feet on the saddle.
      const auto& seats = Play::item(partner)->containerList;
      const Container* seat = *std::ranges::find_if(seats, &Container::characterContainer);
      const float grip = Play::item(thing)->portableItem->touchOffset.y;
      play.drag(thing, Point::world(seat->position().x, seat->position().y + grip));
      return Play::holderOf(thing) == pair.partner;
    }
    case Use::print: {
      // The paper is taken out, fed in again, and the printer tapped.
      play.drag(thing, Point(partner).shifted(-3, -0.5F));
      play.drag(thing, partner + "/PaperTray");
      play.tap(partner);
      const auto& printed = Play::get<Printer>(partner)->pullout->items;
      return Play::holderOf(thing) == pair.partner && printed.size() == 1 &&
             printed[0]->name().starts_with("printout_");
    }
    case Use::playRecord:
      play.drag(thing, partner);
      return Play::get<Vinylplayer>(partner)->playingRecord() == pair.thing;
  }
  return false;
}

// Each thing that asks for something to be done with it, and the partner beside it that does it.
const Pair pairs[] = {
    {"Hallig", "seeds_vegetable", 21.4F, "garden_bed", Use::sow},
    {"Mexico", "seeds_vegetable", -19.2F, "garden_bed", Use::sow},
    {"India", "seeds_flower", 27.4F, "india_flower_bed", Use::sow},
    {"Fiji", "sand_spade", 1.5F, "sandcastle", Use::dig},
    {"Mexico", "sand_spade", -71, "sandpyramid", Use::dig},
    {"USA", "sand_spade", 45.6F, "sandpile", Use::dig},
    {"USA", "sausage", -86.3F, "grill", Use::grill},
    {"Fiji", "grillFish", -25.9F, "fiji_grill", Use::grill},
    {"Mexico", "pan", 12.2F, "mexico_stove", Use::cook, "corn"},
    {"France", "coin", -9.8F, "candyMachine", Use::pay},
    {"USA", "coin", 76.4F, "vendingMachine", Use::pay},
    {"USA", "coin", -15.2F, "vendingMachine", Use::pay},
    {"India", "coin", 3.4F, "candyMachine", Use::pay},
    {"Fiji", "coin", -4, "candyMachine", Use::pay},
    {"USA", "firewood", -98, "campfire", Use::burn},
    {"Fiji", "firewood", -29.8F, "campfire", Use::burn},
    {"Hallig", "chainsaw", 33.2F, "campfire", Use::fellAndBurn, "apple_tree"},
    {"USA", "vinylrecord_yellow", 67.3F, "record_player", Use::playRecord},
    {"USA", "printer_paper", 24, "printer", Use::print},
    {"Hallig", "hinnerk", 13.8F, "horse", Use::ride},
    {"USA", "winona", -91.7F, "horse", Use::ride},
    {"USA", "mei", -62.5F, "dinosaur", Use::ride},
    {"India", "priya", 37.6F, "elephant", Use::ride},
    {"Mexico", "itzel", 66, "skeleton", Use::ride},
    {"Mexico", "rosario", 13.4F, "donkey", Use::ride},
};

TEST(Partners, EachThingWorksWithThePartnerBesideIt) {
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(fmt::format("{} and {} in {}", pair.thing, pair.partner, pair.country));
    Play game(pair.country);
    EXPECT_TRUE(play(game, pair));
  }
}

// The chest on the lagoon floor is far from any coin slot: its treasure is a crown, which the divers on the beach can
// wear. Opened, it shows the crown over its front, where a finger takes it out and carries it along the shore.
TEST(Partners, TheSunkenTreasureStandsOutAndGoesOnADiversHead) {
  Play game("Fiji");
  const auto items = Play::items();
  const auto sunken = std::ranges::find_if(items, [](const ItemBase* item) {
    return item->name() == "chest" && item->parentContainer->Is(Container::ContainerType::water);
  });
  ASSERT_NE(sunken, items.end());
  const std::string chest = id((*sunken)->object());
  game.look(Play::find(chest)->position().x);
  const Container* inside = (*sunken)->containerList.front();
  ASSERT_EQ(inside->items.size(), 1U);
  const std::string treasure = id(inside->items[0]->object());
  EXPECT_EQ(inside->items[0]->name(), "crown");

  // One tap on the lid, which leaves the crown where it lies.
  const auto leaves = Play::find(chest)->allBelow<DoorLeaf>();
  game.tap(*std::ranges::find_if(leaves, &DoorLeaf::running));
  ASSERT_EQ(inside->state, Container::State::open);
  ASSERT_EQ(Play::item(treasure)->object()->localPosition().y, 0);
  // A good part of it stands over the front, where a finger can take it.
  const float rim = inside->frontTrigger->bounds().max.y;
  const Bounds picture = Play::get<SpriteRenderer>(treasure + "/Picture")->bounds();
  EXPECT_GT(picture.max.y - rim, picture.size().y * 0.3F);

  // Carried by that part to the edge of the screen, it takes the view along to the divers.
  const Ref<Object> diver = Play::find("jone");
  ASSERT_TRUE(diver);
  game.down(0, Point::world(picture.center().x, rim + 0.15F));
  ASSERT_EQ(Play::holderOf(treasure), "");
  game.glide(0, "4,360");
  const bool arrived =
      game.waitUntil([&] { return CameraController::instance->position().x < diver->position().x + 6; }, 10s);
  ASSERT_TRUE(arrived);
  const auto* head = diver->allBelow<CharacterHead>().front();
  game.glide(0, Point::world(head->position().x, head->position().y + 0.3F));
  game.up();
  game.wait(1s);
  EXPECT_EQ(Play::holderOf(treasure), "jone");
  EXPECT_EQ(Play::item(treasure)->parentContainer.get(), head);
}

}  // namespace
}  // namespace ringland
