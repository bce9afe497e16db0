/*
 * Turns live items and containers into records, links them to each other, and keeps carried items
 * from being lost in a save. The two recordOf functions call each other through scan until a whole
 * tree is recorded. Containers report to left and arrived, which maintain the shared list origins;
 * while a CarriedItemsListed exists, copies made from that list stand in the containers' records.
 */
#include "world/ItemRecords.h"

#include "persistence/Records.h"
#include "platform/App.h"
#include "platform/Enums.h"
#include "platform/render/Renderer.h"
#include "world/Container.h"

namespace ringland {
namespace {

/// Where an item lay before it was taken off a list.
struct Origin {
  // Becomes empty once the item is gone, so it is checked before use.
  Ref<ItemBase> item;
  std::shared_ptr<ContainerData> container;  // It outlives a country that is cleared meanwhile.
  Vec3 position;
  int sortingOrder;
};

// Holds at most one entry per item, because left calls arrived before it adds one.
std::vector<Origin> origins;
const AtAppStart forgetOrigins([] { origins.clear(); });

template <class Record>
void setPosition(Record& record, Vec3 position) {
  record.xPos = position.x;
  record.yPos = position.y;
  record.zPos = position.z;
}

/// Records every T below `parent`, but none that lies inside another.
template <class T, class Record>
void scan(const Object& parent, RecordList<Record>& records) {
  for (const Object* child : parent.children()) {
    if (child->destroyed()) continue;
    // The search stops at a match, since recordOf looks inside it. An item in a container of
    // another item is thus recorded once, under that container.
    if (T* found = child->get<T>()) {
      records.push_back(recordOf(found));
    } else {
      scan<T>(*child, records);
    }
  }
}

}  // namespace

std::shared_ptr<ItemData> recordOf(ItemBase* item) {
  auto record = std::make_shared<ItemData>();
  record->name = item->name();
  record->state = enumName(item->state);
  setPosition(*record, item->object()->localPosition());
  if (const auto* group = item->get<SortingGroup>()) record->sortingOrder = group->order;
  scan<Container>(*item->object(), record->container);
  return record;
}

std::shared_ptr<ContainerData> recordOf(Container* container) {
  auto record = std::make_shared<ContainerData>();
  record->name = container->name();
  record->state = enumName(container->state);
  setPosition(*record, container->object()->localPosition());
  scan<ItemBase>(*container->object(), record->items);
  return record;
}

void restoreOwnContainers(ItemBase* item) {
  for (Container* container : item->containerList) {
    const Vec3 place = container->object()->localPosition();
    std::shared_ptr<ContainerData> match;
    for (const auto& record : item->itemData->container) {
      if (!samePosition(place, {record->xPos, record->yPos, record->zPos})) continue;
      // Containers on different branches of an item may share a local position; then the name decides.
      if (!match || record->name == container->name()) match = record;
    }
    // The new record is added to the item's list and shared with the container, so later changes
    // to it are saved too.
    if (!match) match = item->itemData->container.emplace_back(recordOf(container));
    container->Init(match);
  }
}

void ensureRecord(ItemBase* item) {
  if (item->itemData) return;
  // Must be set before restoreOwnContainers, which reads the item's record.
  item->itemData = recordOf(item);
  item->itemData->renewableContainerID = item->renewableContainerID;
  restoreOwnContainers(item);
}

CarriedItemsListed::CarriedItemsListed() {
  for (const Origin& origin : origins) {
    if (!origin.item || origin.item->destroyed()) continue;
    // A copy, so that the item's own record keeps its values while the listed one gets the place
    // of origin.
    auto record = std::make_shared<ItemData>(*origin.item->itemData);
    setPosition(*record, origin.position);
    record->sortingOrder = origin.sortingOrder;
    origin.container->items.push_back(record);
    lent.emplace_back(origin.container, std::move(record));
  }
}

CarriedItemsListed::~CarriedItemsListed() {
  // Compares pointers, so an equal record that belongs to the container stays.
  for (const auto& [container, record] : lent) std::erase(container->items, record);
}

void CarriedItemsListed::left(ItemBase* item, Container* container) {
  arrived(item);
  const ItemData* place = item->itemData.get();
  float offset = 0;
  // A dispenser keeps nothing but its fresh item, so what was taken from it is saved in front of it.
  while (container->renewContent && container->itemBase->itemData && container->itemBase->parentContainer) {
    constexpr float inFront = 0.5F;
    // Read before container moves on to the outer one, as both come from the same itemBase. For a
    // dispenser at y -1 on a floor, the item is saved at -1.5. The offset is set anew at each
    // step, so with nested dispensers the outermost container decides.
    place = container->itemBase->itemData.get();
    container = container->itemBase->parentContainer;
    offset = container->IsFloor() ? inFront : 0;
  }
  if (!container->containerData) return;
  origins.push_back(
      {item, container->containerData, {place->xPos, place->yPos - offset, place->zPos}, place->sortingOrder});
}

void CarriedItemsListed::arrived(const ItemBase* item) {
  // Also clears out entries whose item no longer exists.
  std::erase_if(origins, [item](const Origin& origin) { return !origin.item || origin.item == item; });
}

}  // namespace ringland
