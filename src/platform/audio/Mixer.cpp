/*
 * Sounds clips through OpenAL, on the default device or on a loopback device that mixes only when
 * asked. `open` makes the context current, which the other calls rely on. A voice is an OpenAL
 * source: `acquire` prepares it, `sound` adjusts and starts it, and `release` deletes it. Sample
 * buffers are loaded at a clip's first use and shared by its voices until the mixer goes.
 */
#include "platform/audio/Mixer.h"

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

ALuint loadBuffer(const Clip& clip) {
  std::vector<std::int16_t> samples(clip.samples);
  const auto bytes = static_cast<ALsizei>(samples.size() * sizeof samples[0]);
  std::ifstream file(clip.file, std::ios::binary);
  // The samples start as zeros, so whatever a short file fails to fill is silence, and the clip
  // still gets a buffer.
  if (!file.seekg(clip_format::headerBytes).read(reinterpret_cast<char*>(samples.data()), bytes)) {
    Log::warn("{} is damaged", clip.file.string());
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), bytes, clip_format::sampleRate);
  return buffer;
}

}  // namespace

struct Mixer::Device {
  ALCdevice* handle;
  ALCcontext* context;
  // Keyed by address, so a clip must stay where it is while the mixer lives.
  std::unordered_map<const Clip*, ALuint> buffers;
};

std::unique_ptr<Mixer> Mixer::open(bool loopback) {
  constexpr ALCint forSpeakers[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, ALC_HRTF_SOFT, ALC_FALSE, 0};
  // Pairs of name and value, ended by 0. Mono floats are what `render` expects: one vector element
  // for each sample.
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
    alcCloseDevice(handle);
    return nullptr;
  }
  alcMakeContextCurrent(context);
  return std::unique_ptr<Mixer>(new Mixer(std::make_unique<Device>(Device{handle, context})));
}

Mixer::Mixer(std::unique_ptr<Device> opened) : device(std::move(opened)) {}

Mixer::~Mixer() {
  // Buffers need the current context, and OpenAL refuses to delete one that a source still uses,
  // so voices must be released earlier. The device comes last because it cannot close while it has
  // a context.
  for (const auto& [clip, buffer] : device->buffers) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(device->context);
  alcCloseDevice(device->handle);
}

Mixer::Voice Mixer::acquire(const Clip& clip, float fromSecond) {
  ALuint& buffer = device->buffers[&clip];
  // A clip's first lookup inserts 0, which OpenAL never hands out as a new buffer's name.
  if (!buffer) buffer = loadBuffer(clip);
  Voice voice = 0;
  alGenSources(1, &voice);
  if (!voice) return voice;
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(voice, AL_SEC_OFFSET, fromSecond);
  return voice;
}

void Mixer::sound(Voice voice, float volume, float pitch, bool loop) {
  alSourcef(voice, AL_GAIN, volume);
  alSourcef(voice, AL_PITCH, pitch);
  alSourcei(voice, AL_LOOPING, loop);
  ALint state = 0;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  // Only a source that has never played is in this state. One that has run to its end is stopped
  // instead, and is not started over.
  if (state == AL_INITIAL) alSourcePlay(voice);
}

void Mixer::release(Voice voice) {
  // Stopping first lets the voice fade out instead of clicking.
  alSourceStop(voice);
  alDeleteSources(1, &voice);
}

void Mixer::setPaused(bool paused) { (paused ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(device->handle); }

std::vector<float> Mixer::render(int samples) {
  std::vector<float> mix(samples);
  alcRenderSamplesSOFT(device->handle, mix.data(), samples);
  return mix;
}

}  // namespace ringland
