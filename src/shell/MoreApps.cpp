/*
 * Offers a web page with more apps on the start page, and keeps track of whether the device is
 * online. The button slides in only when NetworkStatus says so, and a press hides it and hands
 * over to UI. WebViewManager owns the single web view; a failed load or the page's "close" message
 * removes it and resets the start page.
 */
#include "shell/MoreApps.h"

#include "platform/Engine.h"
#include "platform/system/Log.h"
#include "platform/system/Reachability.h"
#include "shell/SceneLoader.h"
#include "shell/UI.h"

namespace ringland {

RINGLAND_COMPONENT(MoreAppsButton);

void MoreAppsButton::describe(Fields& fields) {
  PointerHandler::describe(fields);
  fields("rectTrans", rectTrans);
}

void MoreAppsButton::onCreate() {
  constexpr float parkingDistance = 500;

  instance = this;
  // The home position must be read before hide() moves the button away from it.
  xPos = rectTrans->localPosition().x;
  yPos = rectTrans->localPosition().y;
  outXPos = xPos + parkingDistance;
  hide();
}

void MoreAppsButton::show() {
  if (!NetworkStatus::isOnline()) return hide();
  cancelTweens(rectTrans);
  if (UI::state == UI::State::LoadStartpage || UI::state == UI::State::Startpage) move(xPos, yPos);
}

void MoreAppsButton::move(float x, float y) {
  cancelTweens(rectTrans);
  // The exact comparison works because show and hide pass the stored values unchanged.
  if (x != xPos) return rectTrans->setLocalPosition({x, y, 0});
  tween(rectTrans).moveLocalX(xPos, 0.3s).ease(Ease::outCubic);
}

void MoreAppsButton::openURL() {
  if (SceneLoader::instance || UI::state != UI::State::Startpage) return;
  hide();
  UI::openMoreApps();
}

void WebViewManager::loadPage() {
  Object* holder = findObject("WebView");
  // Any earlier view goes first, so repeated loads do not pile up.
  destroyComponent(webView);
  webView = (holder ? holder : createObject("WebView"))->add<WebView>();
  // The handlers are set before load starts, so that no result or message can arrive without one.
  webView->onLoadComplete = OnLoadComplete;
  webView->onMessage = OnReceivedMessage;
  webView->insets = InsetsForScreenOreitation();
  webView->load(UI::instance->host + "/MoreApps/index.html?id=" + Random::identifier());
}

void WebViewManager::showWebView() {
  if (webView) webView->show();
}

void WebViewManager::closePage() { destroy(webView); }

void WebViewManager::OnLoadComplete(bool success, const std::string& errorMessage) {
  if (success) return UI::onMoreAppsComplete();
  Log::warn("The page with more apps did not load: {}", errorMessage);
  closePage();
  UI::resetStartpage();
}

void WebViewManager::OnReceivedMessage(const std::string& path) {
  if (path != "close") return;
  closePage();
  UI::resetStartpage();
}

RINGLAND_COMPONENT(NetworkStatus);

void NetworkStatus::onCreate() {
  instance = this;
  reachabilityChecker = get<Reachability>();
  // netState changes only here and starts as offline. Any status other than verified counts as
  // offline too, including a pending check.
  reachabilityChecker->onChange = [this](Reachability::Status) {
    netState = isNetVerified() ? NetState::online : NetState::offline;
  };
}

bool NetworkStatus::isNetVerified() const { return reachabilityChecker->status() == Reachability::Status::verified; }

void NetworkStatus::forceReverification() { reachabilityChecker->setStatus(Reachability::Status::pendingVerification); }

}  // namespace ringland
