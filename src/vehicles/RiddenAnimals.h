#pragma once

#include <optional>

#include "vehicles/Wheels.h"

namespace ringland {

class Rig;
struct Bone;

/// Rolls on unseen wheels while its rig, with the animations "walk" and "idle", shows it walking.
class RiddenAnimal : public WheelVehicle {
 public:
  Ref<Rig> skeletonAnimation;
  Ref<Object> seatHolder;  ///< Carries the driver seat, and follows the bone `boneName`.
  std::string boneName = "body";

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void onDestroy() override;

  void DelayToggleRenderer();
  void SetWalk();
  void SetIdle();
  /// It has come up to the coast.
  void StopWalk();
  void SyncSeat();

 protected:
  virtual void ShakeGround(bool shake) = 0;
  virtual void FollowBone(const Bone& bodyBone) = 0;

  bool walking = false;

 private:
  void Stand();

  bool hasWalked = false;
};

/// Shakes the view with every footstep. Its seat sits on the bone, which points backwards.
class StompingAnimal : public RiddenAnimal {
 public:
  Routine ShakeScreen();
  void Shake();

 private:
  void ShakeGround(bool shake) override;
  void FollowBone(const Bone& bodyBone) override;
};

class Dinosaur : public StompingAnimal {};

class Skeleton : public StompingAnimal {};

/// Makes the view tremble. Its seat only rises and falls with the bone.
class Elephant : public RiddenAnimal {
 private:
  void ShakeGround(bool shake) override;
  void FollowBone(const Bone& bodyBone) override;

  std::optional<float> offset;
};

}  // namespace ringland
