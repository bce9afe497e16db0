#pragma once

#include "persistence/Records.h"
#include "platform/scene/Component.h"

namespace ringland {

/// The one mail bag that all post boxes share. Every change is written at once.
class PostOffice : public Component {
 public:
  static inline Ref<PostOffice> instance;
  static inline std::shared_ptr<PostBoxData> data = std::make_shared<PostBoxData>();  ///< Never null.
  /// Far more than a child posts before another box opens, and still quick to deliver and to save with the world. A
  /// file that holds more was damaged or planted, and what is beyond this is dropped as it is read.
  static constexpr size_t mostMail = 10'000;

  void onCreate() override;

  static void LoadData();
  static void CreateData();
  static void SaveData();

  static void AddItem(const std::string& containerID, const std::string& itemBaseName);
  static void ChangeSenderID(const std::string& containerID);
  static void DischargePostbox();
};

}  // namespace ringland
