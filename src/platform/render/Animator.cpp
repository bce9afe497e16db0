/*
 * Moves objects through an animation by keeping, for every track whose target is found, that
 * object and the posture it had when the animation began. Starting another one first puts the
 * previous targets back, then binds the new ones. Each step moves the time on and writes postures
 * computed from the rest. Writing may run hooks that start an animation again, so the bindings can
 * change in the middle of a step.
 */
#include "platform/render/Animator.h"

#include <fmt/format.h>

#include <utility>

#include "platform/Subsystems.h"
#include "platform/content/Resources.h"
#include "platform/render/Rig.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Roster.h"

namespace ringland {
namespace {

Roster<Animator> playing;

Posture postureOf(const Object& object) {
  const auto* renderer = object.get<SpriteRenderer>();
  return {object.localPosition(),
          object.localAngle(),
          object.localScale(),
          renderer ? renderer->color : Color{},
          renderer ? renderer->sprite : nullptr,
          object.activeSelf()};
}

void adopt(Object& object, const Posture& posture) {
  if (posture.position != Vec2(object.localPosition())) {
    object.setLocalPosition({posture.position, object.localPosition().z});
  }
  if (posture.angle != object.localAngle()) object.setLocalAngle(posture.angle);
  if (posture.scale != object.localScale()) object.setLocalScale(posture.scale);
  if (auto* renderer = object.get<SpriteRenderer>()) {
    renderer->color = posture.color;
    renderer->sprite = posture.sprite;
  }
  // Last, so that hooks run by showing the object find the rest of the posture in place.
  object.setActive(posture.active);
}

}  // namespace

RINGLAND_COMPONENT(Animator);

void Animator::describe(Fields& fields) { fields("animations", animations)("start", start); }

void Animator::onEnable() {
  if (!start.empty()) play(start);
  if (!playhead_.ended) playing.add(this);
}

void Animator::play(std::string_view name) {
  const std::optional<Playhead> playhead = Playhead::start(animations, name);
  if (!playhead) return;
  // Must come before the new rest is taken: an object with rest 2 that was stopped at 2.5 would
  // otherwise rest at 2.5 from now on.
  for (const Binding& binding : std::exchange(bindings_, {})) {
    if (!binding.object) continue;
    Posture posture = postureOf(*binding.object);
    binding.track->revert(binding.rest, posture);
    adopt(*binding.object, posture);
  }
  playhead_ = *playhead;
  for (const Animation::Track& track : playhead_.animation->tracks) {
    if (Object* target = track.target == "." ? object() : object()->child(track.target)) {
      bindings_.push_back({&track, target, postureOf(*target)});
    } else {
      Resources::noteMissing(fmt::format("{}/{}", this->name(), track.target));
    }
  }
  playing.add(this);
}

std::string_view Animator::current() const { return playhead_.name(); }

void Animator::step() {
  playhead_.advance();
  // By index, because showing an object runs hooks that may start another animation.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    // A copy, since a hook run by adopt() may replace bindings_ and with it the element.
    const Binding binding = bindings_[i];
    if (!binding.object) continue;
    Posture posture = postureOf(*binding.object);
    binding.track->apply(playhead_.time, binding.rest, posture);
    adopt(*binding.object, posture);
  }
}

void Animator::stepAll() {
  playing.step([](Animator& animator) {
    if (animator.running()) animator.step();
    // Asked after the step, so the frame that ends the animation is still shown, and a hook that
    // has switched the animator off counts.
    return animator.running() && !animator.playhead_.ended;
  });
}

void stepAnimations() {
  Animator::stepAll();
  Rig::stepAll();
}

}  // namespace ringland
