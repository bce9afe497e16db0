#pragma once

#include <memory>
#include <string>
#include <vector>

// What is saved. The world's records mirror the scene: countries hold containers, containers hold items, items hold
// containers. A record is listed in one place only; its country, container or item points at it and keeps it current.
// The names, types and order of the members are the file format (see RecordSchema.cpp).

namespace ringland {

template <class Record>
using RecordList = std::vector<std::shared_ptr<Record>>;

struct ContainerData;

struct ItemData {
  RecordList<ContainerData> container;
  std::string name;                  ///< Of the item and of its template.
  std::string renewableContainerID;  ///< The dispenser it was taken from, if any.
  std::string state;                 ///< The name of its ItemBase::State.
  float xPos = 0;                    ///< Where it rests, local to its container.
  float yPos = 0;
  float zPos = 0;
  int sortingOrder = 0;
  std::string frontWheelSprite = "undefined";
  std::string rearWheelSprite = "undefined";
};

struct ContainerData {
  RecordList<ItemData> items;
  std::string name;
  std::string id;  ///< Empty until the container is first restored.
  std::string renewableItemName;
  float xPos = 0;  ///< Its local position, by which the record finds its container again.
  float yPos = 0;
  float zPos = 0;
  std::string state;  ///< "open" or "closed".
};

struct CountryData {
  std::string countryName;
  bool isMainCountry = false;
  bool initialized = false;  ///< The country has been built at least once.
  std::string leftNeighbour;
  std::string rightNeighbour;
  std::string bundle;
  float cameraXPos = 0;  ///< 0 until a position has been stored.
  float cameraYPos = 0;
  float cameraZPos = 0;
  RecordList<ContainerData> container;  ///< In the order of the country's containerList.
};

struct WorldData {
  RecordList<CountryData> countries;
  int availableCountries = 0;
};

struct VersionData {
  int versionNumber = 0;
};

struct RenewableContainerData {
  std::string containerID;
  int listLength = 0;  ///< How many of its items are out in the world.
};

struct RenewableContainerListData {
  RecordList<RenewableContainerData> containerList;
};

struct PostBoxData {
  std::string senderID;  ///< Empty in a new file, "#" after a delivery.
  std::vector<std::string> boxContent;
};

struct RatingData {
  bool rated = false;
  int sessionCount = 0;
};

}  // namespace ringland
