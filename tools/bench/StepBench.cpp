// What one step of the game costs, without drawing, while a child carries something through the world.
#include "bench/Measure.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "play/Play.h"
#include "props/Liquids.h"
#include "world/Container.h"
#include "world/Country.h"
#include "world/ItemActions.h"
#include "world/World.h"

namespace ringland {
namespace {

Country& country() { return *World::instance->activeCountry; }

int itemsIn(Country& country) { return static_cast<int>(country.object()->allBelow<ItemBase>().size()); }

std::string fullestCountry() {
  std::pair<int, std::string> fullest;
  for (const char* name : {"Mexico", "USA", "France", "Hallig", "India", "Fiji"}) {
    const Play play(name);
    fullest = std::max(fullest, {itemsIn(country()), name});
  }
  return fullest.second;
}

/// Makes it night, and has finger 0 hold a new apple.
void carryByNight(Play& play) {
  World::instance->SetTimeOfDay(World::TimeOfDay::nightTime);
  const Vec3 sky(Camera::main()->position().x, 14, 0);
  ItemBase* apple = makeItemAt(floorAt(sky, false), "apple", sky);
  play.step();
  play.down(0, apple);
}

/// To and fro through the whole country, scrolling at the edge and low enough to pass over all that stands there.
void step_p99_ms(benchmark::State& state) {
  constexpr float nearEdge = 0.03F;

  Play play(fullestCountry().c_str());
  carryByNight(play);
  const float middle = country().position().x;
  const float reach = country().halfWidth - 20;
  bool eastwards = true;
  Samples steps;
  for (auto _ : state) {
    const float off = Camera::main()->position().x - middle;
    if (std::abs(off) > reach) eastwards = off < 0;
    Input::move(0, Input::screenSize() * Vec2(eastwards ? 1 - nearEdge : nearEdge, 0.4F));
    steps.measure([&] { play.step(); });
  }
  state.counters["step_p99_ms"] = steps.percentile(99);
  state.counters["step_mean_ms"] = steps.mean();
}
BENCHMARK(step_p99_ms)->Iterations(6000)->Unit(benchmark::kMillisecond);

/// With Hallig's sink and tap open, and every vessel of the country pouring.
void step_p99_ms_pouring(benchmark::State& state) {
  Play play("Hallig");
  for (Sink* sink : country().object()->allBelow<Sink>()) sink->OnClick();
  for (WaterTap* tap : country().object()->allBelow<WaterTap>()) tap->OnClick();
  for (auto* vessel : country().object()->allBelow<InteractiveContainer>()) vessel->ActivateContainer();
  carryByNight(play);
  Samples steps;
  for (auto _ : state) steps.measure([&] { play.step(); });
  state.counters["step_p99_ms"] = steps.percentile(99);
}
BENCHMARK(step_p99_ms_pouring)->Iterations(3000)->Unit(benchmark::kMillisecond);

double medianStepWhileCarrying(Play& play) {
  Samples steps;
  for (int i = 0; i < 3000; ++i) {
    Input::move(0, Input::screenSize() * Vec2(0.5F + 0.25F * std::sin(static_cast<float>(i) / 30), 0.4F));
    steps.measure([&] { play.step(); });
  }
  return steps.percentile(50);
}

/// Copies of the country's own portable things, out of sight, until it has ten times as many.
void crowd(Country& country) {
  constexpr float outOfSight = 25;

  std::vector<std::string> kinds;
  for (const ItemBase* item : country.object()->allBelow<ItemBase>()) {
    if (item->state == ItemBase::State::Portable && item->parentContainer) kinds.push_back(item->name());
  }
  const int wanted = 10 * itemsIn(country);
  for (int count = itemsIn(country), kind = 0; count < wanted;) {
    const Vec3 place(country.position().x + Random::range(-1, 1) * country.halfWidth, Random::range(0.5F, 6.5F), 0);
    if (std::abs(place.x - Camera::main()->position().x) < outOfSight) continue;
    ItemBase* item = makeItemAt(floorAt(place, false), kinds[kind++ % kinds.size()], place);
    count += item ? static_cast<int>(item->object()->allBelow<ItemBase>().size()) : 1;
  }
}

void step_scale(benchmark::State& state) {
  Play play(fullestCountry().c_str());
  carryByNight(play);
  for (auto _ : state) {
    const double plain = medianStepWhileCarrying(play);
    crowd(country());
    play.wait(3s);
    World::instance->CheckCountryVisibility();  // As any scroll does: it puts out the lamps that are out of sight.
    const double crowded = medianStepWhileCarrying(play);
    state.counters["step_scale"] = crowded / plain;
    state.counters["plain_ms"] = plain;
    state.counters["items"] = itemsIn(country());
  }
}
BENCHMARK(step_scale)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ringland
