#pragma once

#include "persistence/Records.h"
#include "platform/scene/Component.h"

namespace ringland {

class ButtonCallback;

class PopupRating : public Component {
 public:
  Ref<ButtonCallback> button, buttonExit;
  std::string storeIdentifier;  ///< While it is empty there is nowhere to rate, and nobody is asked.

  void describe(Fields& fields) override;

  void Open();
  void Rate();
  void Exit() { Hide(); }
  void Hide() { object()->setActive(false); }
};

/// Asks for a rating once: in the third session that is played online.
class AppRatingManager : public Component {
 public:
  static constexpr std::string_view file = "/RatingData.dat";
  static inline Ref<AppRatingManager> instance;
  static inline std::shared_ptr<RatingData> data;

  Ref<PopupRating> popupRating;

  void describe(Fields& fields) override;
  void onCreate() override;

  static void CheckSessionSoon();
  static void CheckSession();
  static void RequestReview() { instance->popupRating->Open(); }
  static void LoadData();
  static void CreateData();
  static void SaveData();
};

}  // namespace ringland
