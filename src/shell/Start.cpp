/*
 * Offers two ways into the game: through the intro scene, or straight into the world with a chosen
 * country.
 */
#include "shell/Start.h"

#include "persistence/WorldDataService.h"
#include "platform/Engine.h"
#include "shell/UI.h"

namespace ringland {

void startAtIntro() { Scene::load("Intro"); }

void startInWorld(std::string_view country) {
  // The shell comes first, because SetState works through UI::instance.
  instantiate(Resources::load("UI/Shell"));
  WorldDataService::CheckLastVersion();
  UI::SetSelectedCountry(country);
  UI::SetState(UI::State::World);
  Scene::load("World");
}

}  // namespace ringland
