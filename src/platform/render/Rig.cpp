/*
 * Poses a tree of bones from an animation and draws their sprites. `play` sets the playhead and
 * puts the rig on the `playing` roster, where `stepAll` advances it until the animation has ended
 * and the blend is complete. `placeBones` first works out each bone's `local` posture from its
 * rest, the tracks and the blend, then the poses relative to the rig. Events go out at the end of
 * a step.
 */
#include "platform/render/Rig.h"

#include <fmt/format.h>

#include "platform/content/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Painter.h"
#include "platform/render/Poses.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Roster.h"
#include "platform/time/Clock.h"

namespace ringland {
namespace {

Roster<Rig> playing;

// The position in the map serves as the index in `Bones::bones`, because `decode` adds the bones
// in that same order. So a parent may be listed after its child.
int indexOfBone(const Value& bones, const Value& name) {
  const auto found = std::ranges::find(bones.items, name.string(), &Value::key);
  if (found == bones.items.end()) name.fail(fmt::format("there is no bone '{}'", name.text));
  return static_cast<int>(found - bones.items.begin());
}

Bone readBone(const Value& value, const Value& bones) {
  Bone bone{std::string(value.key)};
  std::size_t known = 0;
  const auto read = [&](std::string_view key, auto& field) {
    if (const Value* given = value.find(key)) decode(*given, field), ++known;
  };
  read("at", bone.rest.position);
  read("angle", bone.rest.angle);
  read("scale", bone.rest.scale);
  read("sprite", bone.rest.sprite);
  read("color", bone.rest.color);
  read("active", bone.rest.active);
  if (const Value* parent = value.find("parent")) bone.parent = indexOfBone(bones, *parent), ++known;
  // `known` counts the keys that were recognised, so a misspelt one makes it fall short: with "at"
  // and "angel" it is 1 of 2.
  if (known < value.items.size()) value.fail("a bone has only parent, at, angle, scale, sprite, color and active");
  bone.local = bone.rest;
  return bone;
}

// At share 0 `to` becomes `from`, at 1 it stays as it is. Sprite and `active` are not mixed and
// switch at once. Angles mix as plain numbers: halfway from 350 to 10 is 180, not 0.
void blendInto(Posture& to, const Posture& from, float share) {
  to.position = glm::mix(from.position, to.position, share);
  to.angle = glm::mix(from.angle, to.angle, share);
  to.scale = glm::mix(from.scale, to.scale, share);
  to.color = mix(from.color, to.color, share);
}

// Looks sideways only, with a margin of 10 units. Without a camera the rig counts as near, so it
// is still posed.
bool isFarOutOfSight(const Rig& rig) {
  constexpr float widestRig = 10;
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const Vec3 place = rig.position();
  const Bounds view = camera->viewAt(place.z);
  return place.x < view.min.x - widestRig || place.x > view.max.x + widestRig;
}

}  // namespace

void decode(const Value& value, Bones& out) {
  if (!value.isMap()) value.fail("a map of bones by their names is expected");
  out.bones.clear();
  for (const Value& bone : value.items) out.bones.push_back(readBone(bone, value));
  for (const Bone& bone : out.bones) {
    std::size_t depth = 0;
    for (int above = bone.parent; above >= 0; above = out.bones[above].parent) {
      // A chain without a circle has fewer steps than there are bones. `poseOfBone` and `shows`
      // climb the parents with no check of their own and would never end in a circle.
      if (++depth > out.bones.size()) value.fail(fmt::format("the parents of '{}' go round in a circle", bone.name));
    }
  }
}

RINGLAND_COMPONENT(Rig);

void Rig::describe(Fields& fields) {
  Renderer::describe(fields);
  fields("bones", skeleton_)("animations", animations)("start", start)("blend", blend);
  // Here rather than at creation, so that other components' creation hooks find the bones in place.
  placeBones();
}

void Rig::onCreate() {
  // An animation that was started before creation wins over `start`.
  if (start.empty() || playhead_.animation) return;
  const Animation* first = animations.find(start);
  play(start, first && first->loop);
}

void Rig::onEnable() {
  Renderer::onEnable();
  // `stepAll` drops a rig that is not running, so it has to be put back here.
  if (playhead_.animation) playing.add(this);
}

void Rig::play(std::string_view name, bool loop) {
  const std::optional<Playhead> playhead = Playhead::start(animations, name);
  if (!playhead) return;
  // The first animation, or one without a blend time, shows at once. Otherwise the blend sets out
  // from the bones as they stand, even in the middle of an earlier blend, so they must be copied
  // before `placeBones` changes them.
  blended_ = playhead_.animation && blend > 0s ? 0 : 1;
  blendFrom_.clear();
  for (const Bone& bone : skeleton_.bones) blendFrom_.push_back(bone.local);
  playhead_ = *playhead;
  playhead_.loop = loop;
  for (const Animation::Track& track : playhead_.animation->tracks) {
    // A track without its bone is noted but does not stop the animation; `placeBones` passes over
    // it.
    if (!bone(track.target)) Resources::noteMissing(fmt::format("{}/{}", this->name(), track.target));
  }
  placeBones();
  playing.add(this);
}

std::string_view Rig::current() const { return playhead_.name(); }

Seconds Rig::duration(std::string_view name) const {
  const Animation* animation = animations.find(name);
  return Seconds(animation ? animation->length : 0);
}

const Bone* Rig::bone(std::string_view name) const {
  const auto found = std::ranges::find(skeleton_.bones, name, &Bone::name);
  return found == skeleton_.bones.end() ? nullptr : &*found;
}

Pose Rig::worldPose(const Bone& bone) const { return object()->pose() * bone.pose; }

void Rig::stepAll() {
  playing.step([](Rig& rig) {
    if (rig.running()) rig.step();
    // Asked again after the step, since a listener may have switched the rig off or played
    // something else. An ended animation stays on the roster until its blend is done.
    return rig.running() && (!rig.playhead_.ended || rig.blended_ < 1);
  });
}

void Rig::step() {
  const std::vector<std::string> events = playhead_.ended ? std::vector<std::string>() : playhead_.advance();
  // With a blend of 0.2 s and steps of 0.05 s, each step adds 0.25.
  if (blended_ < 1) blended_ = std::min(blended_ + Clock::deltaTime / blend.count(), 1.F);
  // Far out of sight, time and events go on but the bones are left alone. At the end they are
  // placed regardless, since the rig may now leave the roster and would keep an old posture.
  if (playhead_.ended || !isFarOutOfSight(*this)) placeBones();
  for (const std::string& event : events) {
    // The listeners are copied, so one may add or remove others while they are being called.
    for (const auto& listener : std::vector(onEvent)) listener(event);
  }
}

void Rig::placeBones() {
  for (std::size_t i = 0; playhead_.animation && i < skeleton_.bones.size(); ++i) {
    Bone& bone = skeleton_.bones[i];
    // Starting from the rest each time keeps anything of an earlier animation from lingering where
    // this one has no track.
    bone.local = bone.rest;
    for (const Animation::Track& track : playhead_.animation->tracks) {
      if (track.target == bone.name) track.apply(playhead_.time, bone.rest, bone.local);
    }
    if (blended_ < 1) blendInto(bone.local, blendFrom_[i], blended_);
  }
  // A separate pass, because a pose needs the finished `local` of each bone above it, and those
  // may come later in the list.
  for (Bone& bone : skeleton_.bones) bone.pose = poseOfBone(bone);
}

Pose Rig::poseOfBone(const Bone& bone) const {
  const Pose own = poseOf(bone.local.position, bone.local.angle, bone.local.scale);
  return bone.parent < 0 ? own : poseOfBone(skeleton_.bones[bone.parent]) * own;
}

// An inactive bone hides everything below it too.
bool Rig::shows(const Bone& bone) const {
  return bone.local.active && (bone.parent < 0 || shows(skeleton_.bones[bone.parent]));
}

Bounds Rig::bounds() const {
  Bounds all = nowhere;
  for (const Bone& bone : skeleton_.bones) {
    if (bone.local.sprite && shows(bone)) all = merged(all, worldPose(bone).apply(bone.local.sprite->bounds));
  }
  return all;
}

void Rig::draw(Painter& painter) const {
  // In the order of the list, so a later bone is painted after an earlier one, whatever their
  // parents.
  for (const Bone& bone : skeleton_.bones) {
    if (bone.local.sprite && shows(bone)) painter.sprite(*bone.local.sprite, worldPose(bone), color * bone.local.color);
  }
}

}  // namespace ringland
