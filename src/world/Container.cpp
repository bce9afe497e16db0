/*
 * Keeps the items in a container in step with the records that save them. Init with a
 * ContainerData clears the container, makes items from the records, and then settles stacking,
 * renewal, lid and mail in that order. Later changes go through AddToItemFormListAndData and
 * RemoveItemFormListAndData, which update both lists and the index that a Filling adds for large
 * batches. SetState moves the lid and lets a post box that opens take in its mail, while hiding a
 * full post box sends its content off.
 */
#include "world/Container.h"

#include <optional>
#include <tuple>
#include <utility>

#include "persistence/PostOffice.h"
#include "persistence/RenewableItemStorage.h"
#include "persistence/WorldDataService.h"
#include "platform/Backwards.h"
#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "props/BodyParts.h"
#include "vehicles/DriverSeat.h"
#include "vehicles/VehicleBase.h"
#include "vehicles/Vehicles.h"
#include "world/Cover.h"
#include "world/ItemActions.h"
#include "world/ItemBases.h"
#include "world/ItemRecords.h"
#include "world/Utils.h"
#include "world/World.h"

namespace ringland {
namespace {

// Static items are looked up among the children, not made, and position alone identifies them. If
// several lie at the same place, the last child is taken.
ItemBase* findStaticItem(const Container& container, Vec3 localPosition) {
  ItemBase* found = nullptr;
  for (const Object* child : container.object()->children()) {
    if (child->destroyed() || !samePosition(child->localPosition(), localPosition)) continue;
    if (auto* item = child->get<ItemBase>()) found = item;
  }
  return found;
}

ItemBase* itemOfRecord(const Container& container, const ItemData& record) {
  const Vec3 place(record.xPos, record.yPos, record.zPos);
  if (Utils::equalIgnoringCase(record.state, "static")) return findStaticItem(container, place);

  ItemBase* item = World::instance->GetItemInstance(record.name);
  if (!item) return nullptr;
  item->object()->setParent(container.object());
  item->object()->setLocalPosition(place);
  // Computed from the world position, so the parent and the local place have to be set first.
  if (container.IsGroundLike()) item->object()->setLocalZ(ItemBase::SetGroundPositionZ(item->position()));
  return item;
}

void restoreItems(Container& container) {
  ContainerData& data = *container.containerData;
  // The identifier is made once and then kept in the data, because mail and renewable items are
  // assigned to containers by it.
  if (data.id.empty()) data.id = container.name() + "_" + Random::identifier();
  container.containerID = data.id;
  if (container.renewContent) {
    RenewableItemStorage::RegisterContainer(data.id, &container);
    container.renewableItemName = data.renewableItemName;
  }
  const Container::Filling filling(container, data.items.size());
  // A copy, because a hand or a head that is given a second thing lets go of the first.
  for (const auto& record : RecordList<ItemData>(data.items)) {
    // A record for which no item is found or made is passed over here, but it stays in the data.
    if (ItemBase* item = itemOfRecord(container, *record)) item->Init(&container, record);
  }
}

void restoreLid(Container& container) {
  for (const auto state : {Container::State::open, Container::State::closed}) {
    // A saved text that matches neither state leaves the lid as it is.
    if (Utils::equalIgnoringCase(container.containerData->state, enumName(state))) {
      return container.SetState(state, false);
    }
  }
}

void emptyForGood(Container& container) {
  container.CleanUpContainer();
  // CleanUpContainer goes by the items that exist; this also drops records that never got one.
  container.containerData->items.clear();
}

void refillDispenser(Container& dispenser) {
  // The fresh one lies where the last one lay: a note that a machine has pushed out stays out, ready to be taken.
  std::optional<Vec2> place;
  // Has to be read before emptyForGood, which clears the records.
  if (const auto& records = dispenser.containerData->items; !records.empty()) {
    place = Vec2(records.front()->xPos, records.front()->yPos);
  }
  emptyForGood(dispenser);
  const int limit = dispenser.renewableMaxCount;
  // A negative limit means no limit. With a limit of 3, a status of 2 still brings a new item and
  // a status of 3 does not.
  if (limit < 0 || RenewableItemStorage::GetStatus(dispenser.containerID) < limit) {
    dispenser.RenewItemBase(dispenser.renewableItemName, false);
  }
  ItemBase* fresh = dispenser.newItemBase;
  // If nothing was renewed, newItemBase may not be an item of this dispenser, so Holds has to
  // confirm it.
  if (!place || !fresh || !dispenser.Holds(fresh)) return;
  const Vec3 rest = fresh->object()->localPosition();
  if (Vec2(rest) == *place) return;
  fresh->object()->setLocalPosition({place->x, place->y, rest.z});
  fresh->SetTargetPosition({place->x, place->y, rest.z});
  // The record gets the same place, so that the next refill finds it there again.
  if (fresh->itemData) std::tie(fresh->itemData->xPos, fresh->itemData->yPos) = std::pair(place->x, place->y);
}

// Mail waits in the bag until another box opens, even when this one was left open: the child may have looked into the
// box that sent it, or opened this one long before.
void restorePostBox(Container& box) {
  if (PostOffice::data->boxContent.empty() && box.items.empty()) box.SetState(Container::State::closed, false);
}

void sendContent(Container& box) {
  for (ItemBase* item : box.items) {
    if (!item) continue;
    // The name has to be noted before the item is destroyed.
    PostOffice::AddItem(box.containerID, item->name());
    item->DestroyRenewableItem();
  }
  emptyForGood(box);
  // AddPostBoxContent compares the sender with its own box, so that mail does not come back to
  // where it was sent from.
  PostOffice::ChangeSenderID(box.containerID);
}

/// The height of the front wall's rim above the container's floor at the item's x, if the item would hide behind it.
/// `share` is how much of the item's height counts.
std::optional<float> rimHiding(const Container& container, const ItemBase* item, float share) {
  const Collider* front = container.frontTrigger;
  if (!item || !front) return std::nullopt;
  const float wallHeight = front->bounds().size().y;
  // The wall's top measured from the container's origin: a wall of height 2 whose origin lies 0.5
  // below the container's gives a rim of 1.5.
  const float rim = wallHeight - (container.object()->localPosition().y - front->object()->localPosition().y);
  const bool turns = item->rotatableItem && item->rotatableItem->isRotatable;
  // With that rim, an item 2 high does not hide at a share of 1, but does at 0.5, where it counts
  // as 1. An item that can turn is judged by size.x instead, and is turned down only if that
  // reaches the rim and also exceeds the container's width.
  if (turns ? item->size.x >= rim && item->size.x > container.width : item->size.y * share >= rim) return std::nullopt;

  float dip = 0;
  // A ray from the top of the wall finds how far its edge dips at this x. A hit at a distance of
  // 0.3 lowers a rim of 1.5 to 1.2; without a hit on the front the full height counts.
  for (const Hit& hit : Physics::raycast({item->position().x, front->position().y + wallHeight}, Physics::down)) {
    if (hit.collider == front) dip = hit.distance;
  }
  return rim - dip;
}

Vec3 atLocalHeight(const ItemBase& item, float y) {
  const Vec3 place = item.object()->localPosition();
  return {place.x, y, place.z};
}

}  // namespace

RINGLAND_COMPONENT(Container);

void Container::describe(Fields& fields) {
  fields.nearest("itemBase", itemBase)("containerType", containerType)("state", state);
  fields("maxContentNumber", maxContentNumber)("compatibleFeatures", compatibleFeatures);
  fields("acceptIngredients", acceptIngredients)("cover", cover)("frontTrigger", frontTrigger);
  fields("boundsWidth", boundsWidth)("boundsHeight", boundsHeight)("boundsRenderer", boundsRenderer);
  fields("addSound", addSound)("removeSound", removeSound);
  fields("snapToCenter", snapToCenter)("indentContent", indentContent)("forceRotation", forceRotation);
  fields("sizeRestriction", sizeRestriction)("mask", mask)("acceptVehicle", acceptVehicle);
  fields("acceptCharacter", acceptCharacter)("characterContainer", characterContainer);
  fields("preventHand", preventHand)("preventHead", preventHead)("preventGlases", preventGlases);
  fields("postBox", postBox)("fillingStation", fillingStation);
  fields("renewContent", renewContent)("renewableMaxCount", renewableMaxCount);
}

void Container::onCreate() { Init(this); }

void Container::Init(Container* extension) {
  if (postBox) World::AddPostBox(this);
  if (const auto* collider = get<Collider>()) {
    size = {collider->bounds().size(), 0};
    width = size.x;
    height = size.y;
    halfWidth = width / 2;
    halfHeight = height / 2;
  }
  if (boundsRenderer) {
    // The renderer only serves to measure the bounds, so both sizes are read before it is
    // destroyed.
    boundsWidth = boundsRenderer->bounds().size().x;
    boundsHeight = boundsRenderer->bounds().size().y;
    destroy(boundsRenderer);
  }
  // Each cast gives null unless the extension is of that kind, so these pointers also tell what
  // sort of container this is.
  characterHead = dynamic_cast<CharacterHead*>(extension);
  characterHand = dynamic_cast<CharacterHand*>(extension);
  characterGlases = dynamic_cast<CharacterGlases*>(extension);
  characterMouth = dynamic_cast<CharacterMouth*>(extension);
  driverSeat = dynamic_cast<DriverSeat*>(extension);
}

// The data must not be null, as the steps below read it without asking. Their order matters: the
// refill needs the restored records, and the post box is settled after the lid so that it can
// override the saved state.
void Container::Init(std::shared_ptr<ContainerData> data) {
  ClearContainer(object());
  if (characterHand && characterHand->containerTransform) ClearContainer(characterHand->containerTransform);
  items.clear();
  containerData = std::move(data);
  restoreItems(*this);
  if (!IsFloor()) ResortItems(nullptr);
  if (renewContent) refillDispenser(*this);
  if (cover) restoreLid(*this);
  if (IsGroundLike()) SetItemSortinOrder();
  if (postBox) restorePostBox(*this);
  // Set last, so that a post box restored as open does not take in mail during its first Init.
  isInit = true;
}

bool Container::Holds(const ItemBase* item) const { return item && std::ranges::find(items, item) != items.end(); }

void Container::AddToItemFormListAndData(ItemBase* item) {
  if (!item) return;
  if (index_) {
    // The insertion fails for an item that is already in, which spares a search through the list.
    if (index_->items.insert(item).second) items.emplace_back(item);
  } else {
    std::erase_if(items, [](const ItemBase* listed) { return !listed; });
    if (!Holds(item)) items.emplace_back(item);
  }
  // Must come before Lists, which answers false for an item without a record, and before the
  // record is pushed.
  ensureRecord(item);
  CarriedItemsListed::arrived(item);
  if (containerData && !Lists(*item)) {
    containerData->items.push_back(item->itemData);
    if (index_) index_->records.insert(item->itemData.get());
  }
}

void Container::RemoveItemFormListAndData(ItemBase* item) {
  if (!item) return;
  std::erase(items, item);
  if (index_) {
    index_->items.erase(item);
    index_->records.erase(item->itemData.get());
    // The items behind the gap have moved up by one, so the next ResortItems has to go through all
    // of them.
    index_->stacked = false;
  }
  // The departure is reported only if a record was really taken out, so a second call for the same
  // item reports nothing.
  if (containerData && std::erase(containerData->items, item->itemData) > 0) CarriedItemsListed::left(item, this);
}

bool Container::Lists(const ItemBase& item) const {
  if (!containerData || !item.itemData) return false;
  if (index_) return index_->records.contains(item.itemData.get());
  // Compares the pointers, not their contents, so two records with equal values remain two.
  return std::ranges::find(containerData->items, item.itemData) != containerData->items.end();
}

Container::Filling::Filling(Container& container, size_t coming) : container_(container) {
  // Searching lists this short costs less than hashing them.
  constexpr size_t fewItems = 32;
  // With 20 items present, 11 more do without an index and 12 more get one. A Filling inside
  // another finds the index already there and leaves it to the outer one, which alone has indexed_
  // set.
  if (container.index_ || container.items.size() + coming < fewItems) return;
  indexed_ = true;
  auto index = std::make_unique<Index>();
  std::erase_if(container.items, [](const ItemBase* listed) { return !listed; });
  for (const ItemBase* item : container.items) index->items.insert(item);
  if (container.containerData) {
    for (const auto& record : container.containerData->items) index->records.insert(record.get());
  }
  container.index_ = std::move(index);
}

Container::Filling::~Filling() {
  if (!indexed_) return;
  container_.index_.reset();
  // While the index exists, additions do not sweep out null entries, so it is done once here.
  std::erase_if(container_.items, [](const ItemBase* listed) { return !listed; });
}

void Container::CleanUpContainer() {
  // The list is emptied before the loop, so removals that reach back into this container cannot
  // disturb the iteration.
  const std::vector<Ref<ItemBase>> content = std::exchange(items, {});
  for (ItemBase* item : backwards(content)) {
    if (!item) continue;
    const VehicleBase* vehicle = item->vehicleBase;
    // The aircraft in use is not removed with the rest: it loses its record here and becomes a
    // child of the world. The items list is already empty by then, so the call below is needed for
    // the record.
    if (vehicle && vehicle == Vehicles::activeVehicle && vehicle->vehicleType == VehicleBase::VehicleType::AirVehicle) {
      RemoveItemFormListAndData(item);
      item->object()->setParent(World::instance->object());
      item->parentContainer = nullptr;
    } else {
      item->RemoveItem();
    }
  }
}

void Container::ClearContainer(Object* parent) {
  for (Object* child : parent->children()) {
    // Static items have to survive, because findStaticItem looks for them when the records are
    // restored.
    if (const auto* item = child->get<ItemBase>(); item && item->state != ItemBase::State::Static) destroy(child);
  }
}

// Takes in children that lie in the container but are missing from its list. SetItemData comes
// last, when the item has its parent, its target and a record.
void Container::CollectMissingItems() {
  for (const Object* child : object()->children()) {
    auto* item = child->get<ItemBase>();
    if (!item || child->destroyed() || Holds(item)) continue;
    item->parentContainer = this;
    item->targetPosition = child->localPosition();
    AddToItemFormListAndData(item);
    item->SetItemData();
  }
}

void Container::RemoveAllItemsByFeature(ItemBase::Features feature) {
  // Works on a copy, because consuming an item may change the list. The data is saved once at the
  // end, even if nothing matched.
  for (ItemBase* item : std::vector(items)) {
    if (item && item->GetFeature(feature)) consumeItem(item);
  }
  WorldDataService::SaveData();
}

ItemBase* Container::GetItemByFeature(ItemBase::Features feature) const {
  const auto found =
      std::ranges::find_if(items, [feature](const ItemBase* item) { return item && item->GetFeature(feature); });
  return found == items.end() ? nullptr : found->get();
}

int Container::CountFood() const {
  return static_cast<int>(std::ranges::count_if(
      items, [](const ItemBase* item) { return item && item->GetFeature(ItemBase::Features::food); }));
}

void Container::GetContentHeight(ItemBase* parentItemBase) const {
  // For a container 0.5 above the parent item, an item 2 high gives a height of 2.5. Inner
  // containers measure from the same parent item. As totalHeight is only ever raised here, the
  // value it starts with counts too.
  const float floor = std::abs(parentItemBase->position().y - position().y);
  for (const ItemBase* item : items) {
    if (!item) continue;
    parentItemBase->totalHeight = std::max(parentItemBase->totalHeight, floor + item->size.y);
    for (const Container* inner : item->containerList) {
      if (inner) inner->GetContentHeight(parentItemBase);
    }
  }
}

void Container::SetState(State newState, bool anim) {
  const bool open = newState == State::open;
  // A lid over several containers moves, and sounds, for the first of them only.
  if (cover && !(anim && (cover->coverState == Cover::CoverState::open) == open)) {
    open ? cover->Open(anim) : cover->Close(anim);
  }
  // Opening also makes the content visible, but closing does not hide it: that is left to
  // ToggleContenVisibility.
  if (open) ToggleContenVisibility(true);
  EnableChildItems(open);
  state = newState;
  if (open && postBox && isInit) AddPostBoxContent();
  // The text that restoreLid compares when the container is loaded.
  if (containerData) containerData->state = enumName(newState);
  WorldDataService::SaveData();
}

void Container::ToggleState() { SetState(state == State::open ? State::closed : State::open, true); }

void Container::ToggleContenVisibility(bool visible) {
  object()->setActive(visible);
  // Showing a full box keeps the mail in the bag for the next box that opens.
  if (postBox && !items.empty() && !visible) sendContent(*this);
}

void Container::EnableChildItems(bool enable) {
  for (ItemBase* item : items) {
    if (!item) continue;
    item->enable = enable;
    for (Container* inner : item->containerList) {
      // What lies in a closed box stays disabled even when the container around it opens.
      if (inner) inner->EnableChildItems(enable && inner->state == State::open);
    }
  }
}

void Container::ToggleItemsEnvironment() {
  for (ItemBase* item : items) {
    if (item && item->portableItem) item->ToggleEnvironment();
  }
}

void Container::SetRootItemBase() {
  for (ItemBase* item : items) {
    if (item) item->SetRootItemBase(this);
  }
}

void Container::ResortItems(ItemBase* newItem) {
  constexpr float depthStep = -0.01F;

  // While filling, what lies below a new last item is already stacked, unless something has left meanwhile.
  const bool onTop = index_ && index_->stacked && newItem && !items.empty() && items.back() == newItem;
  if (index_) index_->stacked = true;
  for (int i = onTop ? static_cast<int>(std::ssize(items)) - 1 : 0; i < std::ssize(items); ++i) {
    ItemBase* item = items[i];
    if (!item || !item->object()->active()) continue;
    // Later items lie nearer the front: index 0 gets a depth of 0 and index 3 gets -0.03. Null and
    // inactive entries are skipped but still use up their index.
    item->object()->setLocalZ(static_cast<float>(i) * depthStep);
    // Taken after the depth is set, so that the target includes it.
    if (item == newItem) item->targetPosition = item->object()->localPosition();
    item->SetSortingOrder(i);
  }
}

void Container::SetItemSortinOrder() {
  for (ItemBase* item : items) {
    // Here the order comes from where the items lie, not from their index in the list as in
    // ResortItems.
    if (item) item->CalculateSortingOrder(item->position());
  }
}

void Container::SetToContainerBorder(ItemBase* item) const {
  if (const auto rim = rimHiding(*this, item, 1)) {
    // With a rim of 1.5 and a halfHeight of 0.5 the item is placed at a height of 1. An item that
    // does not hide behind the wall is left where it is.
    item->targetPosition = atLocalHeight(*item, *rim - item->halfHeight);
    item->object()->setLocalPosition(item->targetPosition);
  }
}

Vec3 Container::GetContainerBorderPosition(ItemBase* item) const {
  // Only half of the item's height counts, so taller items qualify than in SetToContainerBorder. A
  // rim of 1.5 and a halfHeight of 1 give a height of 1. Nothing is moved, and a zero vector means
  // that there is no such position.
  const auto rim = rimHiding(*this, item, 0.5F);
  return rim ? atLocalHeight(*item, *rim - item->halfHeight / 2) : Vec3(0);
}

void Container::SendMail(const std::string& itemBaseName) {
  // Only the name goes into the mail; no item is made in this box.
  PostOffice::AddItem(containerID, itemBaseName);
  SetState(State::closed, true);
}

void Container::AddPostBoxContent() {
  // A box takes no mail that it sent itself; the mail then stays where it is for another box.
  if (!itemBase || !PostOffice::instance || PostOffice::data->senderID == containerID) return;
  const Filling filling(*this, PostOffice::data->boxContent.size());
  for (const std::string& itemName : std::vector(PostOffice::data->boxContent)) {
    ItemBase* item = makeItemIn(this, itemName);
    // Mail looks out of the top of the box, unless that has a ceiling.
    if (!item || boundsHeight > 0) continue;
    // In a box 3 high, mail with a halfHeight of 0.5 is set at 2.5. The target and the local
    // position are changed before SetItemData.
    item->targetPosition.y = itemBase->size.y - item->halfHeight;
    item->object()->setLocalPosition(item->targetPosition);
    item->SetItemData();
  }
  // Comes after the loop, when an item has been asked for by every name.
  PostOffice::DischargePostbox();
}

}  // namespace ringland
