#include "bench/Measure.h"
#include "platform/physics/Body.h"
#include "platform/time/Clock.h"
#include "play/Play.h"
#include "vehicles/Vehicles.h"

namespace ringland {
namespace {

/// Every frame of a flight round the ring, those that build and clear countries included.
void drive_step_p99_ms(benchmark::State& state) {
  constexpr float ringLength = 1100;

  Play play("USA");
  play.look("jet");
  play.put("walter", "jet/DriverSeat");
  if (!Vehicles::activeVehicle) return state.SkipWithError("the jet has no pilot");
  play.down(0, "DriveRight");
  Samples steps;
  for (auto _ : state) {
    for (float flown = 0; flown < ringLength; flown += Vehicles::activeVehicle->body->velocity().x * Clock::deltaTime) {
      steps.measure([&play] { play.step(); });
    }
  }
  state.counters["drive_step_p99_ms"] = steps.percentile(99);
  state.counters["drive_step_max_ms"] = steps.percentile(100);
}
BENCHMARK(drive_step_p99_ms)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ringland
