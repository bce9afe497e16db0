#include "shell/UI.h"

#include "platform/App.h"

namespace ringland {

const AtAppStart resetUI([] {
  UI::state = UI::State::LoadStartpage;
  UI::pressUIElement = UI::isLocked = UI::newSession = false;
  UI::selectedCountry = "Hallig";
});

}  // namespace ringland
