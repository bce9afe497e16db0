#include <benchmark/benchmark.h>

#include "../../tests/persistence/SampleWorld.h"
#include "bench/Measure.h"
#include "persistence/RecordEncoding.h"
#include "persistence/WorldDataService.h"
#include "play/Play.h"
#include "world/Country.h"
#include "world/World.h"

namespace ringland {
namespace {

constexpr int manyItems = 2000;

void encode_2000_ms(benchmark::State& state) {
  const WorldData world = sampleWorld(manyItems);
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
  return std::ranges::max(middles, {}, [&play](float x) {
    play.look(x);
    int objects = 0;
    World::instance->activeCountry->object()->visit([&objects](Object&) { ++objects; });
    return objects;
  });
}

void autosave_ms(benchmark::State& state) {
  Play play;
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

}  // namespace
}  // namespace ringland
