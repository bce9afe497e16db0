/*
 * Places 20'000 sprites in front of a camera, then times one step of the App together with
 * composing the picture, and reports the cost per sprite.
 */
#include <benchmark/benchmark.h>

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Composer.h"
#include "platform/render/SpriteRenderer.h"

namespace ringland {
namespace {

struct Drifter : Component {
  // Mirrors y at each update, so the sprite moves in every step yet stays within the range it was
  // placed in.
  void update() override { object()->setLocalY(-object()->localPosition().y); }
};

/// Update, cull, sort and batch for each of many moving sprites, all of them in view.
void sprite_ns(benchmark::State& state) {
  constexpr int sprites = 20'000;
  App app({App::defaultContent()});
  createObject("Camera")->add<Camera>()->object()->setLocalZ(-13.3F);
  for (int i = 0; i < sprites; ++i) {
    Object* object = createObject("Sprite");
    object->setLocalPosition({Random::range(-12, 12), Random::range(-7, 7), Random::range(0, 1)});
    object->add<Drifter>();
    auto* renderer = object->add<SpriteRenderer>();
    renderer->sprite = &Sprite::dot();
    renderer->order = Random::integer(0, 100);
  }
  Composer composer;
  for (auto _ : state) {
    app.step();
    benchmark::DoNotOptimize(composer.compose().quads().size());
  }
  using Counter = benchmark::Counter;
  // Sprites per second, scaled by 1e-9 and inverted, is nanoseconds per sprite: at 10 ms an
  // iteration, 0.00002 / 0.01 is 0.002, whose inverse is 500.
  state.counters["sprite_ns"] = Counter(sprites * 1e-9, Counter::kIsIterationInvariantRate | Counter::kInvert);
}
BENCHMARK(sprite_ns)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ringland
