#include "props/Sand.h"

#include "interaction/SwitchBase.h"
#include "interaction/TouchTrigger.h"
#include "persistence/PostOffice.h"
#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "world/Container.h"

namespace ringland {

RINGLAND_COMPONENT(Excavation);
RINGLAND_COMPONENT(MayaTreasure);
RINGLAND_COMPONENT(MayaPillar);
RINGLAND_COMPONENT(SandTool);
RINGLAND_COMPONENT(SandcastleSlice);
RINGLAND_COMPONENT(Hole);

// The dig site

namespace {

/// Whether any item record in these containers, or in the containers of their items, fits.
bool anyItemRecord(const RecordList<ContainerData>& containers, const std::function<bool(const ItemData&)>& fits) {
  return std::ranges::any_of(containers, [&fits](const auto& container) {
    return std::ranges::any_of(
        container->items, [&fits](const auto& item) { return fits(*item) || anyItemRecord(item->container, fits); });
  });
}

/// In any country, built or not.
bool inTheSavedWorld(const std::function<bool(const ItemData&)>& fits) {
  const auto& world = WorldDataService::data;
  return world && std::ranges::any_of(world->countries,
                                      [&fits](const auto& country) { return anyItemRecord(country->container, fits); });
}

/// On its way to another post box, it is made anew there.
bool inTheMail(const std::string& name) {
  return PostOffice::data && std::ranges::count(PostOffice::data->boxContent, name) > 0;
}

}  // namespace

void Excavation::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("place", place)("Layers", Layers)("spriteRenderer", spriteRenderer)("dig", dig)("animCurve", animCurve);
  fields("waitingTime", waitingTime)("activate", activate);
}

void Excavation::onCreate() {
  Init();
  instance = this;
  treasures = {"maya_bone", "maya_toy", "maya_bone_1", "maya_sword", "maya_gold"};
  // Some may have come into the world, in another country, before this one was built, or lie in one not built now.
  for (const MayaTreasure* found : Scene::all<MayaTreasure>()) std::erase(treasures, found->name());
  std::erase_if(treasures, inTheMail);
  // One walk through the records for all of them, which ends once none is left to find.
  inTheSavedWorld([this](const ItemData& record) {
    std::erase(treasures, record.name);
    return treasures.empty();
  });
  ShowLayer();
}

void Excavation::onFirstFrame() {
  activate->callback = [this] { Excavate(); };
}

void Excavation::update() {
  if (canDig) return;
  timer += Clock::deltaTime;
  canDig = timer >= waitingTime;
}

void Excavation::Excavate() {
  if (!canDig || treasures.empty()) return;
  burst("dig", place->position());
  play(dig);
  ThrowOut(std::string(treasures.front()));
  timer = 0;
  canDig = false;
}

void Excavation::ThrowOut(const std::string& mayaName) {
  constexpr Seconds flightTime = 0.75s;
  constexpr float nearest = 0.5F, farthest = 4.5F, groundY = -2;

  RemoveMayaStuffFromList(mayaName);
  ItemBase* treasure = makeLooseItem(place, mayaName);
  if (!treasure) return;
  treasure->object()->setLocalScale(Vec2{0});
  tween(treasure).scale(Vec2{1}, 0.2s);
  tween(treasure).moveLocalX(Random::range(nearest, farthest), flightTime);
  tween(treasure).moveLocalY(groundY, flightTime).ease(animCurve);
}

void Excavation::RemoveMayaStuffFromList(const std::string& mayaName) {
  std::erase(treasures, mayaName);
  ShowLayer();
}

void Excavation::AddMayaStuffBackInList(const std::string& mayaName) {
  if (std::ranges::count(treasures, mayaName) == 0) treasures.push_back(mayaName);
  ShowLayer();
}

void Excavation::ShowLayer() {
  if (spriteRenderer && treasures.size() < Layers.size()) spriteRenderer->sprite = Layers[treasures.size()];
}

void MayaTreasure::onFirstFrame() {
  if (Excavation::instance) Excavation::instance->RemoveMayaStuffFromList(name());
}

// Only one that is used up goes back. One whose country is cleared keeps its record, and is built again with it; one
// that is posted comes out of another box.
void MayaTreasure::onDestroy() {
  const ItemBase* treasure = get<ItemBase>();
  const ItemData* record = treasure ? treasure->itemData.get() : nullptr;
  if (record && inTheSavedWorld([record](const ItemData& listed) { return &listed == record; })) return;
  if (inTheMail(name())) return;
  if (Excavation::instance) Excavation::instance->AddMayaStuffBackInList(name());
}

// Pillars

void MayaPillar::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("overlay", overlay)("activate", activate)("audioSource", audioSource);
}

void MayaPillar::onFirstFrame() {
  activate->callback = [this] { click(); };
  color = overlay->color;
}

void MayaPillar::click() {
  constexpr Vec3 top{0, 4.4F, 0};
  constexpr float sandPerTap = 0.25F;

  if (excavated) return;
  burst("dig", position() + top);
  color.a = std::max(color.a - sandPerTap, 0.F);
  excavated = color.a == 0;
  overlay->color = color;
  keepPlaying(audioSource);
}

// Sandcastles

void SandTool::StartCut(ItemBase* itemBase) {
  if (toolState != ToolState::rest) return;
  toolState = ToolState::cutting;
  BeginWork(itemBase, {.shake = {0, -0.1F}, .time = 0.3s, .sound = "sandtoolCut"}, [this] { SetSlices(); });
}

void SandTool::SetSlices() {
  constexpr Vec3 halfOffsets[] = {{-0.25F, 0, 0}, {0.15F, -0.06F, 0}};

  toolState = ToolState::finished;
  Container* floor = restingPlace(targetItem);
  if (!floor) return StopCut();

  ItemBase* half = nullptr;
  for (Vec3 offset : halfOffsets) {
    burst("Eat", position());
    half = makeItemAt(floor, targetItem->name() + "_sliced", targetItem->position() + offset);
    popIn(half);
  }
  if (!half) return;
  floor->RemoveItem(targetItem);
  consumeItem(targetItem);
  StopCut();
}

void SandcastleSlice::onCreate() {
  PortableItem::onCreate();
  // Anything else that lay on it would be lost with it.
  for (Container* top : containerList) top->SetCompatibleClassType(&componentType<SandcastleSlice>());
}

void SandcastleSlice::SpawnSandcastle() {
  ItemBase* other = Holder();
  Container* floor = restingPlace(other);
  ItemBase* castle = floor ? makeItemAt(floor, name().substr(0, name().find('_')), other->position()) : nullptr;
  if (!castle) return;

  burst("Eat", position());
  popIn(castle);
  consumeItem(this);
  floor->RemoveItem(other);
  consumeItem(other);
}

// Holes

void Hole::describe(Fields& fields) {
  ItemBase::describe(fields);
  fields("triggerList", triggerList);
}

void Hole::onFirstFrame() {
  InitExtesion(this);
  for (TouchTrigger* trigger : triggerList) trigger->SetDepth();
  object()->setPosition({Vec2(position()), SetGroundPositionZ(position())});
}

}  // namespace ringland
