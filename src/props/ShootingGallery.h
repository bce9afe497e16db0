#pragma once

#include "interaction/SwitchBase.h"
#include "world/PortableItem.h"

namespace ringland {

class ParticleSystem;
class Rig;
class ShootingBox;

/// The fair's shooting stand. Behind its curtains five holders glide past, each with a prize to be shot off.
class ShootingBar : public PortableItem {
 public:
  float speed = 1;
  Ref<Object> start, finish;  ///< A holder that has passed `finish` begins again at `start`.
  Ref<Container> container01, container02, container03, container04, container05;
  std::vector<Ref<ShootingBox>> shootingBoxes;
  Ref<Container> mainContainer;  ///< The prize shelf.
  Ref<Object> ShotHolder;        ///< The parent of targets in flight.
  Ref<ParticleSystem> spawnParticle;
  Ref<AudioSource> open, close, spawn, music, falling;
  Ref<SwitchButton> switchButton;
  Ref<Object> button, shootingButton;  ///< The play button's picture, and its touch area.
  Ref<Rig> skeletonAnimationLeft, skeletonAnimationRight;

  bool shootingBarON = false;  ///< A game is running.
  bool curtainOpen = false;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void update() override;

  void TogglePlayMode();
  /// Behind closed curtains only the button moves.
  void startMoving();
  void stopMoving();
  void CurtainOpen();
  void CurtainClose();
  void DelayToggleRenderer();

 private:
  std::array<Container*, 5> Holders() const;
  void ShowHolders(bool shown);
  void PlayCurtains(std::string_view animation, bool loop = false);
  void DipButton();
  void SetRunning(bool running);
};

/// The touch area of one holder: a tap shoots its target.
class ShootingBox : public SwitchBase {
 public:
  Ref<Container> container;
  Ref<ShootingBar> shootingBar;
  Curve animCurve;  ///< The ease of the target's flight, up and then down.
  Ref<AudioSource> shootingSound;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  /// Locks its target against being picked, or frees it.
  void ToggleContainer(bool enable);
  void OnAddItem();
  void OnClick();
  /// The target that was shot pops up on the prize shelf.
  void SpawnNewItem();

 private:
  bool HasLockedTarget() const;
  void PlayShot();
  void AwardTarget();
  void LaunchTarget();

  Ref<ItemBase> item;  ///< The target in flight.
};

/// Opens the curtains, or closes them.
class ShootingCurtain : public SwitchBase {
 public:
  enum class ShootingCurtainState { close, open };

  ShootingCurtainState shootingCurtainState = ShootingCurtainState::close;
  Ref<ShootingBar> shootingBar;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void OnClick();
};

}  // namespace ringland
