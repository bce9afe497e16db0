#pragma once

#include "platform/render/Animation.h"
#include "platform/scene/Component.h"

namespace ringland {

/// Plays named animations on the objects below it. A track's name is a child's path ("Wheel/Lamp"), or "." for the
/// animator's own object. An animation with no tracks, `Idle: {}`, shows everything at rest.
class Animator final : public Component {
 public:
  Animations animations;
  /// Plays whenever its object becomes active.
  std::string start;

  void describe(Fields& fields) override;
  void onEnable() override;

  /// From its start. An unknown name is noted as missing.
  void play(std::string_view name);
  /// The name of the animation played last, or nothing.
  std::string_view current() const;
  static void stepAll();

 private:
  struct Binding {
    const Animation::Track* track;
    Ref<Object> object;
    Posture rest;
  };

  void step();

  Playhead playhead_;
  std::vector<Binding> bindings_;
};

}  // namespace ringland
