/*
 * Keeps the running tweens, delayed calls and routines in two lists and moves them on one fixed
 * frame at a time. `Tweener` and the free functions fill a `TweenState` and pass it to
 * `Timers::start`, which puts it in the list and gives the caller a weak handle for later changes.
 * `Timers::step` advances the live states, drops the others and then steps the routines.
 * Cancelling or destroying an owner does not touch the lists: `Timers::alive` notices it through
 * epochs and references, and the next step clears up.
 */
#include "platform/time/Tween.h"

#include <cmath>
#include <utility>

#include "platform/Subsystems.h"
#include "platform/time/Clock.h"
#include "platform/time/Timers.h"

namespace ringland {

// One tween or delayed call. `binding` says what stops it early: for an object, its destruction or
// the cancelling of its tweens; for a subject, only its destruction; for a component, its
// destruction or a changed `invokeEpoch_`. With `nothing`, only its own handle can.
struct TweenState {
  enum class Binding { object, subject, component, nothing };

  Binding binding = Binding::object;
  Ref<Object> object;
  Ref<Component> component;
  std::uint32_t epoch = 0;
  bool ended = false;

  Seconds time{0};
  int framesToWait = 0;
  int framesRun = 0;
  int legsLeft = 1;  // Negative: for ever.
  bool pingPong = false;
  bool backwards = false;
  Ease ease = Ease::linear;
  Curve curve;

  Vec3 from{0}, to{0};
  // Runs once, when the delay is over, so a tween starts from the value the object has then, not
  // from the one at the call. Later legs keep that start.
  std::function<void(TweenState&)> begin;
  std::function<void(Object&, Vec3)> write;
  std::function<void()> onUpdate, onComplete;
};

namespace {

struct RunningRoutine {
  Ref<Component> owner;
  std::uint16_t epoch;
  Routine routine;
};

std::vector<std::shared_ptr<TweenState>> tweens;
std::vector<RunningRoutine> routines;

/// The allowance keeps 0.1 s from becoming seven frames through rounding.
int framesIn(Seconds time) { return static_cast<int>(std::ceil(time.count() * Clock::stepsPerSecond - 1e-3F)); }

void writeValue(TweenState& tween, float share) {
  // Delayed calls have nothing to write and may have no object either, so this comes before
  // `object` is used.
  if (!tween.write) return;
  // A curve with keys wins over the ease. For shake, `to` is the size of the swing around `from`,
  // not a goal.
  const float amount = tween.curve.keys.empty() ? eased(tween.ease, share) : tween.curve(share);
  tween.write(*tween.object,
              tween.ease == Ease::shake ? tween.from + tween.to * amount : glm::mix(tween.from, tween.to, amount));
}

void advance(TweenState& tween) {
  if (tween.framesToWait > 0) {
    // A delay of 3 frames uses up three steps, and the first value is written in the fourth.
    --tween.framesToWait;
    return;
  }
  if (tween.begin) std::exchange(tween.begin, {})(tween);

  // A leg of 0.1 s has 6 frames: the third writes a share of 0.5, the sixth exactly 1. A leg of
  // zero seconds is done in its first frame, so the division by its time is not reached.
  const bool legDone = ++tween.framesRun >= framesIn(tween.time);
  const float share = legDone ? 1 : static_cast<float>(tween.framesRun) * Clock::deltaTime / tween.time.count();
  writeValue(tween, tween.backwards ? 1 - share : share);
  // Writing the value or calling back may cancel the tween or destroy its owner, so `alive` is
  // asked again after each.
  if (tween.onUpdate && Timers::alive(tween)) tween.onUpdate();
  if (!legDone || !Timers::alive(tween)) return;

  tween.framesRun = 0;
  tween.backwards = tween.pingPong && !tween.backwards;
  // A negative count is not lowered, so it goes on for ever; 1 and 0 both end after one leg.
  // `ended` is set before `onComplete` runs, so the tween no longer counts as running inside that
  // call.
  tween.ended = tween.legsLeft >= 0 && --tween.legsLeft <= 0;
  if (tween.ended && tween.onComplete) tween.onComplete();
}

Tween start(Object* object, Vec3 to, Seconds time, std::function<void(TweenState&)> begin,
            std::function<void(Object&, Vec3)> write) {
  // Without an object the caller gets an empty handle, on which further calls do nothing.
  if (!object) return {};
  return Timers::start(
      {.object = object, .time = time, .to = to, .begin = std::move(begin), .write = std::move(write)});
}

/// A tween of one property, given how to read and to write it.
template <class Read, class Write>
Tween property(Object* object, Vec3 to, Seconds time, Read read, Write write) {
  return start(
      object, to, time, [read](TweenState& tween) { tween.from = Vec3(std::invoke(read, *tween.object)); }, write);
}

template <class Read>
Tween number(Object* object, float to, Seconds time, Read read, void (Object::*write)(float)) {
  return property(object, Vec3(to), time, read, [write](Object& o, Vec3 v) { (o.*write)(v.x); });
}

Tween turnTo(Object* object, float to, Seconds time, float (Object::*read)() const, void (Object::*write)(float)) {
  const auto begin = [read](TweenState& tween) {
    tween.from.x = (*tween.object.*read)();
    // Starts from the equal angle nearest to the goal, so that the turn takes the short way: from
    // 350 to 10 the remainder is 20, and the turn runs from -10 to 10. For shake, `to` is a swing
    // and the angle stays as it was read.
    if (tween.ease != Ease::shake) tween.from.x = tween.to.x - std::remainder(tween.to.x - tween.from.x, 360.F);
  };
  return start(object, Vec3(to), time, begin, [write](Object& o, Vec3 v) { (o.*write)(v.x); });
}

/// `blend(start colour, share)` gives each sprite's colour.
template <class Blend>
Tween recolor(Object* object, Seconds time, Blend blend) {
  // The parts and their colours are collected when the delay is over, and `write` is made here to
  // hold them. What travels from 0 to 1 is only the share. The parts are held by `Ref`, so one
  // that is destroyed meanwhile is skipped.
  const auto begin = [blend](TweenState& tween) {
    std::vector<std::pair<Ref<Object>, Color>> starts;
    tween.object->visit([&starts](Object& part) {
      if (const Color* color = colorOf(part)) starts.emplace_back(&part, *color);
    });
    tween.write = [blend, starts = std::move(starts)](Object&, Vec3 share) {
      for (const auto& [part, from] : starts) {
        if (Color* color = part ? colorOf(*part) : nullptr) *color = blend(from, share.x);
      }
    };
  };
  return start(object, Vec3(1), time, begin, {});
}

/// The point and the direction of travel, with each segment taking an equal share.
std::pair<Vec3, Vec3> alongPath(const std::vector<Vec3>& points, float share) {
  // Each segment has four points of its own and shares none with the next; points left over are
  // ignored.
  const std::size_t segments = points.size() / 4;
  const float reached = std::clamp(share, 0.F, 1.F) * static_cast<float>(segments);
  // At a share of 1 `reached` is one past the last segment, so it is held back and `t` becomes 1.
  // With 8 points, a share of 0.75 gives 1.5: segment 1 with `t` 0.5. Fewer than four points would
  // make `segments - 1` wrap around, which is why `moveAlong` turns them away.
  const std::size_t segment = std::min(static_cast<std::size_t>(reached), segments - 1);
  const float t = reached - static_cast<float>(segment);
  const Vec3* p = &points[segment * 4];
  // Mixing neighbours again and again evaluates a cubic Bezier curve; `behind` and `ahead` lie on
  // its tangent, which gives the direction.
  const Vec3 middle = glm::mix(p[1], p[2], t);
  const Vec3 behind = glm::mix(glm::mix(p[0], p[1], t), middle, t);
  const Vec3 ahead = glm::mix(middle, glm::mix(p[2], p[3], t), t);
  return {glm::mix(behind, ahead, t), ahead - behind};
}

template <class Change>
Tween change(Tween tween, const std::weak_ptr<TweenState>& weak, Change apply) {
  // A tween that is over is left alone, and the same handle comes back either way, so calls can be
  // chained.
  if (const auto state = weak.lock(); state && !state->ended) apply(*state);
  return tween;
}

}  // namespace

Tween Tween::ease(Ease ease) const {
  return change(*this, state_, [&](TweenState& s) { s.ease = ease; });
}
Tween Tween::ease(const Curve& curve) const {
  return change(*this, state_, [&](TweenState& s) { s.curve = curve; });
}
Tween Tween::delay(Seconds delay) const {
  return change(*this, state_, [&](TweenState& s) { s.framesToWait = framesIn(delay); });
}
Tween Tween::loop(int times) const {
  return change(*this, state_, [&](TweenState& s) { s.legsLeft = times; });
}
Tween Tween::pingPong(int times) const {
  // One round is two legs, there and back. A negative count stays negative and so endless.
  return change(loop(times * 2), state_, [](TweenState& s) { s.pingPong = true; });
}
Tween Tween::onUpdate(std::function<void()> call) const {
  return change(*this, state_, [&](TweenState& s) { s.onUpdate = std::move(call); });
}
Tween Tween::then(std::function<void()> call) const {
  return change(*this, state_, [&](TweenState& s) { s.onComplete = std::move(call); });
}
void Tween::retarget(float to) const {
  change(*this, state_, [&](TweenState& s) { s.to = Vec3(to); });
}
void Tween::cancel() const {
  change(*this, state_, [](TweenState& s) { s.ended = true; });
}
bool Tween::running() const {
  const auto state = state_.lock();
  return state && Timers::alive(*state);
}

Tween Tweener::move(Vec3 to, Seconds time) const {
  return property(object_, to, time, &Object::position, &Object::setPosition);
}
Tween Tweener::moveX(float to, Seconds time) const {
  return number(
      object_, to, time, [](Object& o) { return o.position().x; }, &Object::setX);
}
Tween Tweener::moveY(float to, Seconds time) const {
  return number(
      object_, to, time, [](Object& o) { return o.position().y; }, &Object::setY);
}
Tween Tweener::moveLocal(Vec3 to, Seconds time) const {
  return property(object_, to, time, &Object::localPosition, &Object::setLocalPosition);
}
Tween Tweener::moveLocalX(float to, Seconds time) const {
  return number(
      object_, to, time, [](Object& o) { return o.localPosition().x; }, &Object::setLocalX);
}
Tween Tweener::moveLocalY(float to, Seconds time) const {
  return number(
      object_, to, time, [](Object& o) { return o.localPosition().y; }, &Object::setLocalY);
}
Tween Tweener::moveLocalZ(float to, Seconds time) const {
  return number(
      object_, to, time, [](Object& o) { return o.localPosition().z; }, &Object::setLocalZ);
}

Tween Tweener::moveAlong(std::vector<Vec3> points, Seconds time, bool turnAlongPath) const {
  if (points.size() < 4) return {};
  return start(object_, Vec3(1), time, {}, [points = std::move(points), turnAlongPath](Object& object, Vec3 share) {
    const auto [point, heading] = alongPath(points, share.x);
    object.setPosition(point);
    if (turnAlongPath) object.setAngle(glm::degrees(std::atan2(heading.y, heading.x)));
  });
}

Tween Tweener::scale(Vec2 to, Seconds time) const {
  return property(
      object_, Vec3(to, 0), time, [](Object& o) { return Vec3(o.localScale(), 0); },
      [](Object& o, Vec3 v) { o.setLocalScale(Vec2(v)); });
}
Tween Tweener::scaleX(float to, Seconds time) const {
  return number(
      object_, to, time, [](Object& o) { return o.localScale().x; }, &Object::setLocalScaleX);
}
Tween Tweener::scaleY(float to, Seconds time) const {
  return number(
      object_, to, time, [](Object& o) { return o.localScale().y; }, &Object::setLocalScaleY);
}

Tween Tweener::rotateTo(float degrees, Seconds time) const {
  return turnTo(object_, degrees, time, &Object::angle, &Object::setAngle);
}
Tween Tweener::rotateLocalTo(float degrees, Seconds time) const {
  return turnTo(object_, degrees, time, &Object::localAngle, &Object::setLocalAngle);
}
Tween Tweener::rotateBy(float degrees, Seconds time) const {
  const auto begin = [](TweenState& tween) {
    tween.from.x = tween.object->localAngle();
    // The turn becomes a goal only now that the start is known. It is not shortened, so 720 makes
    // two full turns.
    if (tween.ease != Ease::shake) tween.to.x += tween.from.x;
  };
  return start(object_, Vec3(degrees), time, begin, [](Object& o, Vec3 v) { o.setLocalAngle(v.x); });
}

Tween Tweener::color(Color to, Seconds time) const {
  return recolor(object_, time, [to](Color from, float t) {
    return Color{glm::mix(from.r, to.r, t), glm::mix(from.g, to.g, t), glm::mix(from.b, to.b, t),
                 glm::mix(from.a, to.a, t)};
  });
}
Tween Tweener::alpha(float to, Seconds time) const {
  return recolor(object_, time, [to](Color from, float t) { return from.withAlpha(glm::mix(from.a, to, t)); });
}

Tween Tweener::value(float from, float to, Seconds time, std::function<void(float)> apply) const {
  return value(Vec3(from), Vec3(to), time, [apply = std::move(apply)](Vec3 v) { apply(v.x); });
}
Tween Tweener::value(Vec3 from, Vec3 to, Seconds time, std::function<void(Vec3)> apply) const {
  return start(
      object_, to, time, [from](TweenState& tween) { tween.from = from; },
      [apply = std::move(apply)](Object&, Vec3 v) { apply(v); });
}

Tween after(Seconds delay, Target object, std::function<void()> call) {
  // A tween with nothing to write, whose completion is the call. It is bound like other tweens of
  // the object, so `cancelTweens` drops it and `isTweening` counts it.
  return start(object, {}, delay, {}, {}).then(std::move(call));
}

Tween afterUnbound(Seconds delay, Target subject, std::function<void()> call) {
  // Outlasts `cancelTweens` but not the subject. With a null subject the next step drops the call
  // unmade.
  return Timers::start(
             {.binding = TweenState::Binding::subject, .object = static_cast<Object*>(subject), .time = delay})
      .then(std::move(call));
}

Tween afterUnbound(Seconds delay, std::function<void()> call) {
  return Timers::start({.binding = TweenState::Binding::nothing, .time = delay}).then(std::move(call));
}

void cancelTweens(Target object) {
  if (object) Timers::cancel(*object);
}

bool isTweening(Target object) { return object && Timers::isTweening(*object); }

void Component::invokeAfter(Seconds delay, std::function<void()> call) {
  Timers::invoke(*this, delay, std::move(call));
}

void Component::startRoutine(Routine routine) { Timers::startRoutine(*this, std::move(routine)); }

std::suspend_always Routine::promise_type::await_transform(Seconds time) {
  return await_transform(Frames{framesIn(time)});
}

Tween Timers::start(TweenState state) {
  // Calls bound to a component have no object, so they keep the epoch that `invoke` gave them.
  if (state.object) state.epoch = state.object->tweenEpoch_;
  return Tween(tweens.emplace_back(std::make_shared<TweenState>(std::move(state))));
}

bool Timers::alive(const TweenState& state) {
  if (state.ended) return false;
  if (state.binding == TweenState::Binding::nothing) return true;
  if (state.binding == TweenState::Binding::component) {
    return state.component && !state.component->destroyed() && state.component->invokeEpoch_ == state.epoch;
  }
  const Object* object = state.object;
  return object && !object->destroyed() &&
         (state.binding == TweenState::Binding::subject || object->tweenEpoch_ == state.epoch);
}

bool Timers::isTweening(const Object& object) {
  return std::ranges::any_of(tweens, [&object](const auto& state) {
    return state->binding == TweenState::Binding::object && state->object == &object && alive(*state);
  });
}

void Timers::invoke(Component& component, Seconds delay, std::function<void()> call) {
  start({.binding = TweenState::Binding::component,
         .component = &component,
         .epoch = component.invokeEpoch_,
         .time = delay,
         .onComplete = std::move(call)});
}

void Timers::startRoutine(Component& component, Routine routine) {
  // Read before the first stretch runs, so the routine is dropped if that stretch itself changes
  // the owner's `routineEpoch_`.
  const std::uint16_t epoch = component.routineEpoch_;
  routine.handle_.resume();
  routines.push_back({&component, epoch, std::move(routine)});
}

void Timers::stepRoutines() {
  const auto over = [](const RunningRoutine& running) {
    const Component* owner = running.owner;
    return running.routine.handle_.done() || !owner || owner->destroyed() || owner->routineEpoch_ != running.epoch;
  };
  // By index, because a routine may start another, which waits for the next frame.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
    // Copied, because resuming may start another routine and so move the list's elements.
    const auto handle = routines[i].routine.handle_;
    // `over` is asked first, since a finished coroutine must not be resumed. The count falls
    // before it is tested, so `Frames{0}` waits for a step just as `Frames{1}` does.
    if (!over(routines[i]) && --handle.promise().framesToWait <= 0) handle.resume();
  }
  std::erase_if(routines, over);
}

void Timers::step() {
  // What a callback starts waits for the next frame, so by index up to the count at the start.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
    // The reference survives a callback that makes the list grow, as each state has an allocation
    // of its own.
    if (TweenState& state = *tweens[i]; alive(state)) advance(state);
  }
  std::erase_if(tweens, [](const auto& state) { return !alive(*state); });
  stepRoutines();
}

void Timers::clear() {
  tweens.clear();
  routines.clear();
}

}  // namespace ringland
