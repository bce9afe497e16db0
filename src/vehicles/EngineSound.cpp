/*
 * Runs the sounds of a vehicle as a state machine over several audio sources, each wrapped in a
 * clip that fades it and glides its pitch. Requests come in through setState, which calls the
 * handler while the old state is still in place and stores the new one afterwards; the handlers
 * rely on that order. Clips also report back: a drive loop that has faded in sets the drive state
 * and starts climbing in pitch, and one that has run down asks for the idle state.
 */
#include "vehicles/EngineSound.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Body.h"
#include "vehicles/Aircraft.h"

namespace ringland {

RINGLAND_COMPONENT(VehicleSoundEngine);

void VehicleSoundEngine::describe(Fields& fields) {
  fields("start", start)("idle", idle)("accelerate", accelerate)("drive", drive);
  fields("landing", landing)("misfire", misfire)("deccelerate", deccelerate);
  fields("enableDeccelerate", enableDeccelerate)("fadeOutIdleAfterStart", fadeOutIdleAfterStart);
  fields("maxPitch", maxPitch)("startDelay", startDelay)("accelerateDelay", accelerateDelay);
}

void VehicleSoundEngine::onCreate() {
  // An optional source that is not set yields a null clip, so the users of such clips test them
  // first.
  const auto wrap = [this](AudioSource* source, SoundClip::State role) -> SoundClip* {
    if (!source) return nullptr;
    auto* clip = source->object()->add<SoundClip>();
    clip->init(this, source, maxPitch);
    clip->state = role;
    return clip;
  };
  startClip = wrap(start, SoundClip::State::start);
  idleClip = wrap(idle, SoundClip::State::idle);
  accelerateClip = wrap(accelerate, SoundClip::State::accelerate);
  driveClip = wrap(drive, SoundClip::State::drive);
  landingClip = wrap(landing, SoundClip::State::landing);
  misfireClip = wrap(misfire, SoundClip::State::misfire);
  deccelerateClip = wrap(deccelerate, SoundClip::State::deccelerate);
}

void VehicleSoundEngine::setState(State newState) {
  switch (newState) {
    case State::silence:
      setSilenceState();
      break;
    case State::start:
      setStartState();
      break;
    case State::idle:
      // A dive is left through stopDive or another state, not by a plain request to idle.
      if (state == State::dive) return;
      setIdleState();
      break;
    case State::drive:
      if (state != State::drive) setDriveState();
      break;
    case State::deccelerate:
      setDeccelerateState();
      break;
    case State::dive:
      state = newState;
      return setDiveState();
    case State::stopDive:
      // Stored before the handler runs, because stopDiveState ends by setting idle, which is
      // refused during a dive. Returning here also keeps that idle state from being overwritten.
      state = newState;
      return stopDiveState();
    case State::landing:
      // A sound laid over the current state, which stays as it was.
      play(landing);
      if (deccelerateClip) deccelerateClip->fadeOut(0.25F);
      return;
    case State::misfire:
      return play(misfire);
    case State::breaking:
      return;
  }
  state = newState;
}

void VehicleSoundEngine::stopAllSounds() {
  // When driving off from idle with fadeOutIdleAfterStart set, the idle loop is spared here, so
  // that setDriveState can fade it out over two seconds.
  if (state != State::idle || !fadeOutIdleAfterStart) idleClip->stop();
  accelerateClip->fadeOut(0.15F);
  driveClip->fadeOut(0.15F);
}

void VehicleSoundEngine::setStartState() {
  stopAllSounds();
  // The start sound belongs to an engine that was silent. From another state the loops are
  // stopped, but no idle is scheduled.
  if (state != State::silence) return;
  play(start);
  invokeAfter(startDelay, [this] { startIdle(); });
}

void VehicleSoundEngine::setIdleState() {
  // Leaves a running loop alone, since playing it again would make it jump back to its beginning.
  if (idle->isPlaying()) return;
  stopAllSounds();
  idleClip->setToDefaultProps();
  idleClip->play();
}

void VehicleSoundEngine::restartIdle() {
  // May be called in every frame: fadeIn starts the source at once, so the next call finds it
  // playing.
  if (!idle->isPlaying()) idleClip->fadeIn(2);
}

void VehicleSoundEngine::setDriveState() {
  stopAllSounds();
  // Drops the idle that setStartState may have scheduled; it would otherwise cut in on the drive
  // sounds.
  cancelInvokes();
  idleClip->stopTween();
  if (fadeOutIdleAfterStart) idleClip->fadeOut(2);
  // stopAllSounds has just begun to fade these two clips. A full stop ends the fades and restores
  // volume and pitch, so the new sound is not dragged down to silence.
  accelerateClip->stop();
  driveClip->stop();
  accelerateClip->play();
  if (deccelerateClip) deccelerateClip->fadeOut(0.23F);
  // Bound to the source, so that whatever silences it calls this off.
  after(accelerateDelay, accelerate, [this] { crossFadeToDriveSound(); });
}

void VehicleSoundEngine::crossFadeToDriveSound() {
  accelerateClip->fadeOut(0.5F);
  driveClip->fadeIn(0.5F);
}

void VehicleSoundEngine::setDeccelerateState() {
  constexpr float glidingHeight = 10;

  // Ends the climb through the gears, which would work against the falling pitch set by
  // updateSettings.
  driveClip->stopTween();
  accelerateClip->fadeOut(1);
  idleClip->play();
  const AirVehicle* aircraft = vehicleBase ? vehicleBase->airVehicle.get() : nullptr;
  // An aircraft at a height of 10 or less gets no gliding sound; a vehicle that is no aircraft
  // gets it whenever it has the clip.
  if (!deccelerateClip || (aircraft && aircraft->grounddistance <= glidingHeight)) return;
  deccelerateClip->stop();
  deccelerateClip->play();
}

void VehicleSoundEngine::setSilenceState() {
  stopAllSounds();
  idleClip->stopTween();
}

void VehicleSoundEngine::setDiveState() {
  stopAllSounds();
  for (SoundClip* clip : {idleClip, accelerateClip, driveClip}) clip->setToDefaultProps();
}

void VehicleSoundEngine::stopDiveState() {
  setSilenceState();
  setState(State::idle);
}

void VehicleSoundEngine::updateSettings() {
  if (state == State::deccelerate) driveClip->pitchDownToIdle();
}

void SoundClip::init(VehicleSoundEngine* se, AudioSource* audio, float pitchMax) {
  sound = audio;
  soundEngine = se;
  maxPitch = pitchMax;
  // The values found here are what setToDefaultProps later restores, so init has to come before
  // any fade.
  currentVolume = defaultVolume = audio->volume;
  defaultPitch = audio->pitch;
}

void SoundClip::play() { sound->play(); }

void SoundClip::stop() {
  sound->stop();
  stopTween();
  setToDefaultProps();
}

void SoundClip::stopTween() { cancelTweens(this); }

void SoundClip::setToDefaultProps() {
  sound->volume = defaultVolume;
  sound->pitch = defaultPitch;
}

// Also remembers the level, from which playAccelerate starts its own fade.
void SoundClip::fadeToValue(float val) { currentVolume = sound->volume = val; }

void SoundClip::pitchToValue(float val) { sound->pitch = val; }

Tween SoundClip::fade(float from, float to, float time) {
  sound->volume = from;
  return tween(this).value(from, to, Seconds(time), [this](float val) { fadeToValue(val); });
}

Tween SoundClip::glide(float to, Seconds time) {
  return tween(this).value(sound->pitch, to, time, [this](float val) { pitchToValue(val); });
}

void SoundClip::fadeIn(float speed) {
  // Despite its name, the argument is a duration. Once a drive clip is at full volume, it confirms
  // the drive state and begins to change gear.
  fade(0, defaultVolume, speed).then([this] {
    if (state != State::drive) return;
    soundEngine->state = VehicleSoundEngine::State::drive;
    accelerate();
  });
  play();
}

void SoundClip::fadeOut(float speed) {
  stopTween();
  // Ending in stop puts the default volume back, so the next play is not silent.
  if (sound->isPlaying()) fade(sound->volume, 0, speed).then([this] { stop(); });
}

void SoundClip::accelerate() {
  constexpr float dropAtGearChange = 0.35F;
  constexpr float riseInGear = 0.5F;

  // Each gear climbs 0.5 after a drop of 0.35, a net gain of 0.15. From a default of 1 with a
  // maximum of 2 the peaks are 1.5, 1.65, 1.8 and 1.95; the next would be 2.1, so the pitch is set
  // to 2 and the chain ends.
  if (sound->pitch > defaultPitch) sound->pitch -= dropAtGearChange;
  const float target = sound->pitch + riseInGear;
  if (target > maxPitch) return pitchToValue(maxPitch);
  glide(target, 2s).then([this] { accelerate(); });
}

void SoundClip::playAccelerate() {
  stopTween();
  play();
  fade(currentVolume, defaultVolume, 0.8F);
}

void SoundClip::pitchSound(float val) {
  stopTween();
  glide(val, 0.4s);
}

void SoundClip::fadeInToIdle() {
  if (!sound->isPlaying()) fade(0, defaultVolume / 1.5F, 0.2F);
  play();
}

void SoundClip::pitchDownToIdle() {
  constexpr float slow = 30;

  const auto quieten = [this](float by) { sound->volume = std::max(0.F, sound->volume - by); };
  // In this mode the pitch is left alone. While it is above 0.51 just the volume sinks; otherwise
  // the clip stops and idle takes over.
  if (!soundEngine->enableDeccelerate) {
    if (sound->pitch - 0.01F > 0.5F) return quieten(0.012F);
    stop();
    return soundEngine->startIdle();
  }
  if (sound->pitch - 0.02F > 0.4F) {
    sound->pitch -= 0.01F;
    quieten(0.01F);
  }
  // Below this speed the loop fades three times as fast, 0.03 a call instead of 0.01 while the
  // pitch is still falling, and the idle loop fades in underneath.
  if (glm::length(soundEngine->vehicleBase->body->velocity()) < slow) {
    quieten(0.02F);
    if (sound->pitch - 0.02F <= 0) stop();
    soundEngine->restartIdle();
  }
  const SoundClip& idle = *soundEngine->idleClip;
  const bool idling = idle.sound->isPlaying() && idle.sound->volume >= idle.defaultVolume;
  // The idle loop is already playing here, so startIdle changes just the state, and updateSettings
  // then stops calling this method.
  if (idling && !sound->isPlaying()) soundEngine->startIdle();
}

}  // namespace ringland
