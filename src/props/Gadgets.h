#pragma once

#include "world/ItemBases.h"

namespace ringland {

class Animator;

/// An oil lamp.
class Diya : public ActivatableItem {
 public:
  Ref<ParticleSystem> light;

  void describe(Fields& fields) override;
  void Activate() override;
  void Deactivate() override;
};

class Fan : public ActivatableItem {
 public:
  Ref<Animator> anim;
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;
  void Activate() override;
  void Deactivate() override;
};

/// Every tap turns it to its other side.
class SchoolGlobe : public ActivatableItem {
 public:
  Ref<Object> back;
  Ref<ParticleSystem> particle;
  Ref<AudioSource> sound;

  void describe(Fields& fields) override;
  void Activate() override { Turn(true); }
  void Deactivate() override { Turn(false); }

 private:
  void Turn(bool toBack);
};

/// The airfield's gate: switched on, it lights up and sends sparks round whoever stands in it.
class Detector : public ActivatableItem {
 public:
  Ref<Object> activeLight;
  Ref<Object> switchSprite;  ///< The lever.
  Ref<ParticleSystem> particle;
  Ref<AudioSource> sound;
  std::vector<Vec3> travelPath;  ///< The sparks' way: Bézier segments of four points, local to the detector.

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void Activate() override;
  void Deactivate() override;

 private:
  void MoveLever(float y);
  void SendSparks();

  Vec3 particleStartPos{0};
};

/// Foams at a figure's mouth or, as a horse brush, on an animal.
class Toothbrush : public Tool {
 public:
  std::vector<Ref<Object>> rayTransforms;
  Ref<ParticleSystem> particle;
  Ref<AudioSource> audioSource;
  bool isToothbrush = false;
  bool isHorsebrush = false;

  void describe(Fields& fields) override;
  void StartBrush();
  void StopBrush();
};

/// Sinks its pan, spins its needle and shows a number for each thing that is put on it.
class Scale : public Component {
 public:
  Ref<Container> scaleContainer;
  Ref<Object> scaleContainerParent;  ///< The pan.
  Ref<Object> scaleArrow;
  float speedMultiplier = 0;  ///< Degrees a second.
  float timeToRotate = 2;
  std::vector<Ref<Object>> numberObjects;
  Ref<AudioSource> audioSource;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void update() override;

 private:
  void Weigh();
  void Relieve();
  void SpinArrow();

  std::size_t currentItemCountInContainer = 0;
  std::size_t currentNumberObject = 0;
  Vec3 startPosition{0};
  bool isRotatingArrow = false;
  float arrowStartRotationZ = 0;
  float currentArrowRotation = 0;
  float currentTime = 0;
};

}  // namespace ringland
