/*
 * Plays mono clips through OpenAL, to the speakers or, with a loopback device, into memory. `open`
 * makes the device and a context, `acquire` prepares a source on a clip's buffer, and `sound`
 * adjusts it and starts it. A buffer is loaded when its clip is first acquired, then shared by
 * later voices of that clip. The `al` calls name no device: they act on the current context, which
 * `open` sets.
 */
#include "platform/audio/SoundDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <fstream>
#include <unordered_map>

#include "platform/audio/Clip.h"
#include "platform/audio/ClipFormat.h"
#include "platform/system/Log.h"
#include "platform/system/QuietErrors.h"

namespace ringland {
namespace {

ALCdevice* openDeviceQuietly() {
  const QuietErrors quiet;
  return alcOpenDevice(nullptr);
}

// The samples start as zeros, so a file that is absent or too short only logs a warning, and what
// could not be read is silence. A buffer is made in either case, which keeps `acquire` from
// loading the clip again.
ALuint loadBuffer(const Clip& clip) {
  std::vector<std::int16_t> samples(clip.samples);
  const auto bytes = static_cast<ALsizei>(samples.size() * sizeof samples[0]);
  std::ifstream file(clip.file, std::ios::binary);
  if (!file.seekg(clip_format::headerBytes).read(reinterpret_cast<char*>(samples.data()), bytes)) {
    Log::warn("{} is damaged", clip.file.string());
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), bytes, clip_format::sampleRate);
  return buffer;
}

}  // namespace

struct SoundDevice::State {
  ALCdevice* handle;
  ALCcontext* context;
  std::unordered_map<const Clip*, ALuint> buffers;
};

std::unique_ptr<SoundDevice> SoundDevice::open(bool loopback) {
  constexpr ALCint forSpeakers[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0};
  // A loopback device has no hardware to take a format from, so the context must be given one.
  // Mono floats match what `render` allocates: one float per sample.
  constexpr ALCint forLoopback[] = {ALC_FORMAT_CHANNELS_SOFT,
                                    ALC_MONO_SOFT,
                                    ALC_FORMAT_TYPE_SOFT,
                                    ALC_FLOAT_SOFT,
                                    ALC_FREQUENCY,
                                    clip_format::sampleRate,
                                    0};
  ALCdevice* handle = loopback ? alcLoopbackOpenDeviceSOFT(nullptr) : openDeviceQuietly();
  if (!handle) return nullptr;
  ALCcontext* context = alcCreateContext(handle, loopback ? forLoopback : forSpeakers);
  if (!context) {
    // Nothing owns the device yet, so it has to be closed by hand here.
    alcCloseDevice(handle);
    return nullptr;
  }
  alcMakeContextCurrent(context);
  return std::unique_ptr<SoundDevice>(new SoundDevice(std::make_unique<State>(State{handle, context})));
}

SoundDevice::SoundDevice(std::unique_ptr<State> opened) : state_(std::move(opened)) {}

SoundDevice::~SoundDevice() {
  for (const auto& [clip, buffer] : state_->buffers) alDeleteBuffers(1, &buffer);
  // A context must stop being current before it is destroyed, and it goes before its device. The
  // buffers come first because deleting them needs a current context.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(state_->context);
  alcCloseDevice(state_->handle);
}

SoundDevice::Voice SoundDevice::acquire(const Clip& clip, float fromSecond) {
  // The key is the clip's address, not its content. A new entry starts as 0, which OpenAL never
  // uses as a buffer's name, so 0 means not loaded yet.
  ALuint& buffer = state_->buffers[&clip];
  if (!buffer) buffer = loadBuffer(clip);
  Voice voice = 0;
  alGenSources(1, &voice);
  if (!voice) return voice;
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice, AL_SEC_OFFSET, fromSecond);
  return voice;
}

void SoundDevice::sound(Voice voice, float volume, float pitch, bool loop) {
  alSourcef(voice, AL_GAIN, volume);
  alSourcef(voice, AL_PITCH, pitch);
  alSourcei(voice, AL_LOOPING, loop);
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  // A source is in the initial state only until it is first played. Later calls therefore change
  // volume and pitch without restarting it, and a clip that has run out stays stopped.
  if (state == AL_INITIAL) alSourcePlay(voice);
}

void SoundDevice::release(Voice voice) {
  // Stopping first lets the voice fade out instead of clicking.
  alSourceStop(voice);
  alDeleteSources(1, &voice);
}

void SoundDevice::setPaused(bool paused) { (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(state_->handle); }

std::vector<float> SoundDevice::render(int samples) {
  std::vector<float> mix(samples);
  alcRenderSamplesSOFT(state_->handle, mix.data(), samples);
  return mix;
}

}  // namespace ringland
