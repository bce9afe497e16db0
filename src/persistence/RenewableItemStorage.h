#pragma once

#include "persistence/Records.h"
#include "platform/scene/Component.h"

namespace ringland {

class Container;
class ItemBase;

/// Counts how many items of each dispenser are out in the world, from one run to the next.
class RenewableItemStorage : public Component {
 public:
  static inline Ref<RenewableItemStorage> instance;
  static inline std::shared_ptr<RenewableContainerListData> data;
  static inline std::vector<Ref<Container>> containers;

  void onCreate() override;

  static void LoadData();
  static void CreateData();
  static void SaveData();

  static void RegisterContainer(const std::string& containerID, Container* container);
  /// These three give the count as it then is; 0 for a container that never registered.
  static int AddItem(const std::string& containerID);
  static int RemoveItem(const std::string& containerID);
  static int GetStatus(const std::string& containerID);
  /// Links the item to the dispenser with that id, if that is in the world now.
  static void GetParentContainer(const std::string& containerID, ItemBase* itemBase);
};

}  // namespace ringland
