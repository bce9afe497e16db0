#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace ringland {

class Container;
class ItemBase;
struct ContainerData;
struct ItemData;

/// A new record of the objects as they stand, with everything inside. The objects are not linked to it.
std::shared_ptr<ItemData> recordOf(ItemBase* item);
std::shared_ptr<ContainerData> recordOf(Container* container);

/// Links the item's containers to the records in its own, and restores their content.
void restoreOwnContainers(ItemBase* item);
/// Gives an item that was made during play a record like any other. One that has a record keeps it.
void ensureRecord(ItemBase* item);

/// While one exists, every item that is being carried or flown is listed in the record of the container that it left.
/// Hold one while the world is written, or those items are missing from the file.
class CarriedItemsListed {
 public:
  CarriedItemsListed();
  ~CarriedItemsListed();
  CarriedItemsListed(const CarriedItemsListed&) = delete;
  CarriedItemsListed& operator=(const CarriedItemsListed&) = delete;

  // Containers report what leaves and joins their lists.
  static void left(ItemBase* item, Container* container);
  static void arrived(const ItemBase* item);

 private:
  std::vector<std::pair<std::shared_ptr<ContainerData>, std::shared_ptr<ItemData>>> lent;
};

}  // namespace ringland
