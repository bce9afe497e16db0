#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class BackButton;
class MoreAppsButton;
class RecButton;
class RecPanel;
class ResetButton;

/// Moves the app from screen to screen. Its object outlives every scene, with the buttons that float above them.
class UI : public Component {
 public:
  enum class State { LoadStartpage, Startpage, LoadOverview, Overview, LoadWorld, World };

  static inline Ref<UI> instance;
  static inline State state = State::LoadStartpage;
  static inline bool pressUIElement = false;  ///< A button is held, so the world ignores new touches.
  static inline bool isLocked = false;        ///< The menus ignore input.
  static inline bool newSession = false;      ///< A session has begun that the rating prompt has not yet counted.
  static inline std::string selectedCountry = "Hallig";

  Ref<Object> elements;   ///< Hidden while the web page is open,
  Ref<Object> startpage;  ///< as is this, the start page's picture.
  Ref<BackButton> backButton;
  Ref<ResetButton> resetButton;
  Ref<MoreAppsButton> moreAppsButton;
  Ref<RecPanel> recPanel;
  Ref<RecButton> recButton;
  Ref<Object> funderLogo;
  std::string host;  ///< Scheme and host of the page with our other apps.

  void describe(Fields& fields) override;
  void onCreate() override;
  void onFirstFrame() override;

  /// The entry action still sees the old state.
  static void SetState(State newState);
  static void StepBack();
  static void UnloadUnusedAssets();

  // For when the iris has opened on a new scene.
  static void OnFinishIntro() { SetState(State::Startpage); }
  static void OnStartpageComplete();
  static void OnOverviewComplete();
  static void OnWorldComplete();

  static void LockUI(bool locked) { isLocked = locked; }
  static void LockScene(bool lockScene) { pressUIElement = lockScene; }
  static void SetNewSession(bool enable) { newSession = enable; }
  static void SetSelectedCountry(std::string_view countryName) { selectedCountry = countryName; }

  // The page with our other apps.
  static void openMoreApps();
  static void loadMoreApps();
  static void onMoreAppsComplete();
  static void showWebView();
  static void resetStartpage();

 private:
  void Enter(State newState);
  void ShowButtons(bool back, bool reset);
  void HideExtras();
  void ShowStartpage(bool visible);
};

}  // namespace ringland
