/*
 * Plays the game as a child would, by pressing, moving and releasing fingers and stepping the App.
 * Places are given as Points, which become pixels only when used, through the canvas, a collider
 * or the camera. Low-level calls such as down and move advance one frame each; carry, tap, drag
 * and put are built from them. Play owns the App, which quit destroys and restart replaces;
 * stepping without one throws. Lookups by name search the live scene, so their results hold only
 * as long as the objects do.
 */
#include "play/Play.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>

#include "interaction/CameraController.h"
#include "interaction/TouchTrigger.h"
#include "platform/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Graphics.h"
#include "shell/Start.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/World.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;

constexpr Seconds afterGesture = 1s;

fs::path fixtureFile(std::string_view name) { return App::programFolder() / "fixtures" / fmt::format("{}.bin", name); }

// A fixture wins over a country of the same name. A name that is neither is taken for a country,
// and start then refuses it.
PlayOptions optionsFor(const char* name) {
  return fs::exists(fixtureFile(name)) ? PlayOptions{.fixture = name} : PlayOptions{.country = name};
}

const Camera& camera() {
  if (!Camera::main()) throw std::runtime_error("there is no camera");
  return *Camera::main();
}

// For an item, the collider of a touch trigger that names this very item comes first, since
// triggers found below it may belong to other items. Failing that, the first running collider will
// do; null if there is none.
const Collider* touchAreaOf(Object& object) {
  const auto usable = [](const Collider* collider) { return collider && collider->running(); };
  if (const auto* item = object.get<ItemBase>()) {
    for (const TouchTrigger* trigger : object.allBelow<TouchTrigger>()) {
      if (trigger->itemBase == item && usable(trigger->get<Collider>())) return trigger->get<Collider>();
    }
  }
  const auto colliders = object.allBelow<Collider>();
  const auto found = std::ranges::find_if(colliders, usable);
  return found == colliders.end() ? nullptr : *found;
}

// Tries the canvas first, which needs no camera, then the centre of the touch area, and last the
// object's own position.
Vec2 pixelOf(Object& object) {
  if (const auto onCanvas = Canvas::screenPoint(object)) return *onCanvas;
  const Collider* area = touchAreaOf(object);
  return camera().worldToScreen(area ? Vec3(area->bounds().center(), 0) : object.position());
}

Vec2 pixelOf(const std::string& text) {
  Vec2 pixel;
  int length = 0;
  // The length from %n must cover the whole text, so "100,200" is a point while "100,200x" is
  // looked up as a name.
  if (std::sscanf(text.c_str(), "%f,%f%n", &pixel.x, &pixel.y, &length) == 2 && length == std::ssize(text)) {
    // sscanf also reads "nan" and "inf" as numbers.
    if (!std::isfinite(pixel.x + pixel.y)) throw std::runtime_error(text + " is not a point");
    // Text counts y from the top and Input from the bottom: on a screen 600 high, "100,200"
    // becomes (100, 400).
    return {pixel.x, Input::screenSize().y - pixel.y};
  }
  Object* object = Play::find(text);
  if (!object) throw std::runtime_error("nothing is called " + text);
  return pixelOf(*object);
}

/// Of the objects that fit a name or an id, the nearest to the middle of the view.
template <class Filter>
Object* nearest(std::string_view name, Filter fits) {
  // Without a camera, distance is measured from the origin.
  const Vec2 middle = Camera::main() ? Vec2(Camera::main()->position()) : Vec2(0);
  // "#12" asks for the object with id 12.
  const auto id = name.starts_with('#') ? std::strtoul(std::string(name.substr(1)).c_str(), nullptr, 10) : 0;
  const Object* soundBank = findObject("WorldSFX");  // Some of its sounds are named like items.
  Object* best = nullptr;
  for (Object* root : Scene::roots()) {
    root->visit([&](Object& object) {
      if ((object.id() != id && object.name() != name) || object.destroyed() || !fits(object)) return;
      if (soundBank && object.isBelow(soundBank)) return;
      const auto distance = [middle](const Object& o) { return glm::distance(Vec2(o.position()), middle); };
      if (!best || distance(object) < distance(*best)) best = &object;
    });
  }
  return best;
}

// Takes null as well, so callers can pass the result of get directly. The world and the countries
// are ItemBases too, but not things to play with. An item below no country counts; one below a
// country that is not built does not.
bool isInPlay(const ItemBase* item) {
  if (!item || item->destroyed() || item == World::instance || item->get<Country>()) return false;
  const auto* country = item->object()->getAbove<Country>();
  return !country || country->IsBuilt();
}

// A container on the target itself is taken whatever its state; those below it must be running and
// open, and the first such one wins.
Container* containerOf(Object& target) {
  if (auto* own = target.get<Container>()) return own;
  for (Container* container : target.allBelow<Container>()) {
    if (container->running() && container->state == Container::State::open) return container;
  }
  throw std::runtime_error(target.name() + " has no open container");
}

}  // namespace

// The shift is in world units and adds to any earlier one; the original Point stays as it was.
Point Point::shifted(float x, float y) const {
  Point moved = *this;
  moved.shift_ += Vec2(x, y);
  return moved;
}

Vec2 Point::pixel() const {
  const struct {
    Vec2 operator()(const std::string& text) const { return pixelOf(text); }
    Vec2 operator()(const Ref<Object>& object) const { return pixelOf(*object); }
    Vec2 operator()(Vec2 pixel) const { return pixel; }
    Vec2 operator()(Vec3 inWorld) const { return camera().worldToScreen(inWorld); }
  } locate;
  const Vec2 pixel = std::visit(locate, where_);
  // Projects the shift and the world origin and adds the difference: at 50 pixels a unit, a shift
  // of 2 to the right adds 100. With no shift the camera is not asked, so a plain pixel works
  // without one.
  return shift_ == Vec2(0) ? pixel : pixel + locate(Vec3(shift_, 0)) - locate(Vec3(0));
}

Play::Play(const char* countryOrFixture) : Play(optionsFor(countryOrFixture)) {}

// Ownership is settled before the body fills in a folder, because afterwards dataFolder is never
// empty.
Play::Play(PlayOptions options) : options_(std::move(options)), ownsDataFolder_(options_.dataFolder.empty()) {
  if (ownsDataFolder_) options_.dataFolder = fs::temp_directory_path() / ("ringland-" + Random::identifier());
  start();
}

Play::~Play() {
  // The App goes first, so that it is no longer there to use the folder when that is removed.
  app_.reset();
  std::error_code ignored;
  // Only a folder made up here is deleted; one that the caller named stays. With an error code, a
  // failure to delete does not throw from the destructor.
  if (ownsDataFolder_) fs::remove_all(options_.dataFolder, ignored);
}

void Play::start() {
  // app_ should be empty by now, since the new App is built before the assignment would destroy an
  // old one. restart quits first for that reason.
  app_ = std::make_unique<App>(AppOptions{App::defaultContent(),
                                          options_.fixture.empty() ? "" : fixtureFile(options_.fixture),
                                          options_.dataFolder, options_.seed, options_.size});
  fingers_.clear();
  if (options_.country.empty()) {
    startAtIntro();
  } else {
    if (!Resources::exists("Countries/" + options_.country)) throw std::runtime_error("no country " + options_.country);
    startInWorld(options_.country);
  }
  step(4);
}

// step(0) advances nothing but still throws after quit; focus and shot use it as that check.
void Play::step(int frames) {
  if (!app_) throw std::runtime_error("the game has quit");
  for (int i = 0; i < frames; ++i) app_->step();
}

// Rounds to whole frames: at 60 steps a second, 0.15 s would be 9.
void Play::wait(Seconds time) { step(static_cast<int>(std::lround(time.count() * Clock::stepsPerSecond))); }

bool Play::waitUntil(const std::function<bool()>& condition, Seconds patience) {
  // The condition is tested before the clock, so one that already holds costs no frame, and one
  // fulfilled by the last step still counts.
  for (const double end = Clock::now() + patience.count(); !condition(); step()) {
    if (Clock::now() >= end) return false;
  }
  return true;
}

void Play::down(int finger, const Point& at) {
  // Resolved before anything changes: if the place is not found, no finger goes down.
  const Vec2 pixel = at.pixel();
  // Keeps a single entry for each finger, so glide starts from the latest press.
  std::erase_if(fingers_, [finger](const auto& entry) { return entry.first == finger; });
  fingers_.emplace_back(finger, pixel);
  Input::press(finger, pixel);
  step();
}

void Play::move(int finger, const Point& to) {
  const Vec2 pixel = to.pixel();
  for (auto& entry : fingers_) {
    if (entry.first == finger) entry.second = pixel;
  }
  Input::move(finger, pixel);
  step();
}

void Play::up(int finger) {
  Input::release(finger);
  step();
}

void Play::cancel(int finger) {
  Input::cancel(finger);
  step();
}

void Play::glide(int finger, const Point& to) {
  constexpr int leastFrames = 32;
  constexpr float framesPerScreen = 70;
  constexpr Seconds rest = 0.15s;

  // glide needs the finger's last position, which down records and move keeps up to date.
  const auto held = std::ranges::find(fingers_, finger, &std::pair<int, Vec2>::first);
  if (held == fingers_.end()) throw std::runtime_error(fmt::format("finger {} is not down", finger));
  // Both ends are copied as pixels. move overwrites the finger's entry in each frame, and a target
  // that shifts on the way is not followed.
  const Vec2 from = held->second, end = to.pixel();
  const float screens = std::min(glm::distance(from, end) / options_.size.x, 2.F);
  // Half a screen width takes 35 frames, a tenth is raised to 32, and anything from two widths up
  // takes 140.
  const int frames = std::max(leastFrames, static_cast<int>(screens * framesPerScreen));
  // Starts at 1 because the finger is already at 0, and ends with a fraction of 1, exactly on the
  // target.
  for (int i = 1; i <= frames; ++i) move(finger, Point::screen(glm::mix(from, end, static_cast<float>(i) / frames)));
  wait(rest);
}

void Play::carry(const Point& from, const Point& to) {
  // The target is fixed before the press, which may itself move what it refers to. The finger
  // stays down afterwards, so the caller has to lift it.
  const Point end = Point::screen(to.pixel());
  down(0, from);
  glide(0, end);
}

void Play::hold(const Point& at, Seconds time) {
  down(0, at);
  wait(time);
  up();
}

void Play::tap(const Point& at) {
  hold(at, 0.1s);
  wait(afterGesture);
}

void Play::drag(const Point& from, const Point& to) {
  carry(from, to);
  up();
  wait(afterGesture);
}

// Carries the item until the target container has become its parentContainer, then lets go. Throws
// before touching anything if either name is unknown or the target has no open container.
void Play::put(std::string_view item, std::string_view target) {
  constexpr float clearance = 0.15F;
  // Held as Refs because the frames that follow may destroy either; the loop tests the item before
  // using it.
  const Ref<Object> carried = require(item);
  const Ref<Container> container = containerOf(*require(target));
  const auto* area = container->get<Collider>();
  // A container without a collider is treated as a single point.
  const Bounds place = area ? area->bounds() : Bounds::around(container->position(), {0, 0});
  const Vec2 start = Point(carried).pixel();
  const Vec2 foot = carried->position();

  // Over it first, and then further down into it, for as long as something else would take the item.
  down(0, Point::screen(start));
  // For a box from y 1 to 3 these are 3.15, 2, 1.15 and 3.15 again, so an item that was never
  // taken is let go from above.
  const float heights[] = {place.max.y + clearance, place.center().y, place.min.y + clearance, place.max.y + clearance};
  for (const float height : heights) {
    // The shift is the way the item's own position has to go, wherever the finger grips it: from
    // (2, 0) to x 5 and height 3.15 it is (3, 3.15).
    glide(0, Point::screen(start).shifted(place.center().x - foot.x, height - foot.y));
    if (!carried || !carried->get<ItemBase>() || carried->get<ItemBase>()->parentContainer == container) break;
  }
  up();
  wait(afterGesture);
}

void Play::look(float x) {
  if (!CameraController::instance) throw std::runtime_error("the world is not on screen");
  CameraController::instance->JumpTo(x);
  step(2);
}

// find sees only active objects, so if the name is not there yet, the camera visits the countries
// until it turns up.
void Play::look(std::string_view name) {
  const auto inWorld = [name] {
    // A path can lead to a sound in the bank, which is no place to look at.
    const Object *found = find(name), *bank = findObject("WorldSFX");
    return found && !(bank && found->isBelow(bank));
  };
  if (!inWorld() && World::instance) {
    std::vector<float> centres;
    for (const Country* country : World::instance->countries) centres.push_back(country->position().x);
    const float before = camera().position().x;
    // Nearest first: from 0, centres at -30, 10 and 50 are visited as 10, -30, 50.
    std::ranges::sort(centres, {}, [before](float x) { return std::abs(x - before); });
    // The starting place comes last, so a vain search goes back there before require throws.
    centres.push_back(before);
    for (auto centre = centres.begin(); centre != centres.end() && !inWorld(); ++centre) look(*centre);
  }
  look(require(name)->position().x);
}

void Play::focus(bool focused) {
  step(0);
  app_->setFocus(focused);
  step();
}

// May be called again without harm to the state: with no App left it does nothing.
void Play::quit() {
  if (app_) app_->quit();
  app_.reset();
}

// Starts anew with the same options and data folder. Without an argument it picks the active
// country, or the one from the options if there is none or it is NoMansLand. The name is copied
// before quit takes the world down.
void Play::restart(std::optional<std::string> country) {
  if (!country && World::instance && World::instance->activeCountry) {
    const Country& here = *World::instance->activeCountry;
    if (here.state != ItemBase::State::NoMansLand) country = here.countryName;
  }
  options_.country = country.value_or(options_.country);
  quit();
  start();
}

void Play::shot(const fs::path& file) {
  step(0);
  Graphics::screenshot(file);
}

Object* Play::find(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) {
    // Items first, because an animal's voice bears its name too.
    Object* item = nearest(name, [](const Object& object) { return object.active() && object.get<ItemBase>(); });
    return item ? item : nearest(name, [](const Object& object) { return object.active(); });
  }

  // "a/b/c" splits at the last slash, so "a/b" is found first by the same rules and c is then
  // sought below it.
  Object* above = find(name.substr(0, slash));
  // Empty when nothing was found above, so the loop is skipped and the result is null.
  std::vector<Object*> open(above ? 1 : 0, above);
  // Goes level by level, so the shallowest match wins. The list grows during the loop, hence an
  // index and not an iterator. Nothing below an inactive child is reached.
  for (std::size_t i = 0; i < open.size(); ++i) {
    for (Object* child : open[i]->children()) {
      if (!child->active() || child->destroyed()) continue;
      if (child->name() == name.substr(slash + 1)) return child;
      open.push_back(child);
    }
  }
  return nullptr;
}

Object* Play::require(std::string_view name) {
  Object* object = find(name);
  if (!object) throw std::runtime_error(fmt::format("nothing is called {}", name));
  return object;
}

// Unlike find, a plain name here also matches inactive items, as long as they are in play; a path
// goes through find and needs active objects.
ItemBase* Play::item(std::string_view name) {
  Object* object = name.find('/') == std::string_view::npos
                       ? nearest(name, [](const Object& o) { return isInPlay(o.get<ItemBase>()); })
                       : find(name);
  if (!object || !object->get<ItemBase>()) throw std::runtime_error(fmt::format("no item is called {}", name));
  return object->get<ItemBase>();
}

std::vector<ItemBase*> Play::items() {
  std::vector<ItemBase*> all = Scene::all<ItemBase>();
  std::erase_if(all, std::not_fn(isInPlay));
  return all;
}

int Play::count(std::string_view itemName) {
  return static_cast<int>(std::ranges::count(items(), itemName, &ItemBase::name));
}

std::string Play::holderOf(std::string_view itemName) {
  const ItemBase* held = item(itemName);
  // Both sides must agree: an item whose parentContainer does not hold it gives the empty string,
  // like one with no container.
  return held->parentContainer && held->parentContainer->Holds(held) ? held->Holder()->name() : "";
}

std::vector<std::string> Play::sounds() { return Audio::takeStarted(); }

std::vector<std::string> Play::missing() { return Resources::takeMissing(); }

}  // namespace ringland
