/*
 * Drives a Play from a text script. runCommands splits each line into words, execute turns them
 * into one call on Play or RandomPlay, and the result goes out as a line of JSON. Errors travel as
 * exceptions up to runCommands, which answers with their text and carries on with the next line.
 */
#include "play/Commands.h"

#include <charconv>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Enums.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "play/RandomPlay.h"
#include "shell/UI.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/Vehicles.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/World.h"

namespace ringland {
namespace {

using Json = nlohmann::ordered_json;
using Words = std::vector<std::string>;

// Accepts a word only if the number fills all of it: "12x" fails because end then points at the x
// and not at the terminating null. from_chars reads "inf" and "nan" as floats, hence the test for
// finiteness.
template <class T>
std::optional<T> parse(const std::string& word) {
  T value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && !*end && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

// For fingers, seconds and counts: anything below 0 or above 1'000'000 is refused with an
// exception, which becomes the answer to the command.
template <class T>
T amount(const std::string& word) {
  const auto value = parse<T>(word);
  if (!value || *value < 0 || *value > 1'000'000) throw std::runtime_error(word + " is not a usable number");
  return *value;
}

// The sum is done in double, so 3.14159F becomes 3.14 and prints as such, without the tail a float
// would show.
double rounded(float number) { return std::round(number * 100.0) / 100; }

Json describe(ItemBase& item) {
  // A parentContainer that does not hold the item in turn is reported as no holder at all.
  const Container* container =
      item.parentContainer && item.parentContainer->Holds(&item) ? item.parentContainer : nullptr;
  // For an item that is not on a canvas this needs a camera, and throws without one.
  const Vec2 pixel = Point(&item).pixel(), screen = Input::screenSize();
  const bool onScreen = item.object()->active() && Bounds{{0, 0}, screen}.contains(pixel);
  // "at" counts y from the top, as the points in commands do, so it can be sent back as "x,y". It
  // is null for an item that is inactive or out of view.
  return {{"id", item.object()->id()},
          {"name", item.name()},
          {"holder", container ? Json(container->itemBase->name()) : Json()},
          {"container", container ? Json(enumName(container->containerType)) : Json()},
          {"portable", item.state == ItemBase::State::Portable},
          {"x", rounded(item.position().x)},
          {"y", rounded(item.position().y)},
          {"at", onScreen ? Json{std::lround(pixel.x), std::lround(screen.y - pixel.y)} : Json()}};
}

Json state() {
  const World* world = World::instance;
  Json items = Json::array();
  for (ItemBase* item : Play::items()) items.push_back(describe(*item));
  return {{"screen", enumName(UI::state)},
          {"country", world && world->activeCountry ? Json(world->activeCountry->countryName) : Json()},
          {"night", World::isNight()},
          {"camera", Camera::main() ? Json(rounded(Camera::main()->position().x)) : Json()},
          {"vehicle", Vehicles::activeVehicle ? Json(Vehicles::activeVehicle->name()) : Json()},
          {"items", items},
          {"sounds", Play::sounds()},
          {"missing", Play::missing()}};
}

// Words must not be empty. A number after "look" is a world x, which may be negative as it
// bypasses amount; any other word is a name.
Json execute(Play& play, RandomPlay& random, const Words& words) {
  const auto is = [&words](std::string_view name, std::size_t arguments) {
    return words.front() == name && words.size() == arguments + 1;
  };
  if (is("state", 0)) return state();
  // clang-format off
  if (is("wait", 1)) play.wait(Seconds(amount<float>(words[1])));
  else if (is("down", 2)) play.down(amount<int>(words[1]), words[2]);
  else if (is("move", 2)) play.move(amount<int>(words[1]), words[2]);
  else if (is("up", 1)) play.up(amount<int>(words[1]));
  else if (is("cancel", 1)) play.cancel(amount<int>(words[1]));
  else if (is("tap", 1)) play.tap(words[1]);
  else if (is("drag", 2)) play.drag(words[1], words[2]);
  else if (is("put", 2)) play.put(words[1], words[2]);
  else if (is("look", 1) && parse<float>(words[1])) play.look(*parse<float>(words[1]));
  else if (is("look", 1)) play.look(words[1]);
  else if (is("focus", 1) && (words[1] == "on" || words[1] == "off")) play.focus(words[1] == "on");
  else if (is("quit", 0)) play.quit();
  else if (is("shot", 1)) play.shot(words[1]);
  else if (is("random", 1)) random.run(amount<int>(words[1]));
  else throw std::runtime_error("unknown command, or wrong arguments: " + words.front());
  // clang-format on
  return {{"ok", true}};
}

}  // namespace

bool runCommands(Play& play, std::uint64_t seed, std::istream& script, std::ostream& answers) {
  // One RandomPlay serves the whole script, so a later "random" goes on with the same object and
  // does not begin again from the seed.
  RandomPlay random(play, seed);
  bool allDone = true;
  // Running is tested before reading, so after "quit" no further line is taken from the script.
  for (std::string line; play.running() && std::getline(script, line);) {
    std::istringstream in(line);
    const Words words(std::istream_iterator<std::string>(in), {});
    // A blank line gets no answer, and execute can rely on a first word.
    if (words.empty()) continue;
    Json answer;
    try {
      answer = execute(play, random, words);
    } catch (const std::exception& error) {
      answer = {{"error", error.what()}};
      allDone = false;
    }
    // Invalid UTF-8, say from an echoed command, is replaced, where dump would otherwise throw
    // outside the try. endl flushes, so whoever waits for this answer gets it before sending more.
    answers << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << std::endl;
  }
  // Does nothing if the script has already quit.
  play.quit();
  return allDone;
}

}  // namespace ringland
