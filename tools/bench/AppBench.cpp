#include <fmt/format.h>

#include <cstdio>
#include <fstream>

#include "bench/Measure.h"
#include "interaction/CameraController.h"
#include "platform/Engine.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "play/Play.h"
#include "shell/UI.h"
#include "world/World.h"

namespace ringland {
namespace {

/// Runs a script in a new ringland-play, and calls `done` with the process id once it has answered every line.
template <class Done>
void inNewProcess(const std::string& options, const std::vector<std::string>& script, Done done) {
  const std::string command =
      fmt::format("exec bash -c \"echo \\$\\$; exec '{}' {} < <(echo '{}'; sleep 1)\"",
                  (App::programFolder() / "ringland-play").string(), options, fmt::join(script, "\n"));
  const std::unique_ptr<FILE, int (*)(FILE*)> answers(popen(command.c_str(), "r"), pclose);
  char line[256];
  const int process = std::fgets(line, sizeof line, answers.get()) ? std::atoi(line) : 0;
  for (const std::string& asked : script) {
    if (!std::fgets(line, sizeof line, answers.get()) || !std::string_view(line).starts_with("{\"ok\"")) {
      throw std::runtime_error("ringland-play failed at " + asked);
    }
  }
  done(process);
}

/// From the start of a process until the intro is drawn. It includes encoding that picture, but not opening a window.
void first_frame_ms(benchmark::State& state) {
  std::chrono::duration<double, std::milli> total{0};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    inNewProcess("", {"shot /dev/null"}, [&](int) { total += std::chrono::steady_clock::now() - start; });
  }
  state.counters["first_frame_ms"] = total.count() / static_cast<double>(state.iterations());
}
BENCHMARK(first_frame_ms)->Iterations(5);

/// Every step from the tap on the wheel until the iris is open, and the first drawing. Waiting costs nothing here.
void world_load_ms(benchmark::State& state) {
  Samples samples;
  for (auto _ : state) {
    Play play({.country = "USA"});
    play.quit();
    play.restart("");
    play.waitUntil([] { return UI::state == UI::State::Startpage; });
    play.tap("StartpageButton");
    play.wait(4s);
    Graphics::drawFrame();
    UI::SetSelectedCountry("USA");
    samples.measure([&] {
      UI::SetState(UI::State::LoadWorld);
      play.waitUntil([] { return UI::state == UI::State::World; });
      Graphics::drawFrame();
    });
  }
  state.counters["world_load_ms"] = samples.mean();
}
BENCHMARK(world_load_ms)->Iterations(5);

/// Calls `visit` with the camera at every half screen of the ring.
template <class Visit>
void roundTheRing(Play& play, Visit visit) {
  for (float x = World::leftNoMansLandPosition + 1; x < World::rightNoMansLandPosition;
       x += CameraController::halfFrustrumSize.x) {
    play.look(x);
    visit(x);
  }
}

void lookAtFullestView(Play& play) {
  std::pair<std::ptrdiff_t, float> fullest;
  roundTheRing(play, [&fullest](float x) {
    fullest = std::max(fullest, {std::ranges::count_if(Scene::all<Renderer>(), &Renderer::isVisible), x});
  });
  play.look(fullest.second);
}

void frame_ms(benchmark::State& state) {
  Play play;
  lookAtFullestView(play);
  if (state.range()) World::instance->SetTimeOfDay(World::TimeOfDay::nightTime);
  state.SetLabel(state.range() ? "night" : "day");
  Graphics::drawFrame();
  reportMean(state, "frame_ms", [&] {
    play.step();
    Graphics::drawFrame();
  });
}
BENCHMARK(frame_ms)->Arg(0)->Arg(1)->Iterations(300);

/// The most that any view takes.
void draw_calls(benchmark::State& state) {
  Play play;
  int most = 0;
  for (auto _ : state) roundTheRing(play, [&most](float) { most = std::max(most, Graphics::drawFrame()); });
  state.counters["draw_calls"] = most;
}
BENCHMARK(draw_calls)->Iterations(1);

/// In a process of its own, so that the other benchmarks do not count.
void peak_rss_mb(benchmark::State& state) {
  std::vector<std::string> trip;
  Play play;
  roundTheRing(play, [&trip](float x) {
    trip.insert(trip.end(), {fmt::format("look {}", x), "wait 0.5", "shot /dev/null"});
  });
  for (auto _ : state) {
    inNewProcess("--country Hallig", trip, [&state](int process) {
      std::ifstream status(fmt::format("/proc/{}/status", process));
      double kilobytes = 0;
      for (std::string word; status >> word;) {
        if (word == "VmHWM:") status >> kilobytes;
      }
      state.counters["peak_rss_mb"] = kilobytes / 1024;
    });
  }
}
BENCHMARK(peak_rss_mb)->Iterations(1);

}  // namespace
}  // namespace ringland
