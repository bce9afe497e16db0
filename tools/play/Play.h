#pragma once

#include <optional>
#include <variant>

#include "platform/App.h"
#include "platform/scene/Component.h"

namespace ringland {

class ItemBase;

inline constexpr const char* countryNames[] = {"Mexico", "USA", "France", "Hallig", "India", "Fiji"};

struct PlayOptions {
  /// Where it starts; empty for the intro.
  std::string country = "Hallig";
  /// The stem of a file in tests/content/, whose templates are added to the game's or replace them.
  std::string fixture;
  /// Empty for a temporary one.
  std::filesystem::path dataFolder;
  std::uint64_t seed = 1;
  Vec2 size{1280, 720};
};

/// Somewhere to put a finger: "X,Y" in pixels from the top left, or an object, for the centre of its touch area.
/// Objects are named as for `Play::find`.
class Point {
 public:
  Point(const char* text) : where_(std::string(text)) {}
  Point(std::string text) : where_(std::move(text)) {}
  Point(Object* object) : where_(Ref<Object>(object)) {}
  Point(const Component* component) : Point(Target(component).operator Object*()) {}
  template <class T>
  Point(const Ref<T>& ref) : Point(ref.get()) {}
  static Point world(float x, float y) { return Point(Vec3(x, y, 0)); }
  /// From the bottom left, as touches are.
  static Point screen(Vec2 pixel) { return Point(pixel); }

  /// So many world units beside and above.
  Point shifted(float x, float y) const;
  /// From the bottom left.
  Vec2 pixel() const;

 private:
  explicit Point(Vec2 pixel) : where_(pixel) {}
  explicit Point(Vec3 inWorld) : where_(inWorld) {}

  std::variant<std::string, Ref<Object>, Vec2, Vec3> where_;
  Vec2 shift_{0};
};

/// The real game without a window, played by gestures. What cannot be done throws `std::runtime_error`.
class Play {
 public:
  /// A country of the shipped world, or a fixture, which starts in Hallig.
  explicit Play(const char* countryOrFixture = "Hallig");
  explicit Play(PlayOptions options);
  ~Play();

  void step(int frames = 1);
  void wait(Seconds time);
  /// False when `patience` runs out first.
  bool waitUntil(const std::function<bool()>& condition, Seconds patience = 20s);

  // One frame each.
  void down(int finger, const Point& at);
  void move(int finger, const Point& to);
  void up(int finger = 0);
  void cancel(int finger = 0);

  /// Moves a finger that is down, at a child's speed, and rests a moment.
  void glide(int finger, const Point& to);
  /// Picks up with finger 0 and keeps it down.
  void carry(const Point& from, const Point& to);
  /// Presses for a while; returns right after the release.
  void hold(const Point& at, Seconds time);
  // These return a second after the release.
  void tap(const Point& at);
  void drag(const Point& from, const Point& to);
  /// Drags an item until it stands just above a container, or above the first open one of an item, and lets go.
  void put(std::string_view item, std::string_view target);

  /// The one shortcut: scrolls to a world x, or to an object, in whichever country it is.
  void look(float x);
  void look(std::string_view name);

  void focus(bool focused);
  void quit();
  /// Quits and starts again with the same data folder, in `country` or else where it was.
  void restart(std::optional<std::string> country = {});
  void shot(const std::filesystem::path& file);
  bool running() const { return app_ != nullptr; }
  const std::filesystem::path& dataFolder() const { return options_.dataFolder; }

  /// An active object: "#id", or of those with that name the nearest to the middle of the view. "oven/Door" is the
  /// first "Door" at any depth below "oven". Null when there is none.
  static Object* find(std::string_view name);
  /// The T on that object; throws when there is none.
  template <class T>
  static T* get(std::string_view name) {
    T* component = require(name)->get<T>();
    if (!component) throw std::runtime_error(std::string(name) + " lacks that component");
    return component;
  }
  /// An item, hidden or not.
  static ItemBase* item(std::string_view name);
  /// The items of the built countries, and those that are carried.
  static std::vector<ItemBase*> items();
  static int count(std::string_view itemName);
  /// The name of the item or country whose container holds it; empty when it lies in none.
  static std::string holderOf(std::string_view itemName);

  /// The clips started, and what was asked for in vain, since the last call.
  static std::vector<std::string> sounds();
  static std::vector<std::string> missing();

 private:
  static Object* require(std::string_view name);
  void start();

  PlayOptions options_;
  bool ownsDataFolder_ = false;
  std::unique_ptr<App> app_;
  std::vector<std::pair<int, Vec2>> fingers_;
};

}  // namespace ringland
