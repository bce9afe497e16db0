#pragma once

#include "platform/render/Animation.h"
#include "platform/render/Renderer.h"

namespace ringland {

struct Bone {
  std::string name;
  int parent = -1;
  Posture rest;
  /// As it is now, relative to its parent bone.
  Posture local;
  /// As it is now, relative to the rig's object.
  Pose pose;
};

/// In content a map, drawn in its order, back to front:
/// `leg: {parent: body, at: [0.5, -1], angle: 0, scale: 1, sprite: zoo/leg, color: "#ffffff", active: true}`.
struct Bones {
  std::vector<Bone> bones;
};

void decode(const Value& value, Bones& out);

/// A cut-out figure: sprites on bones, moved by animations whose tracks are named after the bones.
/// It is one renderer, with one material and one place in the drawing order.
class Rig final : public Renderer {
 public:
  Animations animations;
  /// Plays at first, looping if it says so.
  std::string start;
  /// How long one animation takes to give way to the next.
  Seconds blend{0};
  /// Each is called with the name of every event.
  std::vector<std::function<void(std::string_view)>> onEvent;

  /// Lists `bones` too.
  void describe(Fields& fields) override;
  void onCreate() override;
  void onEnable() override;
  Bounds bounds() const override;
  void draw(Painter& painter) const override;

  /// From its start. One that does not loop stays in its last posture. An unknown name is noted as missing.
  void play(std::string_view name, bool loop = false);
  /// The name of the animation played last, or nothing.
  std::string_view current() const;
  /// 0 for an unknown name.
  Seconds duration(std::string_view name) const;
  /// Null when there is none. It lives as long as the rig.
  const Bone* bone(std::string_view name) const;
  /// Where the bone is in the world.
  Pose worldPose(const Bone& bone) const;
  static void stepAll();

 private:
  void step();
  void placeBones();
  Pose poseOfBone(const Bone& bone) const;
  bool shows(const Bone& bone) const;

  Bones skeleton_;
  Playhead playhead_;
  std::vector<Posture> blendFrom_;
  float blended_ = 1;
};

}  // namespace ringland
