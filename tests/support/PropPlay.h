#pragma once

#include <gmock/gmock.h>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "play/Invariants.h"
#include "play/Play.h"
#include "world/Container.h"
#include "world/ItemActions.h"

namespace ringland {

/// The shipped world, scrolled to one of its props. Playing with it must leave nothing missing or broken.
class PropPlay : public Play {
 public:
  PropPlay(const char* country, std::string_view prop) : Play(country) {
    look(prop);
    wait(1s);
    sounds();
    missing();
  }
  ~PropPlay() {
    wait(2s);
    EXPECT_THAT(missing(), testing::IsEmpty());
    EXPECT_THAT(brokenInvariants(), testing::IsEmpty());
  }

  static bool heard(std::string_view clip) { return std::ranges::count(sounds(), clip) > 0; }
  static bool sounding(std::string_view source) { return get<AudioSource>(source)->isPlaying(); }

  /// A place on the free strip at the bottom of the view, so far beside its middle.
  static Point roadside(float x) { return Point::world(Camera::main()->position().x + x, 1); }
  /// Stands a new item there.
  ItemBase* bring(std::string_view itemName, float x = 0) {
    const Vec3 place{Camera::main()->position().x + x, 0.5F, 0};
    ItemBase* brought = makeItemAt(floorAt(place), itemName, place);
    step(2);
    return brought;
  }
  /// Scrolls far enough for the country to be cleared, and back.
  void leaveAndReturnTo(std::string_view prop) {
    const float here = Camera::main()->position().x;
    look(here + (here > 0 ? -300.F : 300.F));
    wait(2s);
    look(here);
    look(prop);
    wait(1s);
  }
};

}  // namespace ringland
