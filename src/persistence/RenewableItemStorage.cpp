/*
 * Keeps a saved count for each container id, next to an unsaved list of the containers now in the
 * scene. An id has to be registered before its count can change, and changes stay in memory until
 * SaveData writes them. The two lists are independent: a count outlives its container, and items
 * are linked to containers by id.
 */
#include "persistence/RenewableItemStorage.h"

#include <limits>

#include "persistence/DataFolder.h"
#include "world/Container.h"
#include "world/ItemBase.h"

namespace ringland {
namespace {

constexpr std::string_view file = "/RenewableContainer.dat";

const AtAppStart resetCounts([] { RenewableItemStorage::data = nullptr; });

RenewableContainerData* entryOf(const std::string& containerID) {
  if (!RenewableItemStorage::data) return nullptr;
  const auto& entries = RenewableItemStorage::data->containerList;
  const auto found = std::ranges::find(entries, containerID, &RenewableContainerData::containerID);
  return found == entries.end() ? nullptr : found->get();
}

// Adds in 64 bits so that the clamp sees the true sum: 2147483647 + 1 stays at 2147483647. An
// unknown id gives 0 and gets no entry; a change of 0 just reads the count.
int changeCount(const std::string& containerID, int64_t change) {
  using Limits = std::numeric_limits<int>;
  RenewableContainerData* entry = entryOf(containerID);
  if (!entry) return 0;
  entry->listLength = static_cast<int>(std::clamp<int64_t>(entry->listLength + change, Limits::min(), Limits::max()));
  return entry->listLength;
}

}  // namespace

RINGLAND_COMPONENT(RenewableItemStorage);

void RenewableItemStorage::onCreate() {
  if (!instance || instance->destroyed()) instance = this;
  containers.clear();
  LoadData();
}

void RenewableItemStorage::LoadData() {
  data = DataFolder::load<RenewableContainerListData>(file);
  if (!data) CreateData();
}

void RenewableItemStorage::CreateData() {
  data = std::make_shared<RenewableContainerListData>();
  SaveData();
}

void RenewableItemStorage::SaveData() {
  if (data) DataFolder::save(file, *data);
}

void RenewableItemStorage::RegisterContainer(const std::string& containerID, Container* container) {
  std::erase_if(containers, [](const Container* known) { return !known; });
  if (container && std::ranges::count(containers, container, &Ref<Container>::get) == 0) {
    containers.emplace_back(container);
  }
  // An id already loaded from the file keeps its count; only a new one starts at 0.
  if (data && !entryOf(containerID)) {
    data->containerList.push_back(std::make_shared<RenewableContainerData>(RenewableContainerData{containerID}));
  }
}

int RenewableItemStorage::AddItem(const std::string& containerID) { return changeCount(containerID, 1); }
int RenewableItemStorage::RemoveItem(const std::string& containerID) { return changeCount(containerID, -1); }
int RenewableItemStorage::GetStatus(const std::string& containerID) { return changeCount(containerID, 0); }

// The first live container with the id wins; when there is none, the item is left as it was.
void RenewableItemStorage::GetParentContainer(const std::string& containerID, ItemBase* itemBase) {
  for (Container* container : containers) {
    if (container && !container->object()->destroyed() && container->containerID == containerID) {
      return itemBase->SetRenewableContainer(container, containerID);
    }
  }
}

}  // namespace ringland
