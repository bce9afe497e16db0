#pragma once

#include "world/PortableItem.h"

namespace ringland {

class ParticleSystem;

/// A long thing, drawn lying. It is turned on end when it is carried, hung up or put into a narrow box.
class RotatableItem : public PortableItem {
 public:
  float handAngle = 0;
  bool isRotatable = true;
  bool flipXScale = false;  ///< Mirrored in a hand.

  void describe(Fields& fields) override;
  void onCreate() override;
  /// `InitPortableItem`, then the pose for the container it starts in.
  void onFirstFrame() override;

  virtual void SetDragRotation(Vec3 touchPos);
  /// Takes the pose that suits its container; `animSpeed` is in seconds.
  void AddToContainer(float animSpeed);
  void SetDropRotation();
  /// The carried pose, at once.
  void SetUpright();
};

/// A rotatable item that is carried as it is drawn: working end to the left, handle to the right.
class Tool : public RotatableItem {
 public:
  Ref<ParticleSystem> toolParticle;

  void describe(Fields& fields) override;

  void SetDragRotation(Vec3 touchPos) override;
  void StartParticle();
  void StopParticle();
};

/// Shows another picture while a figure holds it.
class ActiveHandItem : public RotatableItem {
 public:
  Ref<Object> activeItem;
  Ref<Object> inactiveItem;

  void describe(Fields& fields) override;
  void onCreate() override;

  void ActivateItem(bool active);
};

/// A gadget that a tap switches on and off. Its `Activate` and `Deactivate` hide those of the lift.
class ActivatableItem : public PortableItem {
 public:
  enum class ToggleState { off, on };
  using onToggle = std::function<void()>;

  bool dragable = true;  ///< Without it a touch switches it at once and never moves it.
  ToggleState toggleState = ToggleState::off;
  ToggleState lastToggleState = ToggleState::off;
  Vec3 startPosition{0};

  void describe(Fields& fields) override;

  virtual void Activate() {}
  virtual void Deactivate() {}
  /// Switches it, unless the touch has moved it.
  void Toggle();
  void SetStartPosition() { startPosition = position(); }
  void StartDragActivatableItem() { lastToggleState = toggleState; }
};

}  // namespace ringland
