/*
 * Times two engine operations: a point query among 10'000 colliders, and the copying of a
 * mid-sized shipped item. Each benchmark builds its own App and fills it before the timed loop,
 * and reports a mean in microseconds.
 */
#include <benchmark/benchmark.h>

#include "bench/Measure.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"

namespace ringland {
namespace {

void query_us(benchmark::State& state) {
  constexpr int colliders = 10'000;
  const App app({.content = App::defaultContent()});
  const auto anywhere = [] { return Vec2(Random::range(-550, 550), Random::range(0, 15)); };
  for (int i = 0; i < colliders; ++i) {
    Object* object = createObject("thing");
    object->setPosition({anywhere(), 0});
    object->add<Collider>()->box = Bounds::around({0, 0}, {1.25F, 1.25F});
  }
  // One query ahead of the measured ones keeps any cost peculiar to the first out of the mean.
  Physics::at({0, 0});

  reportMean<std::micro>(state, "query_us", [&] { benchmark::DoNotOptimize(Physics::at(anywhere())); });
}
BENCHMARK(query_us);

/// The shipped item that comes nearest to ten objects without falling short.
Object* templateOfTenObjects() {
  // The count is unsigned, so an item with fewer than ten objects wraps round and loses: 12
  // objects give 2, but 9 give 4294967295.
  const auto surplus = [](Object* item) {
    unsigned objects = 0;
    item->visit([&objects](Object&) { ++objects; });
    return objects - 10;
  };
  return std::ranges::min(Resources::loadAll("Items"), {}, surplus);
}

void instantiate_us(benchmark::State& state) {
  App app({.content = App::defaultContent()});
  Object* source = templateOfTenObjects();
  state.SetLabel(source->name());
  Samples samples;
  for (auto _ : state) {
    Object* made = nullptr;
    // Only the copying is sampled; the time the framework itself reports also covers destroy and
    // the step.
    samples.measure([&] { made = instantiate(source); });
    destroy(made);
    app.step();
  }
  state.counters["instantiate_us"] = samples.mean<std::micro>();
}
BENCHMARK(instantiate_us);

}  // namespace
}  // namespace ringland
