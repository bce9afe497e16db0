/*
 * Carries out a change of screen as a chain of timed steps: close the iris, grow the panel, load
 * while the bar fills, shrink the panel, open the iris, and remove the loader. Each step starts
 * the next from a tween or a timer, and the caller's three callbacks run at fixed points along the
 * way. For a real load the bar follows the slower of the loading progress and a one-second ramp; a
 * fake load has only its own slow ramp. Pinhole is the iris, shared by all transitions through its
 * instance.
 */
#include "shell/SceneLoader.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/render/Canvas.h"
#include "platform/time/Routine.h"
#include "shell/MenuSounds.h"

namespace ringland {
namespace {

constexpr float complete = 100;
constexpr Seconds panelTime = 0.25s;

void run(const SceneLoader::Callback& callback) {
  if (callback) callback();
}

}  // namespace

RINGLAND_COMPONENT(SceneLoader);

void SceneLoader::describe(Fields& fields) { fields("holder", holder)("progressbar", progressbar); }

void SceneLoader::onCreate() {
  instance = this;
  Scene::keep(this);
}

void SceneLoader::loadScene(Callback CloseCallback, Callback OpenCallback, Callback RemoveCallback,
                            std::string_view name, bool loadingFake) {
  // Drops a transition still under way before its successor is made, so that only one loader
  // drives the iris.
  destroy(instance);
  const Ref<SceneLoader> loader = instantiate(Resources::load("UI/SceneLoader"))->get<SceneLoader>();
  loader->sceneName = name;
  loader->closeCallback = std::move(CloseCallback);
  loader->openCallback = std::move(OpenCallback);
  loader->removeCallback = std::move(RemoveCallback);
  loader->isFakeLoading = loadingFake;
  loader->holder->setActive(false);
  loader->holder->setLocalScale({0, 0});
  Pinhole::Close([loader] {
    // The loader may have been replaced by the time the iris has closed; then the chain simply
    // ends.
    if (loader) loader->onClosePinhole();
  });
}

void SceneLoader::onClosePinhole() {
  fakeSpeed = 30s;
  afterUnbound(0.3s, this, [this] { fadeIn(); });
}

void SceneLoader::fadeIn() {
  holder->setActive(true);
  tween(holder).scale({1, 1}, panelTime).ease(Ease::outQuad).then([this] {
    after(0.1s, this, [this] { setCloseCallback(); });
  });
}

void SceneLoader::setCloseCallback() {
  if (!sceneName.empty()) startRoutine(load());
  startLoad();
  // Runs last, when the panel already covers the screen and the bar has been set to zero.
  run(closeCallback);
}

Routine SceneLoader::load() {
  // The web page transition goes through the same steps but has no scene to load.
  if (sceneName == webPage) co_return;
  Scene::loadAsync(sceneName);
  // The condition is tested after the report, so the final 100 percent always reaches setPercent,
  // without which the panel would never close.
  do {
    co_await Frames{1};
    setPercent(Scene::loadProgress() * complete);
  } while (Scene::loadProgress() < 1);
}

void SceneLoader::startLoad() {
  setPercent(0);
  fadeToEnd = false;
  if (isFakeLoading) {
    tween(this).value(0, complete, fakeSpeed, [this](float percent) { setPercent(percent); });
  } else {
    tween(this).value(0, complete, 1s, [this](float percent) { setFakePercent(percent); }).then([this] {
      onSetFakeLoadingComplete();
    });
  }
}

void SceneLoader::setFakePercent(float percent) {
  fakePercent = percent;
  // Until the scene is ready the ramp only sets the ceiling; the loading routine moves the bar.
  if (fadeToEnd) setPercent(percent);
}

void SceneLoader::onSetFakeLoadingComplete() {
  // The load is slower than the ramp, so the routine goes on moving the bar by itself.
  if (currentPercent < complete) return;
  fakePercent = complete + 1;
  fadeToEnd = true;
}

void SceneLoader::setPercent(float percent) {
  float shown = percent;
  if (!isFakeLoading) {
    currentPercent = percent;
    shown = std::min(percent, fakePercent);
    // The load has beaten the ramp. If it reports 100 while the ramp is at 40, the bar shows 40,
    // and from then on the ramp's own steps carry it to 100. If instead the ramp is done and the
    // load is at 60, the bar shows 60 and follows the load.
    if (percent >= complete && fakePercent < complete) fadeToEnd = true;
  }
  progressbar->fillAmount = shown / complete;
  // The exchange is reached only with a full bar and lets fadeOut start once, however often 100 is
  // reported.
  if (shown >= complete && !std::exchange(fadingOut, true)) fadeOut();
}

void SceneLoader::fadeOut() {
  tween(holder).scale({0, 0}, panelTime).ease(Ease::outQuad).delay(0.15s).then([this] {
    after(0.25s, this, [this] { setOpenCallback(); });
  });
}

void SceneLoader::setOpenCallback() {
  run(openCallback);
  openPinhole();
}

void SceneLoader::openPinhole() {
  holder->setActive(false);
  setPercent(0);
  Pinhole::Open(remove);
}

void SceneLoader::remove() {
  // Held in a local, so that the loader destroyed is the one whose callback has run, even if that
  // callback sets a new instance.
  SceneLoader* loader = instance;
  if (!loader || loader->destroyed()) return;
  run(loader->removeCallback);
  destroy(loader);
}

RINGLAND_COMPONENT(Pinhole);

void Pinhole::describe(Fields& fields) {
  ScreenEffect::describe(fields);
  fields("Blinds", Blinds)("DurationEnter", DurationEnter)("DurationExit", DurationExit);
  fields("BackgroundColor", BackgroundColor);
}

void Pinhole::onCreate() {
  color = BackgroundColor;
  blinds = Blinds;
  instance = this;
  setEnabled(false);
}

void Pinhole::Close(Callback cb) { instance->Sweep(0, 1, instance->DurationEnter, std::move(cb)); }

void Pinhole::Open(Callback cb) { instance->Sweep(1, 0, instance->DurationExit, std::move(cb)); }

void Pinhole::Sweep(float from, float to, Seconds time, Callback cb) {
  setEnabled(true);
  callback = std::move(cb);
  // Set at once, so that the newly enabled effect does not show a value left from the last sweep.
  // 0 is open and 1 is closed.
  setMaskValue(from);
  playMenuSound("blend");
  tween(this).value(from, to, time, setMaskValue).ease(Ease::outCubic).then([this, opening = to == 0] {
    if (!callback) return;
    // First, and on a copy: the callback may start the next sweep.
    if (opening) setEnabled(false);
    run(Callback(callback));
  });
}

}  // namespace ringland
