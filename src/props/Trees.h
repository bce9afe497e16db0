#pragma once

#include "props/Plants.h"

namespace ringland {

class AudioSource;

/// A plant with fruit on it. Felled, it gives three logs of `prefabName`; watered, its stump grows again.
/// It must lie in a container, where the logs come to rest, and its own object must have no collider, or a touch
/// would pick it.
class Tree : public Plant {
 public:
  enum class LeaveType { leaves_crown, leaves_palm_crown };

  Ref<Object> image;  ///< Shakes while it is sawn.
  Ref<ParticleSystem> leaves;
  Ref<Object> particleCoords;  ///< Where the leaves burst out when it falls.
  std::vector<Ref<Object>> fruitContaierList;
  LeaveType leaveType = LeaveType::leaves_crown;
  Curve bounce;  ///< How the logs fall.

  float lastSawingTime = 0;  ///< Seconds of sawing before this cut.
  float sawingTime = 0;      ///< And in all.

  void describe(Fields& fields) override;
  void onFirstFrame() override { InitExtesion(this); }

  void ResetPlant() override { ShowFruit(true); }
  /// The current cut has lasted `time` seconds.
  void SetSawingTime(float time);
  void SetLastSawingTime() { lastSawingTime = sawingTime; }
  void StopSaw();

 private:
  void ShowFruit(bool shown);
  void Fall();
  /// False when there is no such item or nowhere to put it; the tree stays standing then.
  bool SpawnFirewood();
  void ThrowLog(ItemBase* log, int index, Vec2 target);
};

/// A tool that cuts a tree for as long as it touches it.
class FellingTool : public Tool {
 public:
  static constexpr double notCutting = -1;

  std::vector<Ref<Object>> rayTransforms;  ///< Below these it looks for a tree.
  Ref<Object> image;

  double startTime = notCutting;  ///< Of the current cut.

  void describe(Fields& fields) override;
  void onFirstFrame() override;

 protected:
  void GoOnCutting(Tree* target);
  /// The tree remembers how far the cut has got.
  void EndCut(Tree* target);
};

/// Its motor runs while it is carried.
class ChainSaw : public FellingTool {
 public:
  enum class ChainSawState { rest, sawing };

  Ref<ParticleSystem> smoke;
  Ref<ParticleSystem> woodParticle;
  Ref<AudioSource> SoundStart;
  Ref<AudioSource> SoundIdle;
  Ref<AudioSource> SoundStartSaw;
  Ref<AudioSource> SoundSaw;

  ChainSawState chainSawState = ChainSawState::rest;
  Ref<Tree> targetTree;
  Vec3 defaultImagePosition{0};

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void StartMotor();
  void StopMotor();
  /// Called in every frame in which it touches the tree.
  void StartSaw(Tree& touched);
  void StopSaw();
  void StopSounds();
  void StopShake();

 private:
  void BiteIn();
};

/// It can mow, but nothing in the game asks it to: carried, it is a plain tool.
class Sickle : public FellingTool {
 public:
  enum class SickleState { rest, harvest };

  Ref<ParticleSystem> hayParticle;
  Ref<AudioSource> SoundHarvest;

  SickleState sickleState = SickleState::rest;
  Ref<Tree> targetHay;
  float defaultImageRotation = 0;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void StartHarvest(Tree* hay);
  void StopHarvest();
};

}  // namespace ringland
