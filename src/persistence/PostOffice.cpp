/*
 * Keeps one mail bag in memory and in its file: creating the component loads it, and posting and
 * emptying both end in ChangeSenderID, which saves the whole bag.
 */
#include "persistence/PostOffice.h"

#include "persistence/DataFolder.h"

namespace ringland {
namespace {

constexpr std::string_view file = "/PostOfficeBox.dat";
constexpr std::string_view noSender = "#";

const AtAppStart resetMail([] { PostOffice::data = std::make_shared<PostBoxData>(); });

}  // namespace

RINGLAND_COMPONENT(PostOffice);

void PostOffice::onCreate() {
  // A living instance keeps its place; a destroyed one gives way.
  if (!instance || instance->destroyed()) instance = this;
  LoadData();
}

void PostOffice::LoadData() {
  data = DataFolder::load<PostBoxData>(file);
  // A damaged file is thus replaced at once by an empty bag.
  if (!data) return CreateData();
  if (data->boxContent.size() > mostMail) {
    data->boxContent.resize(mostMail);
    SaveData();
  }
}

void PostOffice::CreateData() {
  data = std::make_shared<PostBoxData>();
  SaveData();
}

void PostOffice::SaveData() { DataFolder::save(file, *data); }

void PostOffice::AddItem(const std::string& containerID, const std::string& itemBaseName) {
  data->boxContent.push_back(itemBaseName);
  // One write covers the new item and its sender.
  ChangeSenderID(containerID);
}

void PostOffice::ChangeSenderID(const std::string& containerID) {
  data->senderID = containerID;
  SaveData();
}

void PostOffice::DischargePostbox() {
  data->boxContent.clear();
  ChangeSenderID(std::string(noSender));
}

}  // namespace ringland
