/*
 * Works the kitchens by simulated touches, from fetching an ingredient to somebody eating or
 * drinking the result, and looks into the containers at the steps between. Cook opens a country at
 * one machine and supplies the moves that the tests share, passing things about as id strings that
 * are looked up again at each use. Choices of the nearest thing depend on where the camera stands
 * at that moment. The waits belong to the checks: some outlast a machine's work, others end on
 * purpose before it is done. Many tests close with a restart, over which the things near the view
 * must keep their numbers.
 */
#include <gtest/gtest.h>

#include <map>

#include "interaction/CameraController.h"
#include "platform/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "play/Invariants.h"
#include "play/Play.h"
#include "props/BodyParts.h"
#include "props/Character.h"
#include "props/Cooking.h"
#include "props/Crafting.h"
#include "props/Liquids.h"
#include "props/Mixers.h"
#include "props/SnackMachines.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {
namespace {

using Names = std::vector<std::string>;

/// Plays at one machine. Things are named by "#id", because dispensers make many of one name.
class Cook : public Play {
 public:
  Cook(const char* country, std::string_view machine) : Play(country) {
    look(machine);
    wait(0.5s);
  }

  // The id is turned back into the object through the usual lookup by name, so the string goes
  // wherever a name does. It names one object only: once that is eaten or replaced, a new id is
  // needed.
  static std::string id(Target thing) { return "#" + std::to_string(thing->id()); }
  static std::string nearest(std::string_view name) { return id(item(name)); }

  // Names come in the order of the container's items, so comparisons with a list check order and
  // number as well as kind.
  static Names contentOf(std::string_view container) {
    Names names;
    for (const ItemBase* inner : get<Container>(container)->items) names.push_back(inner->name());
    return names;
  }
  // An empty container makes at() throw, which ends the test there instead of going on with a bad
  // id.
  static std::string firstIn(std::string_view container) { return id(get<Container>(container)->items.at(0)); }

  /// Takes a fresh one from its dispenser.
  void fetch(std::string_view name, std::string_view target) { bring(fresh(name), target); }

  // Only things still lying in a container with renewContent set qualify, which tells a new one
  // from those of the same name that were taken out earlier. The nearest to the view wins.
  static std::string fresh(std::string_view name) {
    return id(closest<ItemBase>([name](const ItemBase* i) {
      return i->name() == name && i->parentContainer && i->parentContainer->renewContent;
    }));
  }

  /// With both ends well away from the edges of the screen, which would scroll.
  void bring(const std::string& thing, std::string_view target) {
    // Pinned to an id once, so that the scrolling and the put are sure to mean the same object
    // when several share the name.
    const std::string goal = id(existing(target));
    // The view goes to the midpoint: a thing at x 10 and a goal at x 16 centre it on 13, with each
    // of them 3 away.
    look((existing(thing)->position().x + existing(goal)->position().x) / 2);
    put(thing, goal);
  }

  /// Holds a tool or a jug so far over something, then takes it back.
  void holdOver(const std::string& tool, const std::string& target, Vec2 offset, Seconds time) {
    const Vec3 home = existing(tool)->position();
    look((home.x + existing(target)->position().x) / 2);
    // Both places are fixed as pixels after the look, because scrolling changes where things are
    // on the screen, and before the carry, because the tool then leaves its place and could no
    // longer tell where it came from.
    const Point above = Point::screen(Point(target).shifted(offset.x, offset.y).pixel());
    const Point back = Point::screen(Point(tool).pixel());
    carry(tool, above);
    wait(time);
    glide(0, back);
    up();
    wait(1s);
  }

  void feed(const std::string& food) {
    // Taken before the food moves, since its name may later find another thing or none. The
    // failure message is only put together when the check fails, and then the Ref still has an
    // object to name.
    Ref<Object> eaten = existing(food);
    // The mouth is chosen before bring scrolls, so it is the one nearest to the view as the caller
    // left it.
    bring(food, id(mouth()));
    EXPECT_FALSE(eaten) << "nobody ate " << eaten->name();
  }

  void drink(const std::string& cup) {
    Cup* drink = get<Cup>(cup);
    // Without this, a cup that had never been filled would pass the check for empty at the end. A
    // failed ASSERT leaves only this method; the calling test runs on.
    ASSERT_EQ(drink->fillLevel, Cup::FillLevel::full);
    const Vec3 lips = mouth()->position();
    look((lips.x + drink->position().x) / 2);
    drag(cup, Point::world(lips.x, lips.y - 0.3F));
    EXPECT_EQ(drink->fillLevel, Cup::FillLevel::empty);
  }

  void openOrShut(const std::string& oven) {
    // Read before the tap, both to choose where to tap and to prove afterwards that the door has
    // changed over. An open door is tapped 1.2 to the left of its Open part, a shut one on its
    // Shut part.
    const bool open = get<Oven>(oven)->isOpen;
    tap(open ? Point(oven + "/Open").shifted(-1.2F, 0) : Point(oven + "/Shut"));
    ASSERT_NE(get<Oven>(oven)->isOpen, open);
  }

  // Leaves the result in the bowl and returns its id. The bowl should be empty beforehand, because
  // the first thing in it is taken for the new dough.
  std::string knead() {
    fetch("egg", "mixer/Bowl");
    tap("mixer");
    wait(2s);
    return firstIn("mixer/Bowl");
  }

  /// A restart must neither lose nor bring back any of these.
  void expectKeptOverRestart(const Names& names) {
    // Counts the listed names within 20 of the view. A name with nothing nearby gets no entry, so
    // a kind that vanishes altogether still makes the two maps differ.
    const auto census = [&names] {
      std::map<std::string, int> counts;
      for (const ItemBase* thing : items()) {
        const bool nearby = std::abs(thing->position().x - view()) < 20;
        if (nearby && std::ranges::count(names, thing->name()) > 0) ++counts[thing->name()];
      }
      return counts;
    };
    wait(1s);
    EXPECT_EQ(brokenInvariants(), Names{});
    // The census depends on the view, so the same x is restored after the restart; otherwise
    // another stretch of the country might be counted.
    const float x = view();
    const auto before = census();
    restart();
    look(x);
    wait(0.5s);
    EXPECT_EQ(census(), before);
  }

 private:
  static float view() { return CameraController::instance->position().x; }

  static Object* existing(std::string_view name) {
    Object* found = find(name);
    // Throwing here gives the missing name in the test's output, where a null pointer would only
    // crash at the caller.
    if (!found) throw std::runtime_error("nothing is called " + std::string(name));
    return found;
  }

  template <class T>
  static T* closest(auto fits) {
    // Filters first, then sorts by sideways distance from the camera; height plays no part. When
    // nothing fits, at(0) throws.
    std::vector<T*> found = Scene::all<T>();
    std::erase_if(found, std::not_fn(fits));
    std::ranges::sort(found, {}, [](const T* thing) { return std::abs(thing->position().x - view()); });
    return found.at(0);
  }

  static CharacterMouth* mouth() {
    return closest<CharacterMouth>([](const CharacterMouth* slot) {
      const Character* figure = slot->itemBase->character;
      // Only a running mouth of a human who is awake will do, so that animals and sleepers
      // standing nearer are passed over.
      return slot->running() && figure->characterType == Character::CharacterType::human &&
             figure->sleepingState == Character::SleepingState::awake;
    });
  }
};

TEST(Bakery, AnEggIsKneadedRolledBakedAndEaten) {
  Cook cook("France", "mixer");
  // Every round starts with the door open, shuts it to bake and opens it again to get the food
  // out, so the toggling calls stay in step.
  cook.openOrShut("brickOven");
  const struct {
    const char *shape, *baked;
  } cases[] = {{"dough", "toast"}, {"dough_baguette", "baguette"}, {"dough_croissant", "croissant"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    const std::string lump = cook.knead();
    cook.drag(lump, Point("mixer").shifted(2.2F, -0.6F));
    // Kneading already gives plain dough, so the first case skips the rolling. For the others, the
    // pin is held on the lump until the wanted shape appears.
    if (!Play::find(c.shape)) {
      // The pin's resting place is noted as a pixel before it is picked up. It goes back there
      // before the finger lifts, so that it isn't dropped on the dough.
      const Point aside = Point::screen(Point("rollingPin").shifted(0.2F, 0).pixel());
      cook.down(0, "rollingPin");
      cook.wait(0.6s);
      cook.move(0, lump);
      ASSERT_TRUE(cook.waitUntil([&] { return Play::find(c.shape); }, 2s));
      cook.move(0, aside);
      cook.wait(0.2s);
      cook.up();
      cook.wait(1s);
    }
    cook.bring(c.shape, "brickOven/Interior");
    cook.openOrShut("brickOven");
    cook.wait(1s);
    cook.wait(2.5s);
    ASSERT_EQ(Cook::contentOf("brickOven/Interior"), Names{c.baked});
    cook.openOrShut("brickOven");
    cook.expectKeptOverRestart({"egg", "dough", "dough_baguette", "dough_croissant", c.baked});
    // The restart check only compares before with after, so dough left lying about would pass it.
    // This asks that none remains at all.
    EXPECT_EQ(Play::count("dough") + Play::count("dough_baguette") + Play::count("dough_croissant"), 0);
    cook.feed(Cook::firstIn("brickOven/Interior"));
  }
}

TEST(Bakery, FlourOrMilkAloneMakeADoughThoughTheTapLiftsTheMixer) {
  for (const char* vessel : {"flour", "milk"}) {
    SCOPED_TRACE(vessel);
    Cook cook("France", "mixer");
    cook.holdOver(Cook::nearest(vessel), "mixer", {0.3F, 1.2F}, 2s);
    // Nothing but the held vessel has been added, so a full mixer here shows that the pour alone
    // was enough for the dough checked below.
    ASSERT_EQ(Play::get<Mixer>("mixer")->fillLevel, Mixer::FillLevel::full);
    cook.tap("mixer");
    cook.wait(2s);
    cook.tap(Point("mixer").shifted(0.9F, 1));
    cook.wait(2s);
    EXPECT_EQ(Cook::contentOf("mixer/Bowl"), Names{"dough"});
  }
}

TEST(Bakery, ACakeNeedsTheDoorShutForFourSecondsAndIsCutIntoSlices) {
  Cook cook("France", "mixer");
  cook.bring(cook.knead(), "cakePan/Inside");
  cook.openOrShut("brickOven");
  cook.bring("cakePan", "brickOven/Interior");
  ASSERT_EQ(Cook::contentOf("brickOven/Interior"), Names{"cakePan"});
  // Shut and opened again at once. The 5 seconds that follow are longer than the baking takes, yet
  // the dough must stay dough, because time with the door open doesn't count.
  cook.openOrShut("brickOven");
  cook.openOrShut("brickOven");
  cook.wait(5s);
  ASSERT_EQ(Cook::contentOf("cakePan/Inside"), Names{"dough"});

  cook.openOrShut("brickOven");
  // Restarted while the cake is baking: it must still get done afterwards, without the door being
  // touched again.
  cook.restart();
  cook.look("brickOven");
  cook.wait(4.5s);
  const Names baked = Cook::contentOf("cakePan/Inside");
  ASSERT_EQ(baked.size(), 1U);
  // Which cake comes out is not fixed, so it only has to be one of the pan's availableContent. Its
  // name is then used to find the slices: a berryCake would give berryCake_sliced.
  EXPECT_TRUE(std::ranges::count(Play::get<CakePan>("cakePan")->availableContent, baked[0])) << baked[0];

  cook.openOrShut("brickOven");
  const std::string cake = Cook::firstIn("cakePan/Inside");
  cook.drag(cake, Point("knife").shifted(-3.2F, 0.5F));
  cook.holdOver(Cook::nearest("knife"), cake, {0, 0.6F}, 0.5s);
  EXPECT_EQ(Play::count(baked[0] + "_sliced"), 3);
  cook.expectKeptOverRestart({baked[0], baked[0] + "_sliced", "dough"});
  cook.feed(baked[0] + "_sliced");
}

TEST(Mixers, OnlyHumAtWhatTheyCannotMix) {
  const struct {
    const char *country, *machine, *bowl, *control;
    // What the bowl holds before the tap, in order. The last name is fetched; a first name of
    // dough means kneading first. So France has an egg added to a finished dough, and Mexico gets
    // a single tomato.
    Names before;
  } cases[] = {{"France", "mixer", "mixer/Bowl", "mixer", {"dough", "egg"}},
               {"Mexico", "cocoaMachine", "cocoaMachine/Hopper", "cocoaMachine/MixButton", {"tomato"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    Cook cook(c.country, c.machine);
    if (c.before.front() == "dough") cook.knead();
    cook.fetch(c.before.back(), c.bowl);
    ASSERT_EQ(Cook::contentOf(c.bowl), c.before);
    // The result is dropped on purpose: in the France case kneading has already run the mixer, and
    // the count below is about the next tap alone.
    Play::sounds();
    cook.tap(c.control);
    EXPECT_EQ(std::ranges::count(Play::sounds(), "mixer"), 1);
    cook.wait(2.5s);
    EXPECT_EQ(Cook::contentOf(c.bowl), c.before);
    EXPECT_EQ(Play::item(c.machine)->get<MixingMachine>()->fillLevel, Mixer::FillLevel::empty);
  }
}

TEST(Knife, CutsOnlyWhatItIsHeldToForAMoment) {
  Cook cook("France", "knife");
  const std::string cake = Cook::nearest("berryCake");
  // Read while the cake is whole, because the cake is gone by the time the slices are counted.
  const int slices = Play::item(cake)->portableItem->sliceCount;
  const Point home = Point::screen(Point("knife").pixel());
  const Point above = Point::screen(Point(cake).shifted(0, 0.6F).pixel());
  // Both rounds use the same cake. A touch of 0.15 seconds must leave it whole, and 0.5 seconds
  // then cuts it.
  for (const auto& [contact, cut] : {std::pair{0.15s, false}, {0.5s, true}}) {
    SCOPED_TRACE(contact.count());
    cook.down(0, home);
    cook.wait(0.6s);
    cook.move(0, above);
    cook.wait(contact);
    cook.move(0, home);
    cook.up();
    cook.wait(1s);
    EXPECT_EQ(Play::find(cake) == nullptr, cut);
    EXPECT_EQ(Play::count("berryCake_sliced"), cut ? slices : 0);
  }
}

TEST(Knife, AllThatItCutsHasSlices) {
  Play play("France");
  for (const Object* model : Resources::loadAll("Items")) {
    const auto* item = model->get<ItemBase>();
    using enum ItemBase::Features;
    if (!item || (!item->GetFeature(vegetable) && !item->GetFeature(cake))) continue;
    // The slices are looked up by adding _sliced to the model's name, so a new vegetable or cake
    // needs a model named to match.
    EXPECT_TRUE(makeItem(model->name() + "_sliced")) << model->name();
  }
}

TEST(Hob, CooksOnceBesideAnEmptyPotButNotWhileThePanIsLifted) {
  Cook cook("Hallig", "cooker");
  const std::string pan = Cook::firstIn("cooker/RightPlate");
  cook.fetch("carrot", pan + "/Inside");
  cook.tap("cooker/Touch");
  // The hob is on, but the pan is held by the finger for these 2 seconds, so the carrot must still
  // be raw.
  cook.hold(Point(pan).shifted(0, -0.3F), 2s);
  ASSERT_EQ(Cook::contentOf(pan + "/Inside"), Names{"carrot"});

  cook.wait(3.2s);
  ASSERT_EQ(Cook::contentOf(pan + "/Inside"), Names{"meal"});
  // The id is kept because a meal cooked again would still be called meal; only a changed id gives
  // the replacement away.
  const std::string meal = Cook::firstIn(pan + "/Inside");
  cook.wait(6s);
  EXPECT_EQ(Cook::firstIn(pan + "/Inside"), meal) << "it was cooked again";
  cook.expectKeptOverRestart({"meal", "carrot"});
  cook.feed("meal");
}

TEST(Hob, EachPanCooksOnlyWhatLiesInIt) {
  // The pot on the other plate holds nothing, or an egg, which is for baking and not for the hob.
  for (const Names& inPot : {Names{}, Names{"egg"}}) {
    SCOPED_TRACE(inPot.size());
    Cook cook("Hallig", "cooker");
    const std::string pot = Cook::firstIn("cooker/LeftPlate"), pan = Cook::firstIn("cooker/RightPlate");
    cook.tap("fridge");
    if (!inPot.empty()) cook.bring(Cook::nearest("egg"), pot + "/Inside");
    cook.bring(Cook::nearest("tomato"), pan + "/Inside");
    cook.tap("cooker/Touch");
    cook.wait(3s);
    EXPECT_EQ(Cook::contentOf(pan + "/Inside"), Names{"meal"});
    // The pot must be just as it was: empty, or with its egg still an egg, although the pan beside
    // it has cooked.
    EXPECT_EQ(Cook::contentOf(pot + "/Inside"), inPot);
  }
}

TEST(Hob, AndOvenCookOnWhenTheOtherStops) {
  Cook cook("Hallig", "cooker");
  const std::string pot = Cook::firstIn("cooker/LeftPlate");
  // Expects the hob to be switched on already. A failed ASSERT in here leaves only the lambda, not
  // the test.
  const auto cookInPot = [&] {
    cook.fetch("carrot", pot + "/Inside");
    ASSERT_TRUE(Play::get<Oven>("cooker")->isCooking);
  };

  // A dough whose baking the door broke off must not make the hob bake cakes.
  cook.openOrShut("cooker");
  // Tray and dough are put in directly, since this test is about the two cooking processes and not
  // about carrying.
  const ItemBase* tray = makeItemIn(Play::get<Container>("cooker/Interior"), "bakingTray");
  const std::string inTray = Cook::id(tray->containerList[0]);
  makeItemIn(tray->containerList[0], "dough");
  // Shutting the door starts the baking and opening it breaks it off. The door is then left open
  // while the hob cooks the first carrot.
  cook.openOrShut("cooker");
  cook.openOrShut("cooker");
  cook.tap("cooker/Touch");
  cookInPot();
  cook.wait(3s);
  EXPECT_EQ(Cook::contentOf(pot + "/Inside"), Names{"meal"});

  // Opening the door while the hob cooks.
  cook.openOrShut("cooker");
  cookInPot();
  cook.openOrShut("cooker");
  cook.wait(3s);
  // The meal from before was still in the pot when the new carrot went in; the two together end up
  // as a single meal.
  EXPECT_EQ(Cook::contentOf(pot + "/Inside"), Names{"meal"}) << "the oven door stopped the hob";

  // Switching the hob off while the oven bakes.
  cook.openOrShut("cooker");
  cookInPot();
  // The second tap on this switch, so it turns the hob off. The carrot must stay raw beside the
  // old meal, while the tray in the shut oven gets baked.
  cook.tap("cooker/Touch");
  cook.wait(3s);
  EXPECT_EQ(Cook::contentOf(pot + "/Inside"), (Names{"meal", "carrot"}));
  const Names baked = Cook::contentOf(inTray);
  ASSERT_EQ(baked.size(), 1U);
  EXPECT_TRUE(std::ranges::count(Play::get<CakePan>(Cook::id(tray))->availableContent, baked[0])) << baked[0];
}

TEST(Hob, APanOrPotCarriedOntoAPlateLiesThereAndCooks) {
  // Each pan and pot that a child finds near a hob, set down by finger on each plate, a little or well above it.
  const struct {
    const char *country, *hob, *vessel;
  } cases[] = {{"Hallig", "cooker", "pan"},
               {"Hallig", "cooker", "pot"},
               {"Hallig", "cooker", "soup_pot"},
               {"Mexico", "mexico_stove", "pan"},
               {"Mexico", "mexico_stove", "pot"}};
  const Names plates = {"LeftPlate", "RightPlate"};
  for (const auto& c : cases) {
    for (const std::string& plate : plates) {
      for (const float lift : {0.15F, 0.6F}) {
        SCOPED_TRACE(std::string(c.vessel) + " onto " + plate + " from " + std::to_string(lift));
        Cook cook(c.country, c.hob);
        const std::string hob = Cook::nearest(c.hob), vessel = Cook::nearest(c.vessel);
        // Whatever stands on the plates goes down to the floor in front of the hob.
        for (const std::string& other : plates) {
          for (ItemBase* standing : Play::get<Container>(hob + "/" + other)->items) {
            const Vec3 at = standing->position();
            cook.drag(Cook::id(standing), Point(Cook::id(standing)).shifted(0, -2.4F));
            ASSERT_NE(Play::item(Cook::id(standing))->position(), at) << standing->name() << " stayed on the hob";
          }
        }
        Container* target = Play::get<Container>(hob + "/" + plate);
        ASSERT_EQ(target->items.size(), 0U);
        ItemBase* pan = Play::item(vessel);
        // Put in before the carry, so that the vessel is moved with its food and has something to
        // cook on arrival.
        makeItemIn(pan->containerList.at(0), "carrot");

        const Vec3 foot = pan->position(), place = target->position();
        // Shifts the grip by the way from the vessel's foot to the plate, plus the lift. With the
        // foot at (2, 1), the plate at (5, 3) and a lift of 0.15, that is 3 across and 2.15 up.
        cook.carry(vessel, Point(vessel).shifted(place.x - foot.x, place.y - foot.y + lift));
        cook.up();
        cook.wait(1s);
        ASSERT_EQ(pan->parentContainer, target) << "it lies in " << Play::holderOf(vessel);
        // The lift must be gone: let go 0.15 or 0.6 above, the vessel has to end within 0.05 of
        // the plate's own position.
        EXPECT_NEAR(pan->position().x, place.x, 0.05F);
        EXPECT_NEAR(pan->position().y, place.y, 0.05F);

        cook.tap(hob + "/Touch");
        cook.wait(3s);
        EXPECT_EQ(Cook::contentOf(Cook::id(pan->containerList.at(0))), Names{"meal"});
      }
    }
  }
}

TEST(Blender, PoursJuiceIntoAGlassAndSurvivesBeingCarriedOff) {
  Cook cook("Fiji", "blender");
  const std::string glass = Cook::nearest("juice_glass");
  cook.fetch("banana", "blender/Jar");
  // The blender is gripped 0.9 below its middle. That spot is kept as a pixel, so the same value
  // serves to put it back after it has been moved.
  const Point base = Point::screen(Point("blender").shifted(0, -0.9F).pixel());
  cook.carry(base, Point("blender").shifted(0, 1));
  cook.wait(2s);
  cook.glide(0, base);
  cook.up();
  cook.wait(1s);
  // No separate tap was made: the touch that lifted the blender also has to have set it going, and
  // being carried must not have stopped it.
  ASSERT_EQ(Cook::contentOf("blender/Jar"), Names{});

  cook.bring(glass, "blender/Station");
  cook.wait(2s);
  // The colour is converted to whole bytes first, so the comparison is exact and free of rounding
  // in the floats.
  EXPECT_EQ(Color32::from(Play::get<Cup>(glass)->contentRenderer->color), (Color32{255, 187, 79, 255}));
  cook.drink(glass);

  // More than its dispenser lets out at a time.
  for (int round = 0; round < 9; ++round) {
    cook.fetch("mango", "blender/Jar");
    // The tap goes to the fruit in the jar, not to the machine, and must start the blending all
    // the same.
    cook.tap(Cook::firstIn("blender/Jar"));
    cook.wait(1.5s);
    ASSERT_EQ(Cook::contentOf("blender/Jar"), Names{}) << round;
  }
  cook.expectKeptOverRestart({"banana", "mango"});
}

TEST(CocoaMachine, GivesADrinkOrAChocolateForEachPod) {
  Cook cook("Mexico", "cocoaMachine");
  const std::string cup = Cook::nearest("cup_clay");
  // Counted beforehand because chocolate may already be lying about; only the increase matters.
  const int bars = Play::count("chocolate");
  cook.fetch("cocoa", "cocoaMachine/Hopper");
  cook.tap("cocoaMachine/MixButton");
  cook.wait(1.5s);
  cook.tap("cocoaMachine/ChocolateButton");
  // One pod was mixed, so the second tap must give nothing: the count rises by one and not by two.
  cook.tap("cocoaMachine/ChocolateButton");
  EXPECT_EQ(Play::count("chocolate"), bars + 1);

  cook.bring(cup, "cocoaMachine/Station");
  cook.fetch("cocoa", "cocoaMachine/Hopper");
  cook.tap("cocoaMachine/MixButton");
  cook.wait(1.5s);
  cook.tap("cocoaMachine/CocoaButton");
  cook.wait(2s);
  cook.drink(cup);
  cook.feed("chocolate");
}

TEST(ConcreteMixer, ChurnsUpAMelon) {
  Cook cook("USA", "concreteMixer");
  cook.fetch("watermelon", "concreteMixer/Drum");
  ASSERT_EQ(Cook::contentOf("concreteMixer/Drum"), Names{"watermelon"});
  cook.tap("concreteMixer");
  cook.wait(0.7s);
  EXPECT_EQ(Cook::contentOf("concreteMixer/Drum"), Names{});
  // A melon that was churned up must not come back with the restart, and those still lying nearby
  // must not get lost.
  cook.expectKeptOverRestart({"watermelon"});
}

TEST(Grill, BrownsLayerByLayerWhileTheFoodLiesOnIt) {
  Cook cook("USA", "grill");
  const std::string sausage = Cook::fresh("sausage");
  cook.bring(sausage, "grill/Grate");
  cook.wait(4.5s);
  EXPECT_TRUE(Play::get<Grill>("grill")->isActive);
  cook.drag(sausage, Point("grill").shifted(0, -2));
  // Off the grate, browning has to stop. Had it gone on during these 4 seconds, the third layer
  // would be past the half-faded state checked below, where its alpha may lie between 0.2 and 0.6.
  cook.wait(4s);
  const auto& layers = Play::get<GrillStuff>(sausage)->spriteRenderers;
  EXPECT_EQ(layers[1]->color.a, 1);
  EXPECT_NEAR(layers[2]->color.a, 0.4, 0.2);
  EXPECT_FALSE(Play::get<Grill>("grill")->isActive);
  cook.feed(sausage);
}

TEST(Burger, IsCompleteInEveryOrderAndTakesNothingTwice) {
  Cook cook("USA", "burgerStove");
  cook.tap("burgerStove");
  EXPECT_TRUE(Play::get<burgerStove>("burgerStove")->plates->active());
  // In alphabetical order, which the loop relies on: next_permutation then runs through all 6
  // orders and reports false when it returns to the first.
  Names order{"burger_lettuce", "burger_meat", "burger_tomato"};
  do {
    SCOPED_TRACE(testing::PrintToString(order));
    const std::string bun = Cook::fresh("burger");
    const auto* burger = Play::get<BurgerCrafting>(bun);
    cook.bring(bun, "burgerStove/Top");
    cook.fetch(order[0], bun + "/Filling");
    // A second piece of a topping that the bun already has. The count must stay at 1, and the
    // piece must be left over whole, which feeding it to somebody proves.
    const std::string twice = Cook::fresh(order[0]);
    cook.bring(twice, bun + "/Filling");
    EXPECT_EQ(burger->assembleCount, 1);
    cook.feed(twice);
    cook.fetch(order[1], bun + "/Filling");
    cook.fetch(order[2], bun + "/Filling");
    EXPECT_EQ(burger->spriteRenderer->sprite, burger->completeHamburger);
    cook.feed(bun);
  } while (std::ranges::next_permutation(order).found);
  cook.expectKeptOverRestart({"burger", "burger_lettuce", "burger_meat", "burger_tomato"});
}

TEST(Taco, IsPressedFromCornAndFilled) {
  Cook cook("Mexico", "tacoPress");
  // Pressing with nothing on the plate must not produce a taco.
  cook.tap("tacoPress/PressButton");
  cook.wait(2.5s);
  EXPECT_FALSE(Play::find("taco_base"));

  cook.fetch("corn", "tacoPress/Plate");
  cook.tap("tacoPress/PressButton");
  cook.wait(2.5s);
  cook.fetch("tomato", "taco_base/Filling");
  // The filled taco takes the place of the base, so the plate holds the finished one and nothing
  // else.
  EXPECT_EQ(Cook::contentOf("tacoPress/Plate"), Names{"taco_finished"});
  cook.expectKeptOverRestart({"corn", "tomato", "taco_base", "taco_finished"});
  cook.feed("taco_finished");
}

TEST(FrozenYoghurt, ToppingsStickOnlyOnYoghurt) {
  Cook cook("USA", "yoghurtStand");
  const std::string cup = Cook::fresh("yoghurtCup");
  // Puts the cup under a station, works its control and returns one character for each layer in
  // order, x for shown. So x--x means that only the first and the fourth are visible.
  const auto serve = [&](const std::string& station, const std::string& control) {
    cook.bring(cup, "yoghurtStand/" + station);
    cook.tap("yoghurtStand/" + control);
    cook.wait(0.2s);
    std::string shown;
    for (const SpriteRenderer* layer : Play::get<FrozenYoghurtCup>(cup)->layers) shown += layer->enabled() ? 'x' : '-';
    return shown;
  };
  // Chocolate on an empty cup shows nothing. The same station is tried again last, when there is
  // yoghurt for it to stick to.
  EXPECT_EQ(serve("ChocoStation", "chocoTrigger"), "----");
  EXPECT_EQ(serve("YoghurtStation", "handleTrigger"), "x---");
  EXPECT_EQ(serve("StarsStation", "starsTrigger"), "x--x");
  EXPECT_EQ(serve("ColorStation", "colorTrigger"), "x-xx");
  EXPECT_EQ(serve("ChocoStation", "chocoTrigger"), "xxxx");
  cook.feed(cup);
}

TEST(Popcorn, FliesOutUnlessTheLidIsShut) {
  for (const bool shut : {false, true}) {
    Cook cook("USA", "popcornCart");
    const auto* cart = Play::get<Popcorn_Machine>("popcornCart");
    cook.fetch("corn", "popcornCart/Kettle");
    // The lid starts open. The tap shuts it, and the popcorn must then gather in the inside holder
    // instead of the outside one.
    if (shut) cook.tap(Point("popcornCart/Open").shifted(-0.6F, 0.6F));
    cook.tap("popcornCart/Button");
    cook.wait(2.5s);
    const Object* holder = shut ? cart->popcornHolderInside : cart->popcornHolderOutside;
    ASSERT_EQ(holder->children().size(), 4U);
    EXPECT_EQ(Cook::contentOf("popcornCart/Kettle"), Names{});
    cook.feed(Cook::id(holder->children().back()));
  }
}

TEST(CoinMachines, SellForACoinThatIsLetGoOverTheSlot) {
  const struct {
    std::string country, machine, treat;
  } cases[] = {{"France", "candyMachine", "lollypop"}, {"USA", "vendingMachine", "soda"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    Cook cook(c.country.c_str(), c.machine);
    const Object* tray = Play::find(c.machine + "/Tray");
    const std::string coin = Cook::fresh("coin");
    // The coin is carried across the slot but is still on the finger when it leaves, so nothing
    // may be sold. Only the drag further down lets go over the slot.
    cook.carry(coin, c.machine + "/Slot");
    cook.glide(0, Point(c.machine + "/Slot").shifted(2.5F, -3));
    cook.up();
    cook.wait(1.5s);
    ASSERT_TRUE(tray->children().empty());

    cook.drag(coin, c.machine + "/Slot");
    cook.wait(0.5s);
    EXPECT_FALSE(Play::find(coin));
    ASSERT_EQ(tray->children().size(), 1U);
    // Taking the treat away must also detach it from the tray, which has to be empty again.
    cook.drag(tray->children()[0], Point(c.machine + "/Slot").shifted(1.5F, -4));
    EXPECT_TRUE(tray->children().empty());
    cook.expectKeptOverRestart({"coin", c.treat});
    // The soda is a cup to be drunk from, while the lollypop is consumed whole, so each needs its
    // own check.
    c.treat == "soda" ? cook.drink(Cook::nearest(c.treat)) : cook.feed(c.treat);
  }
}

TEST(CoinMachines, TakeACoinThatIsMovedAboutOverTheSlot) {
  Cook cook("USA", "vendingMachine");
  const std::string coin = Cook::fresh("coin");
  cook.carry(coin, "vendingMachine/Slot");
  // Up a finger's width, out of other things' touch areas, though still over the slot.
  cook.glide(0, Point("vendingMachine/Slot").shifted(0, 0.7F));
  cook.up();
  cook.wait(1.5s);
  EXPECT_FALSE(Play::find(coin));
}

TEST(Kitchen, WorksAgainAfterItsCountryWasClearedInMidWork) {
  const struct {
    const char *country, *machine, *ingredient, *place, *control, *farAway;
  } cases[] = {{"France", "mixer", "egg", "mixer/Bowl", "mixer", "cocoaMachine"},
               {"Fiji", "blender", "mango", "blender/Jar", "blender", "mixer"},
               {"Mexico", "tacoPress", "corn", "tacoPress/Plate", "tacoPress/PressButton", "hallig_house"},
               {"Mexico", "cocoaMachine", "cocoa", "cocoaMachine/Hopper", "cocoaMachine/MixButton", "hallig_house"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.machine);
    Cook cook(c.country, c.machine);
    cook.fetch(c.ingredient, c.place);
    // Refers to this very piece. It turning false shows that the country was really cleared, since
    // a piece of the same name lies there on return.
    const Ref<Object> ingredient = Play::find(Cook::firstIn(c.place));
    // Starts the machine and leaves after a tenth of a second, well within the 2.5 seconds that a
    // full run is given below.
    cook.hold(c.control, 0.1s);
    cook.look(c.farAway);
    cook.wait(4s);
    ASSERT_FALSE(ingredient);

    cook.look(c.machine);
    cook.wait(0.5s);
    ASSERT_EQ(Cook::contentOf(c.place), Names{c.ingredient});
    // Not every machine here need be a MixingMachine; for those that are, no filling may be left
    // over from the run that was cut short.
    if (const auto* mixer = Play::item(c.machine)->get<MixingMachine>()) {
      EXPECT_EQ(mixer->fillLevel, Mixer::FillLevel::empty);
    }
    cook.tap(c.control);
    cook.wait(2.5s);
    // Looks only for the ingredient, because the finished product may now lie in its place.
    EXPECT_EQ(std::ranges::count(Cook::contentOf(c.place), c.ingredient), 0);
  }
}

}  // namespace
}  // namespace ringland
