#pragma once

#include "platform/scene/Component.h"

namespace ringland {

class Rig;

/// Times the intro's sounds, and goes on to the start page when the mascot has done its turn.
class Intro : public Component {
 public:
  Ref<Rig> skeletonAnimation;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  static void LoadStartPage();
  static void playSwoosh();
  static void playMoppo();
};

/// Turns the events of the mascot's animation into sounds.
class MoppoAppSpecific : public Component {
 public:
  Ref<Rig> skeletonAnimation;

  void describe(Fields& fields) override;
  void onFirstFrame() override;

  void HandleEvent(std::string_view event);

 private:
  int swooshCount = 0;
};

}  // namespace ringland
