/*
 * Colours surfaces, sprays paint, and turns wood blocks into carved and painted figures. Buckets
 * and colouring places meet in the static currentColor. The spray brush paints only after
 * ActivateBrush has given it a tint. For carving, a knife or brush starts timed work on an item,
 * and when the time is up its callback asks the AnimalWood to change. The wood does so by
 * replacing itself with another item, so the names of its figure have to be handed on to the new
 * one.
 */
#include "props/Painting.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "sound/SoundFX.h"
#include "world/Container.h"

namespace ringland {

RINGLAND_COMPONENT(ColoringPlace);
RINGLAND_COMPONENT(ColorBucket);
RINGLAND_COMPONENT(Mural);
RINGLAND_COMPONENT(Paintcan);
RINGLAND_COMPONENT(PaintBrush);
RINGLAND_COMPONENT(AnimalWood);
RINGLAND_COMPONENT(CarvingKnife);
RINGLAND_COMPONENT(PaintBrushMexico);
RINGLAND_COMPONENT(CarvingPlace);

namespace {

// The colour is static and belongs to no single object, so it is reset when the app starts.
const AtAppStart whiteAgain([] { ColoringPlace::currentColor = {}; });

// Serves twice: Carve draws one of these digits, and Color looks for one of them in an item's
// name.
constexpr std::string_view figureDigits = "12345";
constexpr std::string_view figuresFolder = "Items/Figures/";
constexpr Seconds woodworkTime = 0.5s;

// Digit 3 with the stage "Carved" gives "Figure3Carved".
std::string figureName(char digit, std::string_view stage) { return std::string("Figure") + digit += stage; }

// Tools ask this after their work time, when the target may be gone or may not be wood; both give
// null.
AnimalWood* woodOf(const ItemBase* item) { return item && !item->destroyed() ? item->get<AnimalWood>() : nullptr; }

/// Onto the floor in front of it: a dispenser would hand out copies of whatever was made on it.
void takeOffDispenser(ItemBase& item) {
  constexpr float stepForward = 0.5F;

  const Vec3 spot = item.Holder()->position() - Vec3{0, stepForward, 0};
  Container* floor = floorAt(spot);
  // With no floor in front, the item stays on the dispenser.
  if (!floor) return;
  item.parentContainer->RemoveItem(&item);
  item.object()->setPosition(spot);
  settleItem(&item, floor);
}

}  // namespace

// Colouring

void ColoringPlace::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("audioSource", audioSource);
}

void ColoringPlace::GetColored() {
  tween(this).color(currentColor, 0.5s);
  keepPlaying(audioSource);
}

void ColorBucket::describe(Fields& fields) {
  ActivatableItem::describe(fields);
  fields("color", color)("brush", brush);
}

// Compares every frame, so the brush moves to another bucket as soon as the shared colour changes.
// Buckets of the same colour all show theirs.
void ColorBucket::update() { setActive(brush, color == ColoringPlace::currentColor); }

// Spraying

void Paintcan::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("tint", tint);
}

void PaintBrush::describe(Fields& fields) {
  Tool::describe(fields);
  fields("particle", particle)("particleIdle", particleIdle)("sound", sound);
}

// It must be known as a brush at once, so that a can that it is restored into dips it.
void PaintBrush::onCreate() {
  Init();
  InitPortableItem(this);
}

// Either particle system may be missing.
void PaintBrush::ActivateBrush(Color newTint) {
  isActive = true;
  for (ParticleSystem* paint : {particle, particleIdle}) {
    if (paint) paint->color = newTint;
  }
}

// A brush that has not been dipped stays silent and dry. StopPaint has no such test and may be
// called at any time.
void PaintBrush::StartPaint() {
  if (!isActive) return;
  play(particle);
  play(particleIdle);
  play(sound);
}

void PaintBrush::StopPaint() {
  stop(particle);
  stop(particleIdle);
  stop(sound);
}

// Carving

void AnimalWood::describe(Fields& fields) {
  PortableItem::describe(fields);
  fields("isCarved", isCarved)("isPainted", isPainted);
}

// One digit is drawn for both names, so that painting later gives the same figure: drawing 4 sets
// "Figure4Carved" now and "Figure4Painted" for the brush.
void AnimalWood::Carve() {
  const char digit = figureDigits[static_cast<std::size_t>(Random::integer(0, figureDigits.size()))];
  carvedFigureName = figureName(digit, "Carved");
  paintedFigureName = figureName(digit, "Painted");
  if (TurnInto(carvedFigureName)) burst("Eat", position());
}

void AnimalWood::Color() {
  // The names are not among the described fields, so a figure may come without them. The digit is
  // then read from its own name: "Figure2Carved" leads to "Figure2Painted". Wood with no such
  // digit in its name stays as it is.
  if (paintedFigureName.empty()) {
    const std::size_t digit = figureDigits.find_first_of(name());
    if (digit == std::string_view::npos) return;
    paintedFigureName = figureName(figureDigits[digit], "Painted");
  }
  if (AnimalWood* figure = TurnInto(paintedFigureName)) figure->isPainted = true;
}

// Returns the new figure, or null when the wood has no resting place, the template does not exist,
// or the replacement is not wood. Callers must test the result.
AnimalWood* AnimalWood::TurnInto(const std::string& figureName) {
  // Asked first, because leaving a dispenser already makes it hand out another block.
  if (!restingPlace(this) || !Resources::exists(std::string(figuresFolder) += figureName)) return nullptr;
  if (parentContainer->renewContent) takeOffDispenser(*this);
  AnimalWood* figure = woodOf(replaceItem(this, figureName));
  if (!figure) return nullptr;
  // The new item knows nothing of the old one. Without these names it could not tell by itself
  // which painted figure belongs to it.
  figure->carvedFigureName = carvedFigureName;
  figure->paintedFigureName = paintedFigureName;
  figure->isCarved = true;
  return figure;
}

void CarvingKnife::StartCut(ItemBase* itemBase) {
  // Only a knife at rest starts, so a second call during the cut, or after it, changes nothing.
  if (knifeState != KnifeState::rest) return;
  knifeState = KnifeState::cutting;
  BeginWork(itemBase, {.shake = {0, -0.1F}, .time = woodworkTime, .sound = "knifeCut"}, [this] { CarveAnimal(); });
}

// Runs when the work time is over. The state and the sound change even if the wood has gone
// meanwhile.
void CarvingKnife::CarveAnimal() {
  knifeState = KnifeState::finished;
  playWorldSound("knifeFinish");
  if (AnimalWood* wood = woodOf(targetItem)) wood->Carve();
}

void PaintBrushMexico::describe(Fields& fields) {
  TimedTool::describe(fields);
  fields("tip", tip);
}

void PaintBrushMexico::StartPaint(ItemBase* itemBase) {
  if (brushState != BrushState::rest) return;
  brushState = BrushState::painting;
  BeginWork(itemBase, {.shake = {-0.2F, 0}, .time = woodworkTime, .sound = "knifeCut"}, [this] { PaintAnimal(); });
}

void PaintBrushMexico::PaintAnimal() {
  brushState = BrushState::finished;
  playWorldSound("knifeFinish");
  if (AnimalWood* wood = woodOf(targetItem)) wood->Color();
  // The paint is used up by the stroke, whether or not there was wood to take it.
  SetPaint(false);
}

// Keeps the flag and the visible tip in step, so hasPaint should be changed through here.
void PaintBrushMexico::SetPaint(bool loaded) {
  hasPaint = loaded;
  setActive(tip, loaded);
}

}  // namespace ringland
