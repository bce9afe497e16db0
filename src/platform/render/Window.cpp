/*
 * Runs the main loop: each round waits for due time steps, fits the picture into the window,
 * handles events, then steps and draws the app unless it is hidden. Mouse and fingers both become
 * contacts, whose index in one table is the finger number that `Input` gets. Window positions
 * become shares of the window first, then picture coordinates with y upwards.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <thread>
#include <utility>

#include "platform/App.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/render/Surface.h"
#include "platform/time/Clock.h"

namespace ringland {
namespace {

constexpr float narrowest = 4.F / 3;
constexpr float widest = 21.F / 9;
constexpr std::int64_t mouse = std::numeric_limits<std::int64_t>::min();

/// Keeps the game's fixed steps in time with the wall clock.
class Pacer {
 public:
  /// Sleeps until the next frame is due; gives the number of steps that it takes.
  int waitForFrame() {
    constexpr int mostSteps = 4;
    // Steps per drawn frame: at 120 steps a second and a target of 60 frames this would be 2. The
    // inner limit avoids a division by zero.
    const int wanted = std::clamp(Clock::stepsPerSecond / std::max(App::targetFrameRate, 1), 1, mostSteps);
    std::this_thread::sleep_until(simulated_ + wanted * step);
    const auto due = (WallClock::now() - simulated_) / step;
    // The clock moves on by every due step, though the caller gets at most four. After a stall of
    // 10 steps, 6 are dropped and not caught up later.
    simulated_ += due * step;
    return static_cast<int>(std::min<std::int64_t>(due, mostSteps));
  }

 private:
  using WallClock = std::chrono::steady_clock;
  static constexpr std::chrono::nanoseconds step = std::chrono::nanoseconds(1s) / Clock::stepsPerSecond;

  WallClock::time_point simulated_ = WallClock::now() - step;
};

}  // namespace

Window::Window(glm::ivec2 size) {
  // Without this SDL would also report touches as mouse events, and one finger would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  surface_ = std::make_unique<Surface>(Surface::Kind::window, size);
  SDL_SetWindowMinimumSize(surface_->window(), 320, 240);
  SDL_StopTextInput();
}

Window::~Window() = default;

void Window::run(App& app, Audio& audio) {
  Pacer pacer;
  bool muted = false;
  while (!closed_) {
    // A signal does not wake the wait, so it is cut short now and then.
    if (hidden_) SDL_WaitEventTimeout(nullptr, 250);
    // Called while hidden too, so that the steps of that time are used up and do not pile up for
    // the return.
    const int steps = pacer.waitForFrame();
    fitPicture();
    for (SDL_Event event; SDL_PollEvent(&event);) handle(event, app);
    if (std::exchange(muted, hidden_) != hidden_) audio.setMuted(hidden_);
    if (hidden_) continue;
    for (int i = 0; i < steps; ++i) app.step();
    surface_->draw(corner_, Input::screenSize());
    SDL_GL_SwapWindow(surface_->window());
  }
}

void Window::fitPicture() {
  const Vec2 whole = glm::max(surface_->size(), 1);
  // A 1000 by 1000 window gets a picture of 1000 by 750 with corner (0, 125); a 3000 by 1000 one
  // gets 2334 by 1000 with corner (333, 0).
  const Vec2 picture = glm::ceil(glm::min(whole, {whole.y * widest, whole.x / narrowest}));
  corner_ = (whole - picture) / 2.F;
  Input::setScreenSize(picture);
}

Vec2 Window::toPicture(Vec2 share) const {
  // Flips y and clamps, so a touch on the bars counts at the picture's edge.
  return glm::clamp(Vec2(share.x, 1 - share.y) * Vec2(surface_->size()) - Vec2(corner_), Vec2(0), Input::screenSize());
}

Vec2 Window::mousePosition(int x, int y) const {
  glm::ivec2 size;
  SDL_GetWindowSize(surface_->window(), &size.x, &size.y);
  return toPicture(Vec2(x, y) / Vec2(size));
}

void Window::handle(const SDL_Event& event, App& app) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window.event, app);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) press(mouse, mousePosition(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      move(mouse, mousePosition(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) release(mouse);
      break;
    case SDL_FINGERDOWN:
      press(event.tfinger.fingerId, toPicture({event.tfinger.x, event.tfinger.y}));
      break;
    case SDL_FINGERMOTION:
      move(event.tfinger.fingerId, toPicture({event.tfinger.x, event.tfinger.y}));
      break;
    case SDL_FINGERUP:
      release(event.tfinger.fingerId);
      break;
    default:
      break;
  }
}

void Window::handleWindowEvent(int kind, App& app) {
  switch (kind) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      hidden_ = true;
      [[fallthrough]];
    case SDL_WINDOWEVENT_FOCUS_LOST:
      contacts_.clear();
      app.setFocus(false);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      hidden_ = false;
      app.setFocus(true);
      break;
    default:
      break;
  }
}

void Window::press(std::int64_t contact, Vec2 position) {
  release(contact);
  // Takes the lowest free slot: if finger 0 lifts while 1 is held, the next press is 0 again.
  auto finger = std::ranges::find_if(contacts_, std::logical_not<>());
  if (finger == contacts_.end()) finger = contacts_.emplace(finger);
  *finger = contact;
  Input::press(static_cast<int>(finger - contacts_.begin()), position);
}

void Window::move(std::int64_t contact, Vec2 position) {
  const auto finger = std::find(contacts_.begin(), contacts_.end(), contact);
  // The mouse also moves with no button held; then it has no slot and is ignored.
  if (finger != contacts_.end()) Input::move(static_cast<int>(finger - contacts_.begin()), position);
}

void Window::release(std::int64_t contact) {
  const auto finger = std::find(contacts_.begin(), contacts_.end(), contact);
  if (finger == contacts_.end()) return;
  // Emptied and not erased, since erasing would shift the numbers of the fingers still held.
  finger->reset();
  Input::release(static_cast<int>(finger - contacts_.begin()));
}

}  // namespace ringland
