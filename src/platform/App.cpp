/*
 * Runs one game from mounted content to teardown. The constructor mounts templates, loads sprites
 * and clips, then puts the clock, the random numbers, input and the registered resets back to
 * their start, so that a second run in the same process begins like the first. After that, `step`
 * counts the frame and calls the subsystems in one fixed order, while focus and quit are passed on
 * to the living components.
 */
#include "platform/App.h"

#include <cstdlib>
#include <utility>

#include "platform/Subsystems.h"
#include "platform/content/Resources.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneGraph.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/time/Clock.h"
#include "platform/time/Timers.h"

namespace ringland {
namespace {

namespace fs = std::filesystem;

fs::path currentDataFolder;

// Built on first use, so that `AtAppStart` objects at file scope in other source files can
// register before this file's own globals are ready.
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> all;
  return all;
}

}  // namespace

AtAppStart::AtAppStart(void (*reset)()) { resets().push_back(reset); }

App::App(const AppOptions& options) {
  Resources::unmountAll();
  Resources::mount(options.content / "templates.bin");
  if (!options.extraTemplates.empty()) Resources::mount(options.extraTemplates);
  loadSprites(options.content);
  loadClips(options.content);

  currentDataFolder = options.dataFolder;
  std::error_code error;
  if (!currentDataFolder.empty()) fs::create_directories(currentDataFolder, error);
  if (error) Log::warn("Cannot make {}: {}", currentDataFolder.string(), error.message());

  Clock::frame_ = 0;
  Random::seed(options.seed);
  Input::reset();
  Input::setScreenSize(options.screenSize);
  for (const auto reset : resets()) reset();
}

App::~App() {
  // The last hooks may make new objects.
  while (!SceneGraph::roots().empty()) {
    SceneGraph::doomScene(true);
    SceneGraph::removeDoomed();
  }
  Timers::clear();
  Resources::unmountAll();
}

void App::step() {
  ++Clock::frame_;
  Input::beginFrame();
  sendPointerEvents();
  SceneGraph::runFirstFrames();
  stepBodies();
  stepTriggers();
  SceneGraph::runUpdates();
  Timers::step();
  stepAnimations();
  stepParticles();
  SceneGraph::runLateUpdates();
  SceneGraph::removeDoomed();
  SceneGraph::changeScene();
  reportVisibility();
  stepAudio();
}

void App::setFocus(bool focused) {
  // `exchange` stores the new value and yields the old one, so repeating a value sends nothing. As
  // `focused_` starts true, a first `setFocus(true)` is silent too.
  if (std::exchange(focused_, focused) == focused) return;
  if (!focused) Input::cancelAll();
  for (Component* component : SceneGraph::living()) component->onFocus(focused);
}

void App::quit() {
  if (std::exchange(quit_, true)) return;
  for (Component* component : SceneGraph::living()) component->onQuit();
}

const fs::path& App::dataFolder() { return currentDataFolder; }

fs::path App::programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path App::defaultContent() {
  // A program in `/usr/bin` looks in `/usr/share/ringland`.
  const fs::path installed = programFolder().parent_path() / "share/ringland";
  return fs::exists(installed) ? installed : programFolder() / "content";
}

fs::path App::defaultDataFolder() {
  // A relative path is ignored, as the XDG rules ask.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return fs::path(data) / "ringland";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local/share/ringland";
}

}  // namespace ringland
