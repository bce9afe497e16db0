/*
 * Counts sessions in a saved file and asks for a rating once there have been enough. Each new
 * session reaches CheckSession after a short delay, and the manager's object stays inactive until
 * the question is due.
 */
#include "shell/Rating.h"

#include <utility>

#include "persistence/DataFolder.h"
#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "platform/system/System.h"
#include "shell/Buttons.h"
#include "shell/MoreApps.h"
#include "shell/UI.h"

namespace ringland {

RINGLAND_COMPONENT(PopupRating);

void PopupRating::describe(Fields& fields) {
  fields("button", button)("buttonExit", buttonExit)("storeIdentifier", storeIdentifier);
}

void PopupRating::Open() {
  object()->setActive(true);
  button->Init([this] { Rate(); });
  buttonExit->Init([this] { Exit(); });
}

void PopupRating::Rate() {
  System::openLink("market://details?id=" + storeIdentifier);
  Hide();
}

RINGLAND_COMPONENT(AppRatingManager);

void AppRatingManager::describe(Fields& fields) { fields("popupRating", popupRating); }

void AppRatingManager::onCreate() {
  instance = this;
  WorldDataService::onNewSession = CheckSessionSoon;
  object()->setActive(false);
  LoadData();
}

void AppRatingManager::CheckSessionSoon() { after(0.2s, instance, CheckSession); }

void AppRatingManager::CheckSession() {
  constexpr int sessionsBeforeAsking = 2;

  // The exchange stands first, so the flag is cleared even when a later condition fails. A session
  // that is offline at this point is therefore never counted afterwards.
  const bool counts = std::exchange(UI::newSession, false) && NetworkStatus::isOnline() && data && !data->rated;
  if (!counts || instance->popupRating->storeIdentifier.empty()) return;
  // Compared before it is raised: the count starts at 1, so the third counted session finds 3 and
  // asks.
  if (data->sessionCount > sessionsBeforeAsking) {
    // Set when the question is asked, whatever the answer, so it is not asked again.
    data->rated = true;
    instance->object()->setActive(true);
    RequestReview();
  }
  // Stops at the largest int, since signed overflow is undefined.
  if (data->sessionCount < std::numeric_limits<int>::max()) ++data->sessionCount;
  SaveData();
}

void AppRatingManager::LoadData() {
  data = DataFolder::load<RatingData>(file);
  if (!data) CreateData();
}

void AppRatingManager::CreateData() {
  data = std::make_shared<RatingData>(RatingData{.rated = false, .sessionCount = 1});
  SaveData();
}

void AppRatingManager::SaveData() { DataFolder::save(file, *data); }

}  // namespace ringland
