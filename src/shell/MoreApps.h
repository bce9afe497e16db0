#pragma once

#include "platform/render/Canvas.h"
#include "platform/system/WebView.h"

namespace ringland {

class Reachability;

/// Slides onto the start page while the device is online, and opens the page with our other apps.
class MoreAppsButton : public PointerHandler {
 public:
  static inline Ref<MoreAppsButton> instance;

  Ref<Object> rectTrans;  ///< What slides.

  void describe(Fields& fields) override;
  void onCreate() override;
  void onPointerDown() override { openURL(); }

  void show();
  void hide() { move(outXPos, yPos); }
  /// Slides home, but jumps to anywhere else.
  void move(float x, float y);
  void openURL();

 private:
  float xPos = 0, yPos = 0, outXPos = 0;
};

class WebViewManager {
 public:
  static inline Ref<WebView> webView;

  static void loadPage();
  static void showWebView();
  static void closePage();

  static void OnLoadComplete(bool success, const std::string& errorMessage);
  static void OnReceivedMessage(const std::string& path);
  static WebView::Insets InsetsForScreenOreitation() { return {}; }
};

/// Whether the device is online, as far as the `Reachability` beside it has found.
class NetworkStatus : public Component {
 public:
  enum class NetState { offline, online };

  static inline Ref<NetworkStatus> instance;

  Ref<Reachability> reachabilityChecker;
  NetState netState = NetState::offline;

  void onCreate() override;

  static bool isOnline() { return instance && instance->netState == NetState::online; }
  bool isNetVerified() const;
  void forceReverification();
};

}  // namespace ringland
