#include "shell/Start.h"

#include "persistence/WorldDataService.h"
#include "platform/scene/Scene.h"
#include "shell/UI.h"

namespace ringland {

void startAtIntro() { startInWorld(UI::selectedCountry); }

void startInWorld(std::string_view country) {
  UI::selectedCountry = country;
  UI::state = UI::State::World;
  WorldDataService::CheckLastVersion();
  Scene::load("World");
}

}  // namespace ringland
