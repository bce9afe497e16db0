/*
 * Plays the intro's sounds, some after fixed delays and some on events from the animation, and
 * then loads the start page. Intro sets all its timers on the first frame, while MoppoAppSpecific
 * listens to the rig.
 */
#include "shell/Intro.h"

#include "platform/Engine.h"
#include "platform/render/Rig.h"
#include "shell/SceneLoader.h"
#include "shell/UI.h"
#include "sound/SoundFX.h"

namespace ringland {
namespace {

void playIntroSound(std::string_view soundName) { SoundFX::playSound(soundName, "SFXIntro"); }

}  // namespace

RINGLAND_COMPONENT(Intro);

void Intro::describe(Fields& fields) { fields("skeletonAnimation", skeletonAnimation); }

void Intro::onFirstFrame() {
  // The wait is the animation's own length, so a longer animation delays the start page, but not
  // the sounds timed below.
  after(skeletonAnimation->duration("moppo_in"), this, LoadStartPage);
  playIntroSound("atmo");
  after(0.8s, this, playSwoosh);
  after(1.8s, this, playMoppo);
  after(3.3s, this, playSwoosh);
}

void Intro::LoadStartPage() { SceneLoader::loadScene({}, {}, UI::OnFinishIntro, "Startpage", false); }

void Intro::playSwoosh() { playIntroSound("swoosh"); }

void Intro::playMoppo() { playIntroSound("moppo"); }

RINGLAND_COMPONENT(MoppoAppSpecific);

void MoppoAppSpecific::describe(Fields& fields) { fields("skeletonAnimation", skeletonAnimation); }

void MoppoAppSpecific::onFirstFrame() {
  // The rig keeps this handler and may outlive the component, hence the Ref that is tested before
  // use.
  skeletonAnimation->onEvent.emplace_back([self = Ref(this)](std::string_view event) {
    if (self) self->HandleEvent(event);
  });
}

void MoppoAppSpecific::HandleEvent(std::string_view event) {
  if (event == "snd_hit") playIntroSound("hit");
  // The count rises only on this event, and only its first occurrence is heard.
  if (event == "snd_cap" && swooshCount++ == 0) playIntroSound("hitSmall");
  if (event == "snd_helicopter") playIntroSound("vehicle");
  if (event == "snd_horn") playIntroSound("horn");
}

}  // namespace ringland
