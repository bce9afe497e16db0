#pragma once

#include "world/PortableItem.h"

namespace ringland {

class ParticleSystem;
class TrailRenderer;

/// A chalk board. It stands beside the collider that a finger draws on, and its object's children are the strokes.
class DrawingBoard : public Component {
 public:
  Ref<ParticleSystem> eraseParticle;
  Ref<AudioSource> cleaning, chalk_start, chalk_loop;
  float alpha = 1;

  bool isDrawing = false;      ///< A finger that went down on the board is still down.
  bool trailInstance = false;  ///< A colour has been chosen, so there is a pen.
  Color gradient;              ///< The chalk for the next stroke.
  std::vector<Ref<Object>> TrailList;

  void describe(Fields& fields) override;
  void onFirstFrame() override;
  void update() override;

  /// Makes the pen and gives it its first colour.
  void activateTrail(Color color);
  void changeColor(Color color);
  /// Wipes all finished strokes off.
  void deleteTrails();

 private:
  void Draw();
  void OpenStroke();
  void CloseStroke();
  void StartScratching();
  bool IsInsideBorders(Vec3 point) const;

  Ref<Object> trailParent;  ///< The pen, which follows the finger.
  Ref<TrailRenderer> trail;
  Ref<Object> drawingBorders;
  Vec3 TopLeft{0}, BottomRight{0};
  std::vector<Ref<Object>> activeTrailList;
  bool instanciated = false;  ///< A stroke is open.
  bool soundOn = false;
  bool eraserSoundOn = false;
};

/// A tap chooses its colour and raises it above the others of its set.
class Crayon : public PortableItem {
 public:
  Color color;
  Ref<DrawingBoard> drawingBoard;
  std::vector<Ref<Crayon>> crayons;

  void describe(Fields& fields) override;
  void activate();
};

/// Wipes the board that it is carried over.
class Eraser : public PortableItem {
 public:
  void onTriggerStay(Collider& other) override;
};

}  // namespace ringland
