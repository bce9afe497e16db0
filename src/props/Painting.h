#pragma once

#include "props/TimedTool.h"

namespace ringland {

// Colouring: a tap on a bucket chooses the colour, a tap on an area gives it that colour.

class ColoringPlace : public ActivatableItem {
 public:
  static inline Color currentColor;

  Ref<AudioSource> audioSource;

  void describe(Fields& fields) override;

  void Activate() override { GetColored(); }
  void Deactivate() override { GetColored(); }
  void GetColored();
};

class ColorBucket : public ActivatableItem {
 public:
  Color color;
  Ref<Object> brush;  ///< Stands in the bucket whose colour is the current one.

  void describe(Fields& fields) override;
  void update() override;

  void Activate() override { ColoringPlace::currentColor = color; }
  void Deactivate() override { Activate(); }
};

/// Marks the wall that the areas are on.
class Mural : public PortableItem {};

// Spraying

class Paintcan : public PortableItem {
 public:
  Color32 tint;

  void describe(Fields& fields) override;
};

/// Once it has stood in a can, it sprays that colour whenever it is carried.
class PaintBrush : public Tool {
 public:
  Ref<ParticleSystem> particle;
  Ref<ParticleSystem> particleIdle;  ///< The drips.
  Ref<AudioSource> sound;

  bool isActive = false;

  void describe(Fields& fields) override;
  void onCreate() override;

  void ActivateBrush(Color newTint);
  void StartPaint();
  void StopPaint();
};

// Carving: the knife turns a block into one of five animals, and the brush paints that.

/// The block, and each figure that comes of it. Every step replaces the item with a new one.
class AnimalWood : public PortableItem {
 public:
  bool isCarved = false;
  bool isPainted = false;

  std::string carvedFigureName;
  std::string paintedFigureName;  ///< Empty after a restore: the item's name tells it then.

  void describe(Fields& fields) override;

  void Carve();
  void Color();

 private:
  /// Null, and it stays as it is, when it lies nowhere or there is no such figure.
  AnimalWood* TurnInto(const std::string& figureName);
};

class CarvingKnife : public TimedTool {
 public:
  enum class KnifeState { rest, cutting, finished };

  KnifeState knifeState = KnifeState::rest;

  void StartCut(ItemBase* itemBase);
  void StopCut() { EndWork(knifeState); }
  void CarveAnimal();
};

/// It takes enough paint from a palette for one figure.
class PaintBrushMexico : public TimedTool {
 public:
  enum class BrushState { rest, painting, finished };

  Ref<Object> tip;  ///< The paint on it.

  BrushState brushState = BrushState::rest;
  bool hasPaint = false;

  void describe(Fields& fields) override;

  void getPaint() { SetPaint(true); }
  void StartPaint(ItemBase* itemBase);
  void StopPaint() { EndWork(brushState); }
  void PaintAnimal();

 private:
  void SetPaint(bool loaded);
};

/// Marks the workbench.
class CarvingPlace : public ItemBase {
 public:
  void onFirstFrame() override { InitExtesion(this); }
};

}  // namespace ringland
