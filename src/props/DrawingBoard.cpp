/*
 * Draws chalk strokes that follow a finger, and wipes them off. Tapping a crayon creates the pen
 * or changes its colour, after which update opens a stroke, extends it while isDrawing holds, and
 * closes it afterwards. An open stroke hangs on the pen; a closed one becomes a child of the
 * board, which is where deleteTrails looks when an eraser touches it.
 */
#include "props/DrawingBoard.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "vehicles/Vehicles.h"

namespace ringland {

RINGLAND_COMPONENT(DrawingBoard);
RINGLAND_COMPONENT(Crayon);
RINGLAND_COMPONENT(Eraser);

void DrawingBoard::describe(Fields& fields) {
  fields("eraseParticle", eraseParticle)("alpha", alpha);
  fields("cleaning", cleaning)("chalk_start", chalk_start)("chalk_loop", chalk_loop);
}

// Without the borders, or with fewer than four corners, both points stay at zero. No point then
// counts as inside, so nothing is drawn.
void DrawingBoard::onFirstFrame() {
  constexpr std::size_t topLeft = 0, bottomRight = 3;

  drawingBorders = findObject("DrawingBoardBorders");
  if (!drawingBorders) return;
  const auto corners = drawingBorders->children();
  if (corners.size() <= bottomRight) return;
  TopLeft = corners[topLeft]->position();
  BottomRight = corners[bottomRight]->position();
}

void DrawingBoard::update() {
  if (!isDrawing) {
    if (instanciated) CloseStroke();
  } else if (trailInstance && !Vehicles::vehicleActive) {
    Draw();
  }
}

void DrawingBoard::activateTrail(Color color) {
  // Beside the board, not on it: wiping destroys the board's children.
  trailParent = createObject("TrailParent", object()->parent());
  trailInstance = true;
  changeColor(color);
}

void DrawingBoard::changeColor(Color color) { gradient = color.withAlpha(alpha); }

void DrawingBoard::Draw() {
  constexpr float boardBeyondNearPlane = 9.62F;

  const Camera& camera = *Camera::main();
  trailParent->setPosition(camera.screenToWorld(Input::pointer(), camera.nearClipPlane + boardBeyondNearPlane));
  // The pen is moved first, so that a new stroke starts under the finger and not where the last
  // one ended.
  if (!instanciated) OpenStroke();
  // Leaving the board only interrupts the line. The same stroke goes on when the finger returns.
  trail->emitting = IsInsideBorders(trailParent->position());
  if (trail->emitting && !soundOn) StartScratching();
}

// World y grows upwards, so BottomRight has the smaller y. A point exactly on the border is
// outside.
bool DrawingBoard::IsInsideBorders(Vec3 point) const {
  return TopLeft.x < point.x && point.x < BottomRight.x && BottomRight.y < point.y && point.y < TopLeft.y;
}

void DrawingBoard::OpenStroke() {
  instanciated = true;
  Object* stroke = instantiate(Resources::load("Items/Inventory_USA/TrailRender"), trailParent);
  activeTrailList.emplace_back(stroke);
  trail = stroke->get<TrailRenderer>();
  trail->color = gradient;
}

void DrawingBoard::StartScratching() {
  soundOn = true;
  chalk_start->play();
  // Tied to chalk_loop, so that cancelling its tweens in CloseStroke also stops a loop that is
  // still waiting.
  after(chalk_start->length(), chalk_loop, [this] { chalk_loop->play(); });
}

void DrawingBoard::CloseStroke() {
  // A stroke can be over before its loop has begun.
  cancelTweens(chalk_loop);
  chalk_start->stop();
  chalk_loop->stop();
  soundOn = false;

  trail->emitting = false;
  // Taken off the pen, or the finished stroke would move along with the next one.
  activeTrailList.back()->setParent(object());
  TrailList.push_back(activeTrailList.back());
  activeTrailList.clear();
  instanciated = false;
}

// May be called again and again while an eraser stays on the board. The strokes go each time, but
// the sound waits for its own length and one second more: a sound of two seconds can start again
// after three.
void DrawingBoard::deleteTrails() {
  constexpr Seconds pauseBetweenWipes{1};

  for (Object* stroke : object()->children()) destroy(stroke);
  TrailList.clear();
  play(eraseParticle);
  if (std::exchange(eraserSoundOn, true)) return;
  cleaning->play();
  invokeAfter(cleaning->length() + pauseBetweenWipes, [this] { eraserSoundOn = false; });
}

void Crayon::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("color", color)("drawingBoard", drawingBoard)("crayons", crayons);
}

void Crayon::activate() {
  constexpr float restingY = 0.52F;
  constexpr float chosenY = 0.72F;
  constexpr Seconds liftTime{0.3F};

  // The set has to include this crayon itself, or it would not be raised.
  for (Crayon* crayon : crayons) {
    cancelTweens(crayon);
    tween(crayon).moveLocalY(crayon == this ? chosenY : restingY, liftTime);
  }
  if (drawingBoard->trailInstance) {
    drawingBoard->changeColor(color);
  } else {
    drawingBoard->activateTrail(color);
  }
}

void Eraser::onTriggerStay(Collider& other) {
  if (isPortable) return;
  if (auto* board = other.get<DrawingBoard>()) board->deleteTrails();
}

}  // namespace ringland
