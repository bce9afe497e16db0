/*
 * Plays in the shipped countries with a simulated finger and checks that things can be picked up,
 * stay where they lie and are plentiful. The helpers at the top read the world's active country,
 * so they work only while a Play exists. The country tests gather items as Refs, touch them at
 * points on their trigger colliders, and compare their places before and after. Play can destroy
 * an item, so a Ref has to be tested again after touches.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <set>

#include "interaction/CameraController.h"
#include "interaction/ItemRaycaster.h"
#include "interaction/SwitchBase.h"
#include "interaction/TouchTrigger.h"
#include "persistence/Records.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "play/Invariants.h"
#include "play/RandomPlay.h"
#include "props/Character.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/Cover.h"
#include "world/ItemBases.h"
#include "world/Lamps.h"
#include "world/PortableItem.h"
#include "world/World.h"

namespace ringland {
namespace {

using testing::IsEmpty;
using Type = Container::ContainerType;

const Country& here() { return *World::instance->activeCountry; }

// Goes depth first and lists an item before what it holds, looking also inside things that are not
// portable themselves. The test that starts a country anew in rounds knows an item by its index,
// so the order must be the same in each fresh world.
void collectPortables(const ItemBase& holder, std::vector<Ref<ItemBase>>& found) {
  for (const Container* container : holder.containerList) {
    for (ItemBase* item : container->items) {
      if (item->state == ItemBase::State::Portable) found.emplace_back(item);
      collectPortables(*item, found);
    }
  }
}

std::vector<Ref<ItemBase>> portables() {
  std::vector<Ref<ItemBase>> found;
  collectPortables(here(), found);
  return found;
}

const Container& ground() {
  return **std::ranges::find(here().containerList, Type::ground, [](const Container* c) { return c->containerType; });
}

std::string describe(const ItemBase& item) {
  return fmt::format("{} in {} at {:.1f},{:.1f}", item.name(), item.Holder()->name(),
                     item.position().x - here().position().x, item.position().y);
}

/// Points all over a collider, from its middle outwards.
std::vector<Point> pointsOn(const Collider& collider) {
  const Bounds area = collider.bounds();
  std::vector<Point> points;
  // Gives nine points, the middle one first. On a collider 10 wide and 5 high they lie 0 or 4 to
  // the side and 0 or 2 up or down, so a tenth of the size is left at the edges.
  for (const float y : {0.F, 0.4F, -0.4F}) {
    for (const float x : {0.F, -0.4F, 0.4F}) {
      const Vec2 at = area.center() + area.size() * Vec2(x, y);
      points.push_back(Point::world(at.x, at.y));
    }
  }
  return points;
}

class ShippedCountry : public testing::TestWithParam<const char*> {
 protected:
  /// Opens whatever it is shut in, from the outside in, and lifts off the lids.
  static void uncover(Play& play, const ItemBase& item) {
    const ItemBase* holder = item.Holder();
    if (!holder || holder == &here()) return;
    uncover(play, *holder);
    const Container* container = item.parentContainer;
    for (const Container* rack : holder->containerList) {
      // While the item's container is not running, the first thing on another rack of the holder
      // is set down 4 to the right. The container is asked again before the next rack, so no more
      // is taken off than needed.
      if (rack->Is(Type::rack) && rack != container && !rack->items.empty() && !container->running()) {
        putDown(play, rack->items.front(), holder->position().x + 4);
      }
    }
    for (const DoorLeaf* leaf : holder->object()->allBelow<DoorLeaf>()) {
      // Only leaves that share the container's cover are tapped. The state is read again for each,
      // so a second leaf is left alone once the first has opened the container.
      if (container->state == Container::State::closed && leaf->cover == container->cover && leaf->running()) {
        play.tap(leaf);
      }
    }
  }

  // Presses on one point after another until the item has a raycaster, which is how the tests tell
  // that it is held. On success the finger stays down, and the caller must move and lift it.
  static bool pickUp(Play& play, const Ref<ItemBase> item) {
    for (const TouchTrigger* trigger : item->portableItem->triggerList) {
      if (!trigger->running()) continue;
      for (const Point& point : pointsOn(*trigger->get<Collider>())) {
        play.down(0, point);
        // A door in the way takes the touch, until the finger moves.
        if (!item->portableItem->raycaster) play.move(0, point.shifted(0, 0.5F));
        if (item->portableItem->raycaster) return true;
        play.move(0, point);
        play.wait(0.6s);
        play.up();
        play.wait(1s);
        // The touch may have destroyed the item, and its trigger list with it, so the loops must
        // not go on.
        if (!item) return false;
      }
    }
    return false;
  }

  /// Carries it to the front edge of the land, as near to `x` as there is room.
  static bool putDown(Play& play, const Ref<ItemBase> item, float x) {
    if (!pickUp(play, item)) return false;
    // The land need not lie evenly about the ground's origin.
    const Bounds land = ground().get<Collider>()->bounds();
    // Keeps 8 from both ends, so that steps aside of up to 4 stay on the land: land from -50 to 50
    // allows -42 to 42. The land must be at least 16 wide, or the limits given to std::clamp would
    // cross.
    x = std::clamp(x, land.min.x + 8, land.max.x - 8);
    play.look(x);
    // Tries the place itself, then 2 and 4 to both sides, and stops once the ground is the item's
    // container, which is tested while the finger is still down. The grip is read again each time:
    // with x 10 and a grip of 1, the finger first goes to 11.
    for (const float aside : {0.F, 2.F, -2.F, 4.F, -4.F}) {
      const Vec3 grip = item->portableItem->touchOffset;
      play.glide(0, Point::world(x + aside + grip.x, 0.4F + grip.y));
      if (item->parentContainer == &ground()) break;
    }
    play.up();
    play.wait(1.5s);
    return item && ground().Holds(item);
  }
};

TEST_P(ShippedCountry, EveryPortableItemCanBePutOnTheGroundAndStaysThere) {
  constexpr float elbowRoom = 11;
  // Holds indices into `portables()`, not items, because each round has a new world. `total`
  // starts at 1 to let the first round run. A round takes at least the first index left, as
  // `visited` is still empty then, so the loop comes to an end.
  std::set<std::size_t> tried;
  // Each round starts from a fresh world and takes items that lie too far apart to get in each other's way.
  for (std::size_t total = 1; tried.size() < total;) {
    Play play(GetParam());
    const std::vector<Ref<ItemBase>> items = portables();
    total = items.size();
    std::vector<float> visited;
    std::vector<std::pair<std::string, Vec2>> placed;
    for (std::size_t i = 0; i < total; ++i) {
      const Ref<ItemBase> item = items[i];
      if (!item || tried.contains(i)) continue;
      const float x = item->position().x;
      if (std::ranges::any_of(visited, [x](float other) { return std::abs(other - x) < elbowRoom; })) continue;
      visited.push_back(x);
      // Marked before the exceptions below, so that an item they pass over does not come up again
      // in the next round.
      tried.insert(i);

      // What lies on a fire belongs to the fire, and a target to the gallery, until it is shot.
      if (item->Holder()->fire || item->rootItemBase->shootingBar) continue;
      // Some gadgets only switch, and a machine's stock waits below the view until its button is pressed.
      if ((item->activatableItem && !item->activatableItem->dragable) || item->position().y < -5) continue;
      const std::string what = describe(*item);
      play.look(x);
      uncover(play, *item);
      if (putDown(play, item, x)) {
        placed.emplace_back(item->name(), item->position());
      } else {
        ADD_FAILURE() << what << " cannot be picked up and put on the ground";
      }
    }
    play.restart(GetParam());
    for (const auto& [name, at] : placed) {
      EXPECT_TRUE(std::ranges::any_of(ground().items,
                                      [&](const ItemBase* item) {
                                        return item->name() == name && glm::distance(Vec2(item->position()), at) < 0.1F;
                                      }))
          << name << " is not where it was put";
    }
    EXPECT_THAT(play.missing(), IsEmpty());
  }
}

/// Where a thing rests: what holds it, its place there and in the world, and what its record says.
struct Rest {
  Ref<Container> container;
  std::string name;
  Vec3 local{0}, world{0}, drawn{0}, saved{0};
  bool listed = false;

  // Members are set in the order of their declaration: `drawn` falls back on `world`, and `listed`
  // reads `container`, so both must stay declared after them. An item without a record has zero
  // for `saved`.
  explicit Rest(const ItemBase& item)
      : container(item.parentContainer),
        name(item.name()),
        local(item.object()->localPosition()),
        world(item.position()),
        drawn(item.portableItem && item.portableItem->spriteHolder ? item.portableItem->spriteHolder->position()
                                                                   : world),
        saved(item.itemData ? Vec3(item.itemData->xPos, item.itemData->yPos, item.itemData->zPos) : Vec3(0)),
        listed(container && container->containerData &&
               std::ranges::find(container->containerData->items, item.itemData) !=
                   container->containerData->items.end()) {}
};

/// How it differs from where it rested, or empty when it is still there.
std::string moved(const Rest& before, const ItemBase& item) {
  constexpr float tolerance = 0.02F;

  const Rest after(item);
  // Compared first, because local positions in two different containers say nothing about each
  // other. Only the first difference found is told.
  if (after.container != before.container) {
    return fmt::format("went into {}", after.container ? after.container->itemBase->name() : "nothing");
  }
  if (glm::distance(after.local, before.local) > tolerance || glm::distance(after.world, before.world) > tolerance) {
    const Vec3 by = after.world - before.world;
    return fmt::format("moved by {:.2f},{:.2f},{:.2f}", by.x, by.y, by.z);
  }
  if (glm::distance(Vec2(after.drawn), Vec2(before.drawn)) > tolerance) {
    const Vec3 by = after.drawn - before.drawn;
    return fmt::format("is drawn {:.2f},{:.2f} away", by.x, by.y);
  }
  if (glm::distance(after.saved, before.saved) > tolerance || after.listed != before.listed) {
    return fmt::format("is saved at {:.2f},{:.2f}", after.saved.x, after.saved.y);
  }
  return "";
}

TEST_P(ShippedCountry, ATapLeavesEveryThingWhereItLies) {
  // Only fruit hanging in a tree is picked by a tap.
  Play play(GetParam());
  for (const Ref<ItemBase>& item : portables()) {
    if (!item || !item->object()->active() || !item->parentContainer || item->Holder()->tree) continue;
    const std::string what = describe(*item);
    play.look(item->position().x);
    play.wait(0.5s);
    for (const TouchTrigger* trigger : item->portableItem->triggerList) {
      if (!trigger->running()) continue;
      const std::vector<Point> points = pointsOn(*trigger->get<Collider>());
      // The search taps as it goes and stops at the first touch that reached this item. A touch
      // that something else took returns false, and the next point is tried.
      const auto taken = std::ranges::find_if(points, [&](const Point& point) {
        // Taken anew before each touch, so that what earlier taps changed is not counted.
        const Rest before(*item);
        play.down(0, point);
        const bool tapped = item->portableItem->raycaster;
        play.wait(0.1s);
        play.up();
        play.wait(1.5s);
        if (!tapped) return false;
        if (item) {
          EXPECT_EQ(moved(before, *item), "") << what;
        } else {
          // Taken from a dispenser, it is given back, and another lies in its place.
          const auto& left = before.container->items;
          EXPECT_TRUE(std::ranges::any_of(left, [&](const ItemBase* other) {
            return other->name() == before.name && glm::distance(other->position(), before.world) < 0.02F;
          })) << what;
        }
        return true;
      });
      if (taken != points.end() || !item) break;
    }
  }
  EXPECT_THAT(brokenInvariants(), IsEmpty());
}

TEST_P(ShippedCountry, EveryScreenOfLandHasThingsThatAnswerATouch) {
  Play play(GetParam());
  play.wait(1s);
  EXPECT_THAT(brokenInvariants(), IsEmpty());
  std::vector<Collider*> touchable = here().object()->allBelow<Collider>();
  std::erase_if(touchable, [](const Collider* c) {
    const auto* trigger = c->get<TouchTrigger>();
    const bool portable = trigger && trigger->itemBase->state == ItemBase::State::Portable;
    return !c->running() || !(portable || c->get<SwitchBase>() || c->get<DoorLeaf>() || c->get<Lamp>());
  });
  const Bounds land = ground().get<Collider>()->bounds();
  const float width = CameraController::frustrumSize.x;
  // Windows as wide as the view move along in steps of 2 and must end inside the land. With land
  // from -50 to 50 and a view 20 wide, the last starts at 28, since 30 + 20 is not below 50.
  for (float left = land.min.x; left + width < land.max.x; left += 2) {
    std::set<const Object*> things;
    for (const Collider* collider : touchable) {
      const float x = collider->position().x;
      // Colliders with the same parent object count as one thing, and a thing counts by its
      // position, not by how far it reaches.
      if (x > left && x < left + width) things.insert(collider->object()->parent());
    }
    EXPECT_GE(things.size(), 5) << "from x " << left - here().position().x;
  }
}

TEST_P(ShippedCountry, RoughPlayBreaksNothing) {
  Play play(GetParam());
  // The seed comes from the country's name, not from a clock. std::hash promises equal results
  // only within one run of a program, so another library can lead to another play.
  RandomPlay(play, std::hash<std::string_view>()(GetParam())).run(400);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedCountry, testing::ValuesIn(countryNames),
                         [](const auto& country) { return country.param; });

TEST(ToolBox, ClanksWhenSomethingGoesInAndOldSavesStillHaveIt) {
  Play play("Hallig");
  play.look("box_tools");
  // Drops what was heard so far, so that the check below is about the put alone.
  Play::sounds();
  play.put("wheel_road", "box_tools");
  EXPECT_EQ(Play::holderOf("wheel_road"), "box_tools");
  EXPECT_THAT(Play::sounds(), testing::Contains("toolBoxDrop"));

  // It was saved under another name before.
  ItemBase* box = World::instance->GetItemInstance("hallig_toolbox");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->name(), "box_tools");
  destroy(box->object());
}

TEST(ShippedWorld, AChestHidesWhatLiesInItBehindItsFrontUnderWaterAsOnLand) {
  Play play("Fiji");
  for (const bool wet : {false, true}) {
    const auto items = Play::items();
    const auto found = std::ranges::find_if(items, [wet](const ItemBase* item) {
      return item->name() == "chest" && item->parentContainer->Is(Type::water) == wet;
    });
    ASSERT_NE(found, items.end());
    ItemBase* chest = *found;
    play.look(chest->position().x);
    play.tap(chest);
    play.wait(1s);
    const auto inside = std::ranges::find_if(chest->containerList, [](const Container* c) { return c->Is(Type::box); });
    ASSERT_NE(inside, chest->containerList.end());
    // An empty chest would give two equal pictures and prove nothing.
    ASSERT_FALSE((*inside)->items.empty());

    // A band of the front planks, below the rim, in front of what lies on the chest's floor.
    const Vec3 floor = (*inside)->position();
    const auto front = [&] {
      const Screenshot shot = Graphics::capture();
      std::vector<Color32> seen;
      // Sideways the samples go with the chest's width, upwards they do not: a chest 4 wide is
      // sampled from -1.4 to 1.4 beside the middle, and from 0.05 to 0.3 above the floor of its
      // box.
      for (float x = -0.35F; x <= 0.35F; x += 0.05F) {
        for (float y = 0.05F; y <= 0.3F; y += 0.05F) {
          seen.push_back(shot.at(Camera::main()->worldToScreen(floor + Vec3(x * chest->size.x, y, 0))));
        }
      }
      return seen;
    };
    const auto withContent = front();
    // No play time passes between the two pictures, so only the content can make them differ. It
    // is hidden, not destroyed, and shown again before play goes on.
    for (ItemBase* item : (*inside)->items) item->object()->setActive(false);
    EXPECT_EQ(front(), withContent) << (wet ? "under water" : "on land");
    for (ItemBase* item : (*inside)->items) item->object()->setActive(true);
  }
}

TEST(ShippedWorld, IsWellStocked) {
  std::size_t total = 0;
  std::set<std::string> kinds, inhabitants;
  for (const char* country : countryNames) {
    const Play play(country);
    const auto items = portables();
    // The set runs on through the countries, so only names not met in an earlier one count: growth
    // from 6 to 12 gives the 6 asked for. The order of `countryNames` decides which country a
    // shared name counts for.
    const std::size_t inhabitantsElsewhere = inhabitants.size();
    for (const ItemBase* item : items) {
      kinds.insert(item->name());
      if (item->character && item->character->characterType == Character::CharacterType::human) {
        inhabitants.insert(item->name());
      }
    }
    total += items.size();
    EXPECT_GE(items.size(), 60) << country;
    EXPECT_GE(inhabitants.size() - inhabitantsElsewhere, 6) << country;

    const auto containers = here().object()->allBelow<Container>();
    for (const Type type : {Type::bed, Type::seat, Type::trashcan}) {
      EXPECT_TRUE(std::ranges::any_of(containers, [type](const Container* c) { return c->Is(type) && !c->postBox; }))
          << country << " has no " << enumName(type);
    }
    EXPECT_EQ(std::ranges::count_if(containers, &Container::postBox), 1) << country;
  }
  EXPECT_GE(total, 500);
  EXPECT_GE(kinds.size(), 200);
}

}  // namespace
}  // namespace ringland
