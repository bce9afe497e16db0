/*
 * Measures what saving and loading cost: encoding and decoding a sample world, an autosave,
 * building one country, and starting with a very full save. Preparation stays out of the figures,
 * either by coming before the loop or by timing only the wanted part with Samples. The results are
 * reported as counters in milliseconds, so the library's own loop time can include more than they
 * do.
 */
#include <benchmark/benchmark.h>

#include <optional>

#include "../../tests/persistence/SampleWorld.h"
#include "bench/Measure.h"
#include "persistence/RecordEncoding.h"
#include "persistence/WorldCheck.h"
#include "persistence/WorldDataService.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"
#include "play/Play.h"
#include "world/Country.h"
#include "world/World.h"

namespace ringland {
namespace {

constexpr int manyItems = 2000;

void encode_2000_ms(benchmark::State& state) {
  const WorldData world = sampleWorld(manyItems);
  // DoNotOptimize keeps the compiler from dropping a result that nobody reads.
  reportMean(state, "encode_2000_ms", [&] { benchmark::DoNotOptimize(serialize(world)); });
}
BENCHMARK(encode_2000_ms);

void decode_2000_ms(benchmark::State& state) {
  const std::string bytes = serialize(sampleWorld(manyItems));
  reportMean(state, "decode_2000_ms", [&] { benchmark::DoNotOptimize(deserialize<WorldData>(bytes)); });
}
BENCHMARK(decode_2000_ms);

/// Gives every country its record, and finds the middle of the one with the most objects.
float tourTheRing(Play& play) {
  std::vector<float> middles;
  for (const Country* country : World::instance->countries) middles.push_back(country->position().x);
  // The projection has a side effect: it moves the camera to each country before counting the
  // active one's objects. max returns the position, not the count, and the camera may end up
  // elsewhere, so callers that want the fullest country must look there again.
  return std::ranges::max(middles, {}, [&play](float x) {
    play.look(x);
    int objects = 0;
    World::instance->activeCountry->object()->visit([&objects](Object&) { ++objects; });
    return objects;
  });
}

void autosave_ms(benchmark::State& state) {
  Play play;
  // Without the tour, countries not yet visited would lack a record and the save would be too
  // small.
  tourTheRing(play);
  reportMean(state, "autosave_ms", WorldDataService::AutoSave);
}
BENCHMARK(autosave_ms)->Iterations(100);

void country_build_ms(benchmark::State& state) {
  Play play;
  play.look(tourTheRing(play));
  state.SetLabel(World::instance->activeCountry->name());
  Samples samples;
  for (auto _ : state) {
    // Clearing and the step after it are not timed; they only make sure that there is something to
    // build again.
    World::instance->activeCountry->Clear();
    play.step();
    // With the frame that follows, in which the new objects start.
    samples.measure([&play] {
      World::instance->CheckCountryVisibility();
      play.step();
    });
  }
  state.counters["country_build_ms"] = samples.mean();
}
BENCHMARK(country_build_ms)->Iterations(50);

/// A start of the game in Hallig, up to its first frame, with 100,000 apples lying on its ground.
void load_100k_items_ms(benchmark::State& state) {
  constexpr int apples = 100'000;
  // A random name keeps runs from finding each other's saves.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ringland-bench-" + Random::identifier());
  {
    Play play(PlayOptions{.dataFolder = folder});
    auto& ground = findCountryData(*WorldDataService::data, "Hallig")->container.at(0)->items;
    for (int i = 0; i < apples; ++i) {
      // Spreads the apples evenly from -40 to just under 40, each with its own sorting order.
      ground.push_back(std::make_shared<ItemData>(
          ItemData{.name = "apple", .state = "Portable", .xPos = -40 + 0.0008F * i, .yPos = 1, .sortingOrder = i}));
    }
    play.quit();
  }
  // Read after the first game has quit and is gone, and kept in memory as the pattern for each
  // start.
  const std::string world = Files::read(folder / "World.dat").bytes;
  Samples samples;
  for (auto _ : state) {
    // Written anew each time, so that every start reads the same bytes, whatever the game before
    // it saved.
    for (const char* file : {"World.dat", "World_autosave.dat", "World_lastsession.dat"}) {
      Files::write(folder / file, world);
    }
    // The optional separates the two ends of the game's life: emplace is timed, reset is not. It
    // also ends one game before the next begins.
    std::optional<Play> play;
    samples.measure([&] { play.emplace(PlayOptions{.dataFolder = folder}); });
    state.PauseTiming();
    play.reset();
    state.ResumeTiming();
  }
  state.counters["load_100k_items_ms"] = samples.mean();
  std::filesystem::remove_all(folder);
}
BENCHMARK(load_100k_items_ms)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ringland
