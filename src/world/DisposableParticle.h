#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class ItemBase;

/// A puff of particles that clears itself away. It stands beside the particle system of every "Particle/…" template.
class DisposableParticle : public Component {
 public:
  static constexpr int keepSortingOrder = 1000;

  /// Plays it at a place in the world, spread over the width of `itemBase` if there is one.
  void Init(Vec3 position, Target parentTransform, bool autoDestroy, ItemBase* itemBase, int sortingOrder);
  void SwitchOff();
  void DeleteItem();

 private:
  void DeleteAfterItsDuration();
};

}  // namespace ringland
