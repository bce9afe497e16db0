/*
 * Runs the app's screens as a state machine. SetState performs the entry action of a state; the
 * Load states start a scene transition, whose arrival callback then sets the state it leads to.
 * The shared flags for input, session and country are static, so they do not depend on any scene.
 * The web page with more apps stands outside the states: it uses a fake transition in which the
 * page and a slow progress bar race each other.
 */
#include "shell/UI.h"

#include "persistence/WorldDataService.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/system/System.h"
#include "platform/system/WebView.h"
#include "shell/ContentData.h"
#include "shell/LevelMenu.h"
#include "shell/MenuSounds.h"
#include "shell/MoreApps.h"
#include "shell/Rating.h"
#include "shell/Recording.h"
#include "shell/ResetButton.h"
#include "shell/SceneLoader.h"
#include "vehicles/VehicleController.h"
#include "world/World.h"

namespace ringland {
namespace {

const AtAppStart resetUI([] {
  UI::state = UI::State::LoadStartpage;
  UI::pressUIElement = UI::isLocked = UI::newSession = false;
  UI::selectedCountry = "Hallig";
});

void startMusic() {
  // Music that is already playing goes on unbroken between the start page and the overview.
  if (SoundFX::getPlayState(menuMusic, menuSounds)) return;
  // Entering the world fades the music to 0, so the volume has to be put back before it starts
  // again.
  SoundFX::setVolume(1, menuMusic, menuSounds);
  playMenuSound(menuMusic);
}

void goTo(std::string_view scene, SceneLoader::Callback arrived) {
  // The callback goes into the last slot, so a state is reached only once the iris is open.
  SceneLoader::loadScene({}, {}, std::move(arrived), scene, false);
}

}  // namespace

RINGLAND_COMPONENT(UI);

void UI::describe(Fields& fields) {
  fields("elements", elements)("startpage", startpage)("backButton", backButton)("resetButton", resetButton);
  fields("moreAppsButton", moreAppsButton)("recPanel", recPanel)("recButton", recButton)("funderLogo", funderLogo);
  fields("host", host);
}

void UI::onCreate() {
  App::targetFrameRate = Clock::stepsPerSecond;
  Scene::keep(this);
  if (!ContentData::isLoaded()) ContentData::loadData();
  // The first UI stays the instance; a later copy destroys itself before it gets as far as the
  // buttons.
  if (instance) return destroy(this);
  instance = this;
  ShowButtons(false, false);
  recButton->setVisibility(false);
  setActive(funderLogo, false);
}

void UI::onFirstFrame() {
  // Applies when the app is running in the overview scene from the start, where no transition
  // calls OnOverviewComplete.
  if (Scene::current() != "Overview") return;
  SetState(State::Overview);
  LevelMenu::FadeIn();
}

void UI::SetState(State newState) {
  instance->Enter(newState);
  state = newState;
  // Every change of state frees the menus, including a lock taken by the press that caused it.
  isLocked = false;
}

void UI::Enter(State newState) {
  // The back button belongs to the overview and the world, the reset button to the overview alone.
  // Loading states show neither.
  ShowButtons(newState == State::Overview || newState == State::World, newState == State::Overview);
  switch (newState) {
    case State::LoadStartpage:
      HideExtras();
      goTo("Startpage", OnStartpageComplete);
      break;
    case State::Startpage:
      WorldDataService::CheckLastVersion();
      moreAppsButton->show();
      recButton->setVisibility(false);
      setActive(funderLogo, true);
      startMusic();
      // Marks a session for the rating prompt, which is asked to check once the world is open.
      newSession = true;
      break;
    case State::LoadOverview:
      HideExtras();
      setActive(funderLogo, false);
      goTo("Overview", OnOverviewComplete);
      break;
    case State::Overview:
      HideExtras();
      startMusic();
      break;
    case State::LoadWorld:
      goTo("World", OnWorldComplete);
      fadeMenuMusic(0, 1s);
      break;
    case State::World:
      break;
  }
}

void UI::ShowButtons(bool back, bool reset) {
  if (backButton) back ? backButton->Show() : backButton->Hide();
  if (resetButton) reset ? resetButton->Show() : resetButton->Hide();
}

void UI::HideExtras() {
  if (moreAppsButton) moreAppsButton->hide();
  if (recButton) recButton->setVisibility(false);
}

void UI::StepBack() {
  if (state == State::Overview) return SetState(State::LoadStartpage);
  // In the start page and in the loading states there is nothing to go back to, so a second press
  // during a transition is ignored.
  if (state != State::World) return;
  // Materials and data are dealt with before SetState starts the transition that replaces the
  // world's scene.
  World::instance->ResetMaterials();
  WorldDataService::SaveFinalData();
  SetState(State::LoadOverview);
  VehicleController::toggleVisibility(false);
}

void UI::UnloadUnusedAssets() { System::releaseUnusedMemory(); }

void UI::OnStartpageComplete() {
  SetState(State::Startpage);
  UnloadUnusedAssets();
}

void UI::OnOverviewComplete() {
  SetState(State::Overview);
  UnloadUnusedAssets();
  LevelMenu::FadeIn();
}

void UI::OnWorldComplete() {
  SetState(State::World);
  UnloadUnusedAssets();
  AppRatingManager::CheckSessionSoon();
}

void UI::openMoreApps() {
  // Runs only if the bar fills, which takes 30 seconds, before the page is ready. It brings the
  // start page back while the iris is still closed.
  const auto giveUp = [] {
    WebViewManager::closePage();
    resetStartpage();
  };
  SceneLoader::loadScene(loadMoreApps, giveUp, {}, SceneLoader::webPage, true);
}

void UI::loadMoreApps() {
  instance->ShowStartpage(false);
  instance->moreAppsButton->hide();
  WebViewManager::loadPage();
}

void UI::onMoreAppsComplete() {
  const SceneLoader* loader = SceneLoader::instance;
  // The transition may be over already, and a page that arrives then is ignored.
  if (!loader || !loader->holder) return;
  // The page has won the race against the bar, which must not open the iris as well.
  cancelTweens(loader);
  cancelTweens(loader->holder);
  loader->holder->setActive(false);
  Pinhole::open(showWebView);
}

void UI::showWebView() {
  // The usual end of a transition was cancelled, so the loader has to be removed here.
  SceneLoader::remove();
  WebViewManager::showWebView();
}

void UI::resetStartpage() {
  instance->ShowStartpage(true);
  instance->moreAppsButton->show();
}

void UI::ShowStartpage(bool visible) {
  setActive(elements, visible);
  setActive(startpage, visible);
  ShowButtons(false, false);
}

}  // namespace ringland
