// What one step of the game costs while its busiest props are at work.
#include "bench/Measure.h"
#include "platform/Engine.h"
#include "play/Play.h"
#include "props/DrawingBoard.h"
#include "props/ShootingGallery.h"
#include "world/ItemActions.h"

namespace ringland {
namespace {

/// The gallery and a camp fire are brought to the drawing board, so that all three run in one view.
void props_step_p99_ms(benchmark::State& state) {
  constexpr int strokes = 200;

  Play play("USA");
  play.look("drawing_board");
  const Vec3 board = Play::find("drawing_board")->position();
  Container* ground = floorAt(board, false);
  makeItemAt(ground, "shooting_gallery", board + Vec3(-10.5F, -3.5F, 0));
  makeItemAt(ground, "campfire", board + Vec3(7, -3.5F, 0));
  makeItemAt(ground, "firewood", board + Vec3(3, -3.5F, 0));
  play.wait(1s);
  play.put("firewood", "campfire");
  ShootingBar& gallery = *Play::get<ShootingBar>("shooting_gallery");
  gallery.CurtainOpen();
  gallery.startMoving();

  play.tap("RedCrayon");
  const auto somewhere = [] {
    return Point("drawing_board/Board").shifted(Random::range(-3, 3), Random::range(-1, 2));
  };
  for (int i = 0; i < strokes; ++i) {
    play.carry(somewhere(), somewhere());
    play.up();
    play.step();
  }

  Samples steps;
  for (auto _ : state) steps.measure([&] { play.step(); });
  state.counters["props_step_p99_ms"] = steps.percentile(99);
  state.counters["strokes"] = static_cast<double>(Play::get<DrawingBoard>("drawing_board/Board")->TrailList.size());
}
BENCHMARK(props_step_p99_ms)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ringland
