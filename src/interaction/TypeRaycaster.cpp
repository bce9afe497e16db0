/*
 * Lets a tool act on what it touches. Each frame `update` takes the tool's sensing points, casts
 * from them and condenses the hits into one `Contact`; with an item in it `work` starts the
 * matching action, without one `rest` stops those that need stopping. Vessels go through `pour` in
 * either case. The actions are considered again frame after frame, so several look at the tool's
 * present state before starting anything that must not start twice.
 */
#include "interaction/TypeRaycaster.h"

#include "interaction/TouchTrigger.h"
#include "platform/Backwards.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "props/Character.h"
#include "props/Cooking.h"
#include "props/Gadgets.h"
#include "props/Liquids.h"
#include "props/Mixers.h"
#include "props/Painting.h"
#include "props/Plants.h"
#include "props/Sand.h"
#include "props/Trees.h"
#include "world/Container.h"

namespace ringland {
namespace {

using Features = ItemBase::Features;

/// What a tool touches in this frame.
struct Contact {
  std::vector<ItemBase*> detectedItemBases;
  ItemBase* item = nullptr;  ///< The one it works on.
  float distance = Physics::unlimited;
  Mixer* mixer = nullptr;
  Cup* cup = nullptr;
  Dough* dough = nullptr;
  Container* ovenContainer = nullptr;
  Container* mouthContainer = nullptr;
};

// The first tool that exists supplies the points; once `points` is set, later arguments are
// ignored, so their order in the call is a ranking.
template <class... Tools>
const std::vector<Ref<Object>>* sensingPointsOfFirst(const Ref<Tools>&... tools) {
  const std::vector<Ref<Object>>* points = nullptr;
  ((points = points || !tools ? points : &tools->rayTransforms), ...);
  return points;
}

/// These touch what is at their sensing points; the others, whatever is below them.
bool touchesDirectly(const ItemBase& tool) { return tool.toothbrush || tool.cup || tool.rollingPin; }

void note(Contact& contact, const ItemBase& tool, const Hit& hit) {
  // Oven and mouth are read from the container, before a touch area is asked for, so they count
  // even without one.
  if (auto* container = hit.get<Container>(); container && container->itemBase) {
    if (container->itemBase->oven) contact.ovenContainer = container;
    if (container->characterMouth) contact.mouthContainer = container;
  }
  const auto* trigger = hit.get<TouchTrigger>();
  ItemBase* item = trigger ? trigger->itemBase.get() : nullptr;
  if (!item || item == &tool) return;
  if (item->mixer) contact.mixer = item->mixer;
  if (item->cup) contact.cup = item->cup;
  if (item->GetFeature(Features::dough)) contact.dough = item->get<Dough>();

  if (std::ranges::find(contact.detectedItemBases, item) != contact.detectedItemBases.end()) return;
  contact.detectedItemBases.push_back(item);
  const float distance = touchesDirectly(tool) ? item->position().z : hit.distance;
  // For tools that touch directly the smallest z wins. For the others the last new item wins, and
  // as `sense` walks backwards, that favours the front of the hit list: hits A, B are noted B, A,
  // and A is kept.
  if (distance < contact.distance || !touchesDirectly(tool)) contact.item = item;
  contact.distance = std::min(contact.distance, distance);
}

Contact sense(const ItemBase& tool, const std::vector<Ref<Object>>& points) {
  Contact contact;
  for (const Ref<Object>& point : backwards(points)) {
    if (!point) continue;
    const std::vector<Hit> hits = Physics::raycast(point->position(), touchesDirectly(tool) ? Vec2(0) : Physics::down);
    for (const Hit& hit : backwards(hits)) note(contact, tool, hit);
  }
  return contact;
}

void brush(Toothbrush& brush, const Contact& contact) {
  const Character* figure = contact.item->character;
  if (!figure) return;
  const bool animal = figure->characterType == Character::CharacterType::animal;
  if ((brush.isToothbrush && contact.mouthContainer) || (brush.isHorsebrush && animal)) brush.StartBrush();
}

bool isPouring(const InteractiveContainer& vessel) { return vessel.activity == InteractiveContainer::Activity::active; }

void sow(SeedBag& bag, float height) {
  constexpr float lowest = 0.5F;
  constexpr float highest = 5;

  // Both ends count: at 5 the seeds fall, at 5.2 they stop. The comparison with the present state
  // keeps a running effect from being started afresh each frame.
  const bool inBand = height >= lowest && height <= highest;
  if (inBand != isPouring(bag)) inBand ? bag.StartParticle(0) : bag.StopParticle();
}

void cut(Knife& knife, const Contact& contact) {
  ItemBase* item = contact.item;
  const Container* oven = contact.ovenContainer;
  // What lies in a closed oven is out of the knife's reach, even if the ray meets it.
  if (oven && oven->Holds(item) && oven->state == Container::State::closed) return;
  if (!item->GetFeature(Features::vegetable) && !item->GetFeature(Features::cake)) return;
  if (knife.knifeState == Knife::KnifeState::rest) knife.StartCut(item);
}

void carve(Ref<CarvingKnife> knife, AnimalWood& wood) {
  if (knife->knifeState != CarvingKnife::KnifeState::rest || wood.isCarved) return;
  knife->StartCut(&wood);
  // `rest` does not end this cut, so the timer must; `knife` is a `Ref` captured by value because
  // the lambda outlives this call.
  afterUnbound(1s, knife, [knife] { knife->StopCut(); });
}

void paint(Ref<PaintBrushMexico> brush, ItemBase& item, AnimalWood* wood) {
  if (item.GetFeature(Features::colorPalette) && !brush->hasPaint) brush->getPaint();
  // The wood must be carved first, and only a loaded brush paints it.
  if (!wood || !wood->isCarved || wood->isPainted || !brush->hasPaint) return;
  if (brush->brushState != decltype(brush->brushState)::rest) return;
  brush->StartPaint(wood);
  afterUnbound(1s, brush, [brush] { brush->StopPaint(); });
}

void workCloseUp(const ItemBase& tool, const Contact& contact) {
  ItemBase& item = *contact.item;
  auto* wood = item.GetFeature(Features::animalWood) ? item.get<AnimalWood>() : nullptr;
  if (tool.knife) cut(*tool.knife, contact);
  if (SandTool* spade = tool.sandTool; spade && item.GetFeature(Features::sandcastle)) {
    if (spade->toolState == decltype(spade->toolState)::rest) spade->StartCut(&item);
  }
  if (tool.carvingKnife && wood) carve(tool.carvingKnife, *wood);
  if (tool.paintBrushMexico) paint(tool.paintBrushMexico, item, wood);
}

void work(const ItemBase& tool, const Contact& contact) {
  constexpr float reach = 2;

  const ItemBase& item = *contact.item;
  if (tool.toothbrush) brush(*tool.toothbrush, contact);
  if (tool.rollingPin && contact.dough && contact.dough->isEnable) tool.rollingPin->StartRoll(contact.dough);
  if (tool.cup && contact.mouthContainer && item.character) tool.cup->StartEmpty(contact.mouthContainer->position());
  // Over anything else it goes on as it was: it stops when it touches nothing at all.
  if (tool.seedBag && item.field) sow(*tool.seedBag, contact.distance);
  // Unlike the seed bag, the saw stops over anything that is not a tree.
  if (tool.chainSaw) item.tree ? tool.chainSaw->StartSaw(*item.tree) : tool.chainSaw->StopSaw();
  // A hit alone does not do for the close-up tools: tool and item must also lie within 2 of each
  // other.
  if (glm::distance(tool.position(), item.position()) <= reach) workCloseUp(tool, contact);
}

// `carvingKnife` and `paintBrushMexico` are absent because their own timers stop them.
void rest(const ItemBase& tool) {
  if (tool.seedBag && isPouring(*tool.seedBag)) tool.seedBag->StopParticle();
  if (tool.chainSaw) tool.chainSaw->StopSaw();
  if (tool.toothbrush) tool.toothbrush->StopBrush();
  if (tool.rollingPin) tool.rollingPin->StopRoll();
  if (tool.knife) tool.knife->StopCut();
  if (tool.sandTool) tool.sandTool->StopCut();
}

void pour(InteractiveContainer& vessel, const Contact& contact) {
  constexpr float reach = 5;

  const bool flour = vessel.features == Features::flour;
  const bool milk = vessel.features == Features::milk;
  // Flour goes into mixers, water into cups and milk into both; with both in contact the mixer's
  // distance decides.
  const bool intoMixer = contact.mixer && (flour || milk);
  const bool intoCup = contact.cup && (milk || vessel.features == Features::waterTank);
  if (!intoMixer && !intoCup) {
    // With no fitting receiver an `endlessParticle` vessel pours on; one whose receiver is 5 or
    // more away stops regardless.
    if (isPouring(vessel) && !vessel.GetFeature(Features::endlessParticle)) vessel.DeactivateContainer();
    return;
  }
  const Vec3 receiver = intoMixer ? contact.mixer->position() : contact.cup->position();
  if (glm::distance(vessel.position(), receiver) >= reach) {
    if (isPouring(vessel)) vessel.DeactivateContainer();
    return;
  }
  // What follows happens as a pour begins, so `FillUp` is not repeated while the vessel is active.
  if (isPouring(vessel)) return;
  if (intoMixer) vessel.ActivateContainer();
  if (intoMixer && flour) contact.mixer->FillUp(true);
  if (intoCup &&
      (contact.cup->fillLevel == Cup::FillLevel::empty || contact.cup->fillLevel == Cup::FillLevel::halfFull)) {
    // Milk over both has already been activated for the mixer.
    if (!intoMixer) vessel.ActivateContainer();
    contact.cup->SetInteractiveContainer(&vessel);
  }
}

}  // namespace

RINGLAND_COMPONENT(TypeRaycaster);

void TypeRaycaster::Init(ItemBase* item) { itemBase = item; }

void TypeRaycaster::Delete() { destroyComponent(this); }

void TypeRaycaster::update() {
  if (!itemBase) return;
  const ItemBase& tool = *itemBase;
  const auto* points =
      sensingPointsOfFirst(tool.seedBag, tool.chainSaw, tool.interactiveContainer, tool.knife, tool.carvingKnife,
                           tool.toothbrush, tool.cup, tool.rollingPin, tool.sandTool, tool.paintBrushMexico);
  if (!points) return;
  const Contact contact = sense(tool, *points);
  contact.item ? work(tool, contact) : rest(tool);
  // Runs after either branch, as a vessel that touches nothing must still be told to stop.
  if (tool.interactiveContainer) pour(*tool.interactiveContainer, contact);
}

}  // namespace ringland
