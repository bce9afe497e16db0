/*
 * Plays random gestures on the real game and checks it after each one. A round of run() first
 * leaves the menus, then performs one weighted gesture, then lets the game settle, where broken
 * invariants or things asked for in vain become an exception that ends the run. Targets are picked
 * among the colliders in view, and doing_ gathers the gesture's name and those of its targets for
 * the error message. The choices come from one random engine through below() and between(), so
 * adding, dropping or reordering a draw shifts the choices that follow for the same seed.
 */
#include "play/RandomPlay.h"

#include <fmt/format.h>

#include <set>

#include "interaction/SwitchBase.h"
#include "interaction/TouchTrigger.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "play/Invariants.h"
#include "props/Music.h"
#include "shell/UI.h"
#include "vehicles/VehicleController.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/Cover.h"
#include "world/Lamps.h"
#include "world/World.h"

namespace ringland {
namespace {

std::vector<Collider*> collidersInView() {
  const Bounds view = Camera::main()->viewAt();
  std::vector<Collider*> found = Scene::all<Collider>();
  std::erase_if(found, [&view](const Collider* c) { return !c->running() || !view.contains(c->bounds().center()); });
  return found;
}

// Turns the world position into pixels at once, so the point stays where it is on the screen even
// if the view scrolls later.
Point middleOf(const Collider& collider) {
  const Vec2 middle = collider.bounds().center();
  return Point::screen(Point::world(middle.x, middle.y).pixel());
}

bool inWorld() { return World::instance && UI::state == UI::State::World && !UI::isLocked; }

// Writes one line per item and descends into what the item itself holds, so a cup in a box on a
// shelf gives a line for the box and one for the cup. It is a multiset because two items of the
// same name in the same container are two equal lines.
void collect(const ItemBase& holder, std::multiset<std::string>& lines) {
  for (const Container* container : holder.containerList) {
    // Dispensers are filled anew, and mail is on its way.
    if (container->renewContent || container->postBox) continue;
    for (const ItemBase* item : container->items) {
      lines.insert(fmt::format("{} in {}/{}", item->name(), holder.name(), container->name()));
      collect(*item, lines);
    }
    // The record on a player's turntable, and one that it has ejected, are not listed but kept on file in its slot.
    if (!holder.vinylplayer || container != holder.vinylplayer->container) continue;
    const std::string_view playing = holder.vinylplayer->playingRecord();
    if (!playing.empty()) lines.insert(fmt::format("{} in {}/{}", playing, holder.name(), container->name()));
    for (const ItemBase* record : container->object()->allBelow<ItemBase>()) {
      // Records deeper down that belong to another container, and those the loop above has already
      // listed, must not be counted here.
      if (record->parentContainer == container && !container->Holds(record)) {
        lines.insert(fmt::format("{} in {}/{}", record->name(), holder.name(), container->name()));
      }
    }
  }
}

/// What lies where in the country under the camera.
std::multiset<std::string> inventory() {
  std::multiset<std::string> lines;
  collect(*World::instance->activeCountry, lines);
  return lines;
}

// Works because multisets are sorted, and respects how often a line occurs: {A, A, B} without {A,
// C} leaves {A, B}.
std::vector<std::string> without(const std::multiset<std::string>& all, const std::multiset<std::string>& some) {
  std::vector<std::string> rest;
  std::ranges::set_difference(all, some, std::back_inserter(rest));
  return rest;
}

}  // namespace

void RandomPlay::run(int gestures) {
  for (int i = 1; i <= gestures; ++i) {
    try {
      returnToWorld();
      gesture();
      settle();
    } catch (const std::exception& error) {
      // Rethrown with the number of the gesture, counting from 1, so that a failing run can be
      // repeated up to that point with the same seed.
      throw std::runtime_error(fmt::format("gesture {} ({}): {}", i, doing_, error.what()));
    }
  }
}

void RandomPlay::gesture() {
  // The weights add up to 1000, the range of the draw below. Whoever changes one must balance it
  // with another, or the search can run off the end or never reach the last kinds.
  static constexpr struct {
    const char* name;
    int weight;
    void (RandomPlay::*perform)();
  } kinds[] = {{"drag", 440, &RandomPlay::drag},          {"tap", 200, &RandomPlay::tap},
               {"hammer", 30, &RandomPlay::hammer},       {"drag away", 30, &RandomPlay::dragAway},
               {"fingers", 80, &RandomPlay::manyFingers}, {"scroll", 90, &RandomPlay::scroll},
               {"travel", 30, &RandomPlay::travel},       {"drive", 60, &RandomPlay::drive},
               {"interrupt", 30, &RandomPlay::interrupt}, {"restart", 6, &RandomPlay::restart},
               {"menus", 4, &RandomPlay::visitMenus}};
  int draw = below(1000);
  // Subtracts weights in turn until the draw turns negative. A draw of 650 becomes 210 after
  // "drag", 10 after "tap" and -20 at "hammer", which is chosen.
  const auto* kind = std::ranges::find_if(kinds, [&draw](const auto& k) { return (draw -= k.weight) < 0; });
  doing_ = kind->name;
  (this->*kind->perform)();
}

// Stays out of the top fifth of the screen, as y counts from the bottom.
Point RandomPlay::somewhere() { return Point::screen(Input::screenSize() * Vec2(between(0, 1), between(0, 0.8F))); }

Point RandomPlay::something() {
  std::vector<Collider*> touchable = collidersInView();
  std::erase_if(touchable, [](const Collider* c) {
    return !c->get<TouchTrigger>() && !c->get<SwitchBase>() && !c->get<DoorLeaf>() && !c->get<Lamp>();
  });
  // below() takes a remainder, so an empty list must be dealt with before it is called.
  if (touchable.empty()) return somewhere();
  const Collider& chosen = *touchable[below(touchable.size())];
  const auto* owner = chosen.object()->getAbove<ItemBase>();
  // Appends to the gesture's name, so callers that pick several targets leave them in the message
  // in the order picked.
  doing_ += ' ' + (owner ? owner->name() : chosen.name());
  return middleOf(chosen);
}

Point RandomPlay::above(const Point& point) { return point.shifted(between(-0.3F, 0.3F), between(0, 2)); }

void RandomPlay::tap() { play_.hold(something(), Seconds(between(0, 0.2F))); }

void RandomPlay::hammer() {
  // Chosen once, so all 3 to 22 presses land on the same pixel even if the thing moves away.
  const Point target = something();
  for (int taps = 3 + below(20); taps > 0; --taps) play_.hold(target, Seconds(Clock::deltaTime));
}

void RandomPlay::drag() {
  std::vector<Collider*> places = collidersInView();
  std::erase_if(places, [](const Collider* c) { return !c->get<Container>(); });
  const Point from = something();
  // Of four equal chances, 0 and 1 aim at a container, 2 at another touchable thing and 3
  // anywhere. Without a container in view, 0 and 1 go anywhere as well.
  const int aim = below(4);
  const Collider* place = aim < 2 && !places.empty() ? places[below(places.size())] : nullptr;
  if (place) doing_ += fmt::format(" to {}/{}", place->get<Container>()->itemBase->name(), place->name());
  play_.carry(from, place ? above(middleOf(*place)) : aim == 2 ? above(something()) : somewhere());
  if (below(4) == 0) play_.wait(Seconds(between(0, 3)));
  play_.up();
}

void RandomPlay::dragAway() {
  const Point from = something();
  // Ends 2% of the width beyond the left or right edge: on a screen 1280 wide, at about x = 1306
  // or -26. The finger then stays out there for up to four seconds.
  play_.carry(from, Point::screen(Input::screenSize() * Vec2(below(2) ? 1.02F : -0.02F, between(-0.1F, 1.1F))));
  play_.wait(Seconds(between(0, 4)));
  play_.up();
}

void RandomPlay::manyFingers() {
  const int fingers = 2 + below(4);
  for (int finger = 0; finger < fingers; ++finger) play_.down(finger, something());
  for (int moves = below(30); moves > 0; --moves) {
    const int finger = below(fingers);
    play_.move(finger, below(2) && World::instance ? above(something()) : somewhere());
    play_.step(below(6));
  }
  // Each something() above has added a name, so the text is cut to keep the error message
  // readable.
  doing_.resize(std::min<std::size_t>(doing_.size(), 120));
  // Lifts each finger exactly once, starting at a random one and wrapping round: four fingers with
  // first = 2 go up as 2, 3, 0, 1. One in five is cancelled instead.
  for (int i = 0, first = below(fingers); i < fingers; ++i) {
    below(5) == 0 ? play_.cancel((first + i) % fingers) : play_.up((first + i) % fingers);
  }
}

void RandomPlay::scroll() {
  // Starts close to the top edge, above the area somewhere() picks from, and moves sideways by up
  // to 60 pixels a frame for eight frames.
  const Vec2 start = Input::screenSize() * Vec2(between(0.3F, 0.7F), 0.97F);
  const Vec2 stride{between(-60, 60), 0};
  play_.down(0, Point::screen(start));
  for (int i = 1; i <= 8; ++i) play_.move(0, Point::screen(start + stride * static_cast<float>(i)));
  play_.up();
}

void RandomPlay::travel() {
  // The shortcut would leave an active vehicle behind in a way that no finger can.
  if (Vehicles::vehicleActive) return scroll();
  play_.look(between(World::leftNoMansLandPosition, World::rightNoMansLandPosition));
}

void RandomPlay::drive() {
  std::vector<Collider*> seats = collidersInView();
  std::vector<Collider*> figures = seats;
  std::erase_if(seats, [](const Collider* c) { return !c->get<Container>() || !c->get<Container>()->driverSeat; });
  std::erase_if(figures, [](const Collider* c) {
    return !c->get<TouchTrigger>() || !c->get<TouchTrigger>()->itemBase->character;
  });
  // With no vehicle under way, tries to seat a figure first. That may fail, so the state is asked
  // again below, and a plain drag takes the place of the drive.
  if (!Vehicles::vehicleActive && !seats.empty() && !figures.empty()) {
    const Object* figure = figures[below(figures.size())]->get<TouchTrigger>()->itemBase->object();
    // Named by "#id", because a plain name would find whichever object of that name is nearest to
    // the middle of the view.
    play_.put(fmt::format("#{}", figure->id()), fmt::format("#{}", seats[below(seats.size())]->object()->id()));
  }
  const auto buttons = Scene::all<VehicleControllerButton>();
  if (!Vehicles::vehicleActive) return drag();

  play_.down(0, Point::screen(buttons[below(buttons.size())]->screenArea().center()));
  if (below(5) == 0) play_.down(1, Point::screen(buttons[below(buttons.size())]->screenArea().center()));
  // One time in four the button may be held for up to 25 seconds instead of 4, which allows for
  // long trips.
  play_.wait(Seconds(between(0, below(4) == 0 ? 25 : 4)));
  if (below(10) == 0) interrupt();
  play_.up(0);
  play_.up(1);
}

void RandomPlay::interrupt() {
  const Point from = something();
  // Finger 2, since drive() calls this while fingers 0 and 1 may still be on the buttons.
  play_.down(2, from);
  play_.glide(2, somewhere());
  if (below(2)) return play_.cancel(2);
  play_.focus(false);
  play_.step(below(30));
  play_.focus(true);
}

void RandomPlay::restart() {
  // Let machines finish and vehicles land, so that the world holds still.
  play_.wait(15s);
  // Throws on faults that were there before, so they are not blamed on the restart.
  settle();
  const Country* country = World::instance->activeCountry;
  const bool comparable = country->state != ItemBase::State::NoMansLand && !Vehicles::vehicleActive;
  const auto before = inventory();
  // Copied, like the inventory and the flag above, because the restart replaces the world that the
  // country belongs to.
  const std::string name = country->countryName;
  play_.restart();
  // Inventories can only be compared when the game comes back in the same country and nobody was
  // between countries or in a vehicle.
  if (!comparable || World::instance->activeCountry->countryName != name) return;
  if (const auto after = inventory(); after != before) {
    throw std::runtime_error(fmt::format("a restart lost [{}] and added [{}]", fmt::join(without(before, after), ", "),
                                         fmt::join(without(after, before), ", ")));
  }
}

void RandomPlay::visitMenus() {
  if (!Play::find("BackButton")) return;
  play_.tap("BackButton");
  // The wait may run out without the button appearing, hence the second look for it before it is
  // held. The game is left in the menus; the next round leads it back.
  play_.waitUntil([] { return Play::find("ResetButton") && !UI::isLocked; }, 10s);
  if (below(3) == 0 && Play::find("ResetButton")) play_.hold("ResetButton", Seconds(between(0.5F, 1.5F)));
  for (int swipes = below(4); swipes > 0; --swipes) scroll();
}

void RandomPlay::returnToWorld() {
  // Each try takes a second or more, by the tap or by the wait, which gives locked screens and
  // transitions time to pass before giving up after 40.
  for (int tries = 0; !inWorld(); ++tries) {
    if (tries == 40) throw std::runtime_error("the menus do not lead back to the world");
    const char* button = Play::find("LevelStartButton") ? "LevelStartButton" : "StartpageButton";
    Play::find(button) ? play_.tap(button) : play_.wait(1s);
  }
}

void RandomPlay::settle() {
  // Mostly the next gesture comes while things are still bouncing and working.
  play_.wait(0.5s);
  std::vector<std::string> faults = brokenInvariants();
  // An invariant may be broken for a moment while things move, so only what still fails after up
  // to 15 more seconds counts.
  for (int seconds = 0; seconds < 15 && !faults.empty(); ++seconds) {
    play_.wait(1s);
    faults = brokenInvariants();
  }
  // Asked once, after the loop: the list starts afresh with each call, and waiting would not mend
  // what is missing.
  for (const std::string& name : Play::missing()) faults.push_back(name + " is missing");
  if (!faults.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(faults, "; ")));
}

}  // namespace ringland
