/*
 * Turns events that may come at any moment into one consistent list of touches per frame. The
 * public calls only queue events. `beginFrame` first ages the touches of the last frame, then
 * offers the queue in order to `deliver`, which applies an event or leaves it for a later frame.
 */
#include "platform/input/Input.h"

#include <cmath>
#include <utility>

namespace ringland {
namespace {

using Phase = Touch::Phase;

struct State {
  std::vector<Touch> touches;
  std::vector<Touch> waiting;
  Vec2 pointer{0};
  Vec2 screenSize{1280, 720};
} state;

bool isOver(const Touch& touch) { return touch.phase == Phase::ended || touch.phase == Phase::cancelled; }

/// False when the event has to wait, because its finger has already begun or ended in this frame.
bool deliver(const Touch& event) {
  const auto touch = std::ranges::find(state.touches, event.finger, &Touch::finger);
  if (touch == state.touches.end()) {
    // A move or release of an unknown finger counts as handled, which drops it.
    if (event.phase != Phase::began) return true;
    state.pointer = state.touches.emplace_back(event).position;
    return true;
  }
  if (touch->phase == Phase::began || isOver(*touch)) return false;
  if (isOver(event)) {
    // The last move gets a frame of its own, so that what is carried arrives where it is let go.
    if (touch->phase == Phase::moved) return false;
    // The touch keeps its last position, as events that end one are queued without a real
    // position.
    touch->phase = event.phase;
  } else {
    // A second press of a finger that is already down lands here too, and counts as a move.
    touch->phase = Phase::moved;
    state.pointer = touch->position = event.position;
  }
  return true;
}

void queue(int finger, Vec2 position, Phase phase) {
  if (std::isfinite(position.x) && std::isfinite(position.y)) state.waiting.push_back({finger, position, phase});
}

}  // namespace

std::span<const Touch> Input::touches() { return state.touches; }
Vec2 Input::pointer() { return state.pointer; }
Vec2 Input::screenSize() { return state.screenSize; }
void Input::setScreenSize(Vec2 pixels) { state.screenSize = pixels; }

void Input::press(int finger, Vec2 position) { queue(finger, position, Phase::began); }
void Input::move(int finger, Vec2 position) { queue(finger, position, Phase::moved); }
void Input::release(int finger) { queue(finger, {}, Phase::ended); }
void Input::cancel(int finger) { queue(finger, {}, Phase::cancelled); }

void Input::cancelAll() {
  // Presses that no frame has seen yet are forgotten, so only listed touches need a cancel.
  state.waiting.clear();
  for (const Touch& touch : state.touches) cancel(touch.finger);
}

void Input::beginFrame() {
  std::erase_if(state.touches, isOver);
  for (Touch& touch : state.touches) touch.phase = Phase::stationary;
  for (const Touch& event : std::exchange(state.waiting, {})) {
    // Once one event of a finger waits, its later ones wait too, which keeps their order without
    // holding up other fingers. A press, move and release queued together show as began, moved and
    // ended in three successive frames.
    const bool behindAnother = std::ranges::count(state.waiting, event.finger, &Touch::finger) > 0;
    if (behindAnother || !deliver(event)) state.waiting.push_back(event);
  }
}

void Input::reset() { state = {}; }

}  // namespace ringland
