#define AL_ALEXT_PROTOTYPES
#include "audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <unistd.h>

#include "audio/AudioStream.h"
#include "audio/VorbisFile.h"

// ---------------------------------------------------------------------------
// Results

namespace {

std::string sDetail;
AudioResult sDetailFor = AUDIO_OK;

AudioResult Fail(AudioResult r, const std::string& detail) { return AudioFail(r, detail); }

const char* BaseText(AudioResult r) {
  switch (r) {
    case AUDIO_OK: return "No errors.";
    case AUDIO_ERR_OUTPUT: return "Could not open any audio output.";
    case AUDIO_ERR_FILE_NOT_FOUND: return "File not found.";
    case AUDIO_ERR_FILE_BAD: return "Error reading file: not a readable Ogg Vorbis file.";
    case AUDIO_ERR_FORMAT: return "Unsupported audio format.";
    case AUDIO_ERR_INVALID_PARAM: return "An invalid parameter was passed to this function.";
    case AUDIO_ERR_INVALID_HANDLE: return "An invalid object handle was used.";
    case AUDIO_ERR_OPENAL: return "OpenAL reported an error.";
    case AUDIO_ERR_UNINITIALIZED: return "The audio system has not been initialised.";
    case AUDIO_ERR_UNSUPPORTED: return "A required OpenAL feature is missing.";
  }
  return "Unknown error.";
}

constexpr float kMaxGain = 64.0f;

// The silent output takes its sound a period at a time, as a sound card
// does: OpenAL Soft 1.19's reverb can overrun a buffer when it is handed
// uneven counts of frames (as a run without drawing, updating far faster
// than 60 times a second and unevenly, would hand them).
constexpr int kSilentPeriodFrames = 1024;

std::chrono::steady_clock::time_point SteadyNow() { return std::chrono::steady_clock::now(); }
std::chrono::steady_clock::time_point (*sSilentNow)() = SteadyNow;

bool NoFileArriving(const char*) { return false; }
bool (*sFileArriving)(const char*) = NoFileArriving;

#ifdef __EMSCRIPTEN__
// Without threads the pending sounds are decoded between frames, a few at a
// time, so no frame stalls on them all.
constexpr bool kDecodesInUpdate = true;
constexpr double kUpdateDecodeSeconds = 0.004;
#else
constexpr bool kDecodesInUpdate = false;
constexpr double kUpdateDecodeSeconds = 0.0;
#endif

// The browser's OpenAL (emcc's, on Web Audio) differs from OpenAL Soft in
// two ways the device minds: it has no effects extension, so there the
// sounds play without low-pass and reverb rather than not at all; and it
// never clamps a source's gain (and refuses a ceiling above 1).
#ifdef __EMSCRIPTEN__
constexpr bool kBrowserOpenAl = true;
#else
constexpr bool kBrowserOpenAl = false;
#endif

// Stereo sounds reach the speakers as they are (OpenAL Soft's direct
// channels); the browser's OpenAL has no such switch and refuses it.
void SetDirectChannels(ALuint source, bool on) {
  if (!kBrowserOpenAl) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, on ? AL_TRUE : AL_FALSE);
}

// Without a sound card the sound libraries print a screenful of complaints
// while the output is looked for, and our own single line says all the
// player needs. OpenAL Soft reads its log level once, at its first call: this
// runs before any, on the main thread, while no thread reads the environment.
// A level the player set stays.
void QuietOpenAlLog() { setenv("ALSOFT_LOGLEVEL", "0", 0); }

#ifndef __EMSCRIPTEN__
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's complaints go through the error handler it lets a program replace.
// The library stays loaded (OpenAL Soft loads it too), so the handler does.
void QuietAlsa() {
  static std::once_flag once;
  std::call_once(once, [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(IgnoreAlsaMessage);
  });
}
#else
void QuietAlsa() {}
#endif

ALCdevice* OpenDeviceQuietly(const char* name) {
  QuietAlsa();
  return alcOpenDevice(name);
}
// OpenAL Soft 1.19 pans a mono source on a stereo output as
// L = 0.5 (1 + k cos a - sin a), R = 0.5 (1 + k cos a + sin a), with a the
// source azimuth times 1.5 (hard left/right from 60 degrees).
constexpr double kPanFrontBias = 0.1914;
constexpr double kAzimuthScale = 1.5;

}  // namespace

AudioResult AudioFail(AudioResult result, const std::string& detail) {
  sDetail = detail;
  sDetailFor = result;
  return result;
}

const char* AudioResultText(AudioResult result) {
  static std::string text;
  text = BaseText(result);
  if (result == sDetailFor && !sDetail.empty()) text += " " + sDetail;
  return text.c_str();
}

AudioEfxReverb AudioMapReverb(const AudioReverbProperties& p) {
  AudioEfxReverb e{};
  const float mix = std::clamp(p.earlyLateMix / 100.0f, 0.0f, 1.0f);
  e.density = std::clamp(p.density / 100.0f, 0.0f, 1.0f);
  e.diffusion = std::clamp(p.diffusion / 100.0f, 0.0f, 1.0f);
  // The wet level is the level of early and late parts together.
  const float wet = std::pow(10.0f, p.wetLevel / 20.0f);
  const float parts = std::sqrt((1 - mix) * (1 - mix) + mix * mix);
  e.gain = std::clamp(wet / parts, 0.0f, 1.0f);
  // A high cut at or above 20 kHz cuts nothing; below, a first-order
  // low-pass read at the HF reference.
  e.gainHF = p.highCut >= 20000.0f
                 ? 1.0f
                 : std::clamp(1.0f / std::sqrt(1.0f + (p.hfReference / p.highCut) *
                                                          (p.hfReference / p.highCut)),
                              0.0f, 1.0f);
  e.gainLF = std::clamp(std::pow(10.0f, p.lowShelfGain / 20.0f), 0.0f, 1.0f);
  e.decayTime = std::clamp(p.decayTime / 1000.0f, 0.1f, 20.0f);
  e.decayHFRatio = std::clamp(p.hfDecayRatio / 100.0f, 0.1f, 2.0f);
  e.decayLFRatio = 1.0f;
  e.reflectionsGain = 1 - mix;
  e.reflectionsDelay = std::clamp(p.earlyDelay / 1000.0f, 0.0f, 0.3f);
  e.lateReverbGain = mix;
  e.lateReverbDelay = std::clamp(p.lateDelay / 1000.0f, 0.0f, 0.1f);
  e.hfReference = std::clamp(p.hfReference, 1000.0f, 20000.0f);
  e.lfReference = std::clamp(p.lowShelfFrequency, 20.0f, 1000.0f);
  e.decayHFLimit = false;
  return e;
}

// ---------------------------------------------------------------------------
// Device state

struct AudioDevice::Voice {
  ALuint source = 0;
  uint32_t generation = 1;
  AudioSound* sound = nullptr;  // null while the channel is free
  AudioGroup* group = nullptr;
  bool paused = false;
  bool usingMono = false;  // a stereo sample switched to its mono mix to be panned
  float volume = 1.0f, pan = 0.0f, pitch = 1.0f, lowPass = 1.0f, wet = 1.0f;
  float panGain = 1.0f;
  uint64_t serial = 0;  // start order, for taking the oldest channel
  bool waiting = false;  // its sound is pending: nothing is queued on the source yet
  std::chrono::steady_clock::time_point askedAt;
};

struct AudioDevice::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<Voice> voices;
  std::vector<AudioGroup*> groups;
  std::vector<AudioSound*> sounds;
  ALuint directFilter = 0, sendFilter = 0, effect = 0, slot = 0;
  uint64_t serial = 0;
  int nextVoice = 0;
  bool silent = false;
  bool efx = false;
  std::vector<float> silentScratch;
  std::chrono::steady_clock::time_point lastRender;
};

AudioDevice::AudioDevice() : impl_(new Impl) {}
AudioDevice::~AudioDevice() { delete impl_; }

AudioResult AudioDevice::Create(AudioDevice** device) {
  if (!device) return Fail(AUDIO_ERR_INVALID_PARAM, "(null device pointer)");
  *device = new AudioDevice();
  return AUDIO_OK;
}

AudioResult AudioDevice::GetVersion(unsigned* version) const {
  if (!version) return Fail(AUDIO_ERR_INVALID_PARAM, "(null version pointer)");
  *version = AUDIO_LAYER_VERSION;
  return AUDIO_OK;
}

AudioResult AudioDevice::CheckAl(const char* what) {
  ALenum e = alGetError();
  if (e == AL_NO_ERROR) return AUDIO_OK;
  const char* text = alGetString(e);
  return Fail(AUDIO_ERR_OPENAL, std::string(what) + ": " + (text ? text : "?"));
}

namespace {

bool SameOptions(const AudioOutputOptions& a, const AudioOutputOptions& b) {
  const bool sameName = a.deviceName && b.deviceName ? std::string(a.deviceName) == b.deviceName
                                                     : a.deviceName == b.deviceName;
  return a.kind == b.kind && a.rate == b.rate && sameName;
}

}  // namespace

// An output opened ahead (InitAhead) for the next Init to take.
struct AudioDevice::Ahead {
  AudioDevice* device = nullptr;
  int maxChannels = 0;
  AudioOutputOptions options;
  std::string deviceName;  // options.deviceName points here
  std::thread worker;
  AudioResult result = AUDIO_OK;
  bool noDevice = false;  // its notice waits for Init, where the console expects it
};

AudioDevice::Ahead* AudioDevice::sAhead = nullptr;

AudioResult AudioDevice::Init(int maxChannels, const AudioOutputOptions& options) {
  if (impl_->device) return Fail(AUDIO_ERR_INVALID_PARAM, "(already initialised)");
  if (maxChannels < 1 || maxChannels > 4000)
    return Fail(AUDIO_ERR_INVALID_PARAM, "(channel count " + std::to_string(maxChannels) + ")");
  if (sAhead) {
    Ahead* ahead = TakeAhead();
    if (ahead->maxChannels == maxChannels && SameOptions(ahead->options, options)) {
      std::swap(impl_, ahead->device->impl_);
      output_ = ahead->device->output_;
      rate_ = ahead->device->rate_;
      // The silent output's time starts now, as it would have.
      impl_->lastRender = sSilentNow();
      const AudioResult r = ahead->result;
      if (ahead->noDevice) PrintNoDeviceNotice();
      delete ahead->device;
      delete ahead;
      return r;
    }
    ahead->device->Release();
    delete ahead;
  }
  QuietOpenAlLog();
  AudioOutput kind = options.kind;
  OpenOutput(options, &kind);
  if (kind != options.kind) PrintNoDeviceNotice();
  return BuildOutput(maxChannels, kind, options.rate > 0 ? options.rate : 44100);
}

void AudioDevice::InitAhead(int maxChannels, const AudioOutputOptions& options) {
  if (sAhead || maxChannels < 1 || maxChannels > 4000) return;
  static const bool closesAtExit = std::atexit([] {
    if (!sAhead) return;
    Ahead* ahead = TakeAhead();
    ahead->device->Release();
    delete ahead;
  }) == 0;
  (void)closesAtExit;
  Ahead* ahead = new Ahead();
  ahead->device = new AudioDevice();
  ahead->maxChannels = maxChannels;
  ahead->options = options;
  if (options.deviceName) {
    ahead->deviceName = options.deviceName;
    ahead->options.deviceName = ahead->deviceName.c_str();
  }
  QuietOpenAlLog();
  const int rate = options.rate > 0 ? options.rate : 44100;
  // Looking for the output (a sound server to connect to, the sound cards'
  // configuration to read) takes milliseconds the window can use.
  auto openAndBuild = [ahead, maxChannels, rate] {
    AudioOutput kind = ahead->options.kind;
    ahead->device->OpenOutput(ahead->options, &kind);
    ahead->noDevice = kind != ahead->options.kind;
    ahead->result = ahead->device->BuildOutput(maxChannels, kind, rate);
  };
#ifdef __EMSCRIPTEN__
  // A browser page built without shared memory has no threads: built here,
  // before the window, while the browser may still be starting its GPU
  // process for the page's first WebGL context.
  openAndBuild();
#else
  ahead->worker = std::thread(openAndBuild);
#endif
  sAhead = ahead;
}

AudioDevice::Ahead* AudioDevice::TakeAhead() {
  Ahead* ahead = sAhead;
  sAhead = nullptr;
  if (ahead->worker.joinable()) ahead->worker.join();
  return ahead;
}

void AudioDevice::OpenOutput(const AudioOutputOptions& options, AudioOutput* kind) {
  if (*kind != AUDIO_OUTPUT_DEFAULT) return;
  impl_->device = OpenDeviceQuietly(options.deviceName);
  if (!impl_->device) *kind = AUDIO_OUTPUT_SILENT;
}

void AudioDevice::PrintNoDeviceNotice() {
  std::printf("No sound device could be opened: playing on without sound.\n");
  std::fflush(stdout);
}

AudioResult AudioDevice::BuildOutput(int maxChannels, AudioOutput kind, int rate) {
  if (kind != AUDIO_OUTPUT_DEFAULT) {
    impl_->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!impl_->device) return Fail(AUDIO_ERR_OUTPUT, "(loopback device)");
    if (!alcIsRenderFormatSupportedSOFT(impl_->device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
      alcCloseDevice(impl_->device);
      impl_->device = nullptr;
      return Fail(AUDIO_ERR_OUTPUT, "(loopback format at " + std::to_string(rate) + " Hz)");
    }
  }
  impl_->efx = alcIsExtensionPresent(impl_->device, "ALC_EXT_EFX") == ALC_TRUE;
  if (!impl_->efx && !kBrowserOpenAl) {
    alcCloseDevice(impl_->device);
    impl_->device = nullptr;
    return Fail(AUDIO_ERR_UNSUPPORTED, "(ALC_EXT_EFX)");
  }

  std::vector<ALCint> attrs;
  if (kind != AUDIO_OUTPUT_DEFAULT) {
    attrs.insert(attrs.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT, ALC_FREQUENCY, rate, ALC_OUTPUT_LIMITER_SOFT,
                               ALC_FALSE});
  }
  // Our own pan law needs plain stereo panning, not HRTF.
  attrs.insert(attrs.end(), {ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, maxChannels,
                             ALC_STEREO_SOURCES, 4});
  if (impl_->efx) attrs.insert(attrs.end(), {ALC_MAX_AUXILIARY_SENDS, 1});
  attrs.push_back(0);
  impl_->context = alcCreateContext(impl_->device, attrs.data());
  if (!impl_->context || !alcMakeContextCurrent(impl_->context)) {
    if (impl_->context) alcDestroyContext(impl_->context);
    impl_->context = nullptr;
    alcCloseDevice(impl_->device);
    impl_->device = nullptr;
    return Fail(AUDIO_ERR_OUTPUT, "(context creation)");
  }
  output_ = kind;
  ALCint freq = rate;
  alcGetIntegerv(impl_->device, ALC_FREQUENCY, 1, &freq);
  rate_ = freq;

  alGetError();
  alDistanceModel(AL_NONE);
  if (impl_->efx) {
    alGenFilters(1, &impl_->directFilter);
    alFilteri(impl_->directFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alGenFilters(1, &impl_->sendFilter);
    alFilteri(impl_->sendFilter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alGenEffects(1, &impl_->effect);
    alEffecti(impl_->effect, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
    alGenAuxiliaryEffectSlots(1, &impl_->slot);
    if (AudioResult r = CheckAl("EFX set-up")) return r;
  }

  impl_->voices.resize(maxChannels);
  for (Voice& v : impl_->voices) {
    alGenSources(1, &v.source);
    if (AudioResult r = CheckAl("source creation")) return r;
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, 0.0f);
    if (!kBrowserOpenAl) alSourcef(v.source, AL_MAX_GAIN, kMaxGain);
    ApplyPan(v);
    ApplyFilters(v);
  }
  if (AudioResult r = CheckAl("source set-up")) return r;

  if (kind == AUDIO_OUTPUT_SILENT) {
    impl_->silent = true;
    impl_->silentScratch.resize((size_t)kSilentPeriodFrames * 2);
    impl_->lastRender = sSilentNow();
  }
  return AUDIO_OK;
}

AudioResult AudioDevice::Release() {
  if (impl_->context) {
    while (!impl_->sounds.empty()) impl_->sounds.back()->Release();
    while (!impl_->groups.empty()) impl_->groups.back()->Release();
    for (Voice& v : impl_->voices) {
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
      alDeleteSources(1, &v.source);
    }
    if (impl_->efx) {
      alDeleteAuxiliaryEffectSlots(1, &impl_->slot);
      alDeleteEffects(1, &impl_->effect);
      alDeleteFilters(1, &impl_->directFilter);
      alDeleteFilters(1, &impl_->sendFilter);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
  }
  if (impl_->device) alcCloseDevice(impl_->device);
  delete this;
  return AUDIO_OK;
}

AudioResult AudioDevice::RenderLoopback(float* out, int frames) {
  if (!impl_->device) return Fail(AUDIO_ERR_UNINITIALIZED, "(render)");
  if (output_ == AUDIO_OUTPUT_DEFAULT) return Fail(AUDIO_ERR_INVALID_PARAM, "(not a loopback output)");
  if (!out || frames < 0) return Fail(AUDIO_ERR_INVALID_PARAM, "(render buffer)");
  alcRenderSamplesSOFT(impl_->device, out, frames);
  return AUDIO_OK;
}

AudioResult AudioDevice::Update() {
  if (!impl_->context) return Fail(AUDIO_ERR_UNINITIALIZED, "(update)");
  // The first update comes with the first frame on screen; from the second
  // on, the sounds queued ahead decode in the background. Start-up, that
  // frame and the window's first events have the cores to themselves.
  if (++updates_ >= 2) DecodeVorbisFilesAheadResume();
  CatchUpSilent();
  const auto begun = std::chrono::steady_clock::now();
  // A copy: a failing sound is released by the caller's report, not here.
  const std::vector<AudioSound*> sounds = impl_->sounds;
  for (AudioSound* s : sounds) {
    if (!s->Pending()) continue;
    if (kDecodesInUpdate && std::chrono::duration<double>(std::chrono::steady_clock::now() - begun)
                                    .count() > kUpdateDecodeSeconds)
      break;
    if (AudioResult r = ReadyPending(s)) return r;
  }
  for (Voice& v : impl_->voices) {
    if (v.sound && v.sound->stream_ && !v.waiting) {
      if (AudioResult r = PumpStream(v)) return r;
    }
  }
  return CheckAl("update");
}

void AudioDevice::CatchUpSilent() {
  if (!impl_->silent) return;
  // Nobody hears this output: mix the time that passed and drop it, so
  // sounds end and streams move on as they would on a sound card. Also done
  // before a sound starts, so it starts within a period of the moment it was
  // asked for.
  const auto now = sSilentNow();
  const double seconds = std::chrono::duration<double>(now - impl_->lastRender).count();
  // In double first: a long pause times the rate overflows a 32-bit long
  // (the browser build's).
  const double due = seconds * rate_ / kSilentPeriodFrames;
  // At most a quarter of a second at once: after a long pause the output
  // goes on from now.
  const long most = std::max(1, rate_ / 4 / kSilentPeriodFrames);
  const long periods = due < (double)most ? (long)due : most;
  for (long i = 0; i < periods; ++i)
    alcRenderSamplesSOFT(impl_->device, impl_->silentScratch.data(), (ALCsizei)kSilentPeriodFrames);
  if (due >= (double)most) {
    impl_->lastRender = now;
  } else {
    // The part of a period left over counts toward the next one.
    const std::chrono::duration<double> rendered((double)(periods * kSilentPeriodFrames) / rate_);
    impl_->lastRender += std::chrono::duration_cast<std::chrono::steady_clock::duration>(rendered);
  }
}

int AudioDevice::ChannelsPlaying() const {
  int n = 0;
  for (Voice& v : impl_->voices)
    if (v.sound && !const_cast<AudioDevice*>(this)->VoiceFinished(v)) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// Groups

AudioResult AudioDevice::CreateGroup(AudioGroup** group) {
  if (!impl_->context) return Fail(AUDIO_ERR_UNINITIALIZED, "(create group)");
  if (!group) return Fail(AUDIO_ERR_INVALID_PARAM, "(null group pointer)");
  *group = new AudioGroup(this);
  impl_->groups.push_back(*group);
  return AUDIO_OK;
}

void AudioDevice::ApplyGroup(AudioGroup* group) {
  for (Voice& v : impl_->voices)
    if (v.sound && v.group == group) ApplyGain(v);
}

AudioResult AudioGroup::SetVolume(float volume) {
  volume_ = volume;
  device_->ApplyGroup(this);
  return device_->CheckAl("group volume");
}

AudioResult AudioGroup::GetVolume(float* volume) const {
  if (!volume) return Fail(AUDIO_ERR_INVALID_PARAM, "(null volume pointer)");
  *volume = volume_;
  return AUDIO_OK;
}

AudioResult AudioGroup::SetMute(bool mute) {
  muted_ = mute;
  device_->ApplyGroup(this);
  return device_->CheckAl("group mute");
}

AudioResult AudioGroup::GetMute(bool* mute) const {
  if (!mute) return Fail(AUDIO_ERR_INVALID_PARAM, "(null mute pointer)");
  *mute = muted_;
  return AUDIO_OK;
}

AudioResult AudioGroup::Release() {
  AudioDevice::Impl* impl = device_->impl_;
  for (AudioDevice::Voice& v : impl->voices)
    if (v.group == this) {
      v.group = nullptr;
      device_->ApplyGain(v);
    }
  impl->groups.erase(std::remove(impl->groups.begin(), impl->groups.end(), this),
                     impl->groups.end());
  delete this;
  return AUDIO_OK;
}

// ---------------------------------------------------------------------------
// Sounds

AudioResult AudioDevice::CreateSound(const char* path, int mode, AudioSound** sound) {
  if (!impl_->context) return Fail(AUDIO_ERR_UNINITIALIZED, "(create sound)");
  if (!path || !sound) return Fail(AUDIO_ERR_INVALID_PARAM, "(create sound)");
  const bool arriving = sFileArriving(path);
  // A missing file is reported now, even when its decoding would come later.
  if (!arriving && access(path, F_OK) != 0) return Fail(AUDIO_ERR_FILE_NOT_FOUND, path);
  if (arriving || VorbisFileQueuedAhead(path)) {
    if (arriving || kDecodesInUpdate || !VorbisFileDecodedAhead(path)) {
      AudioSound* s = new AudioSound();
      s->device_ = this;
      s->mode_ = mode;
      s->pending_ = path;
      impl_->sounds.push_back(s);
      *sound = s;
      return AUDIO_OK;
    }
  }
  std::vector<int16_t> pcm;
  int channels = 0, rate = 0;
  AudioResult r = DecodeVorbisFile(path, &pcm, &channels, &rate);
  if (r != AUDIO_OK) return Fail(r, path);
  AudioSound* s = new AudioSound();
  s->device_ = this;
  s->mode_ = mode;
  impl_->sounds.push_back(s);
  if (AudioResult e = FillSample(s, pcm, channels, rate)) {
    s->Release();
    return Fail(e, path);
  }
  *sound = s;
  return AUDIO_OK;
}

AudioResult AudioDevice::FillSample(AudioSound* s, const std::vector<int16_t>& pcm, int channels,
                                    int rate) {
  s->channels_ = channels;
  s->rate_ = rate;
  s->frames_ = (long)(pcm.size() / channels);
  alGetError();
  alGenBuffers(1, &s->buffer_);
  alBufferData(s->buffer_, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               (ALsizei)(pcm.size() * sizeof(int16_t)), rate);
  if (channels == 2) {
    std::vector<int16_t> mono((size_t)s->frames_);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = (int16_t)((pcm[2 * i] + pcm[2 * i + 1]) / 2);
    alGenBuffers(1, &s->monoBuffer_);
    alBufferData(s->monoBuffer_, AL_FORMAT_MONO16, mono.data(),
                 (ALsizei)(mono.size() * sizeof(int16_t)), rate);
  }
  return CheckAl("sound data");
}

AudioResult AudioDevice::CreateStream(const char* path, int mode, AudioSound** sound,
                                      bool openLater) {
  if (!impl_->context) return Fail(AUDIO_ERR_UNINITIALIZED, "(create stream)");
  if (!path || !sound) return Fail(AUDIO_ERR_INVALID_PARAM, "(create stream)");
  AudioSound* s = new AudioSound();
  s->device_ = this;
  s->mode_ = mode;
  s->stream_ = new AudioSound::Stream();
  AudioSound::Stream& st = *s->stream_;
  st.decoder.SetLooping((mode & AUDIO_MODE_LOOP) != 0);
  const bool arriving = sFileArriving(path);
  if (!arriving && openLater && access(path, F_OK) != 0) {
    delete s;
    return Fail(AUDIO_ERR_FILE_NOT_FOUND, path);
  }
  if (arriving || openLater) {
    s->pending_ = path;
    s->openLater_ = openLater;
  } else if (AudioResult r = OpenStream(s, path)) {
    delete s;
    return Fail(r, path);
  }
  alGetError();
  alGenBuffers(AudioSound::Stream::kBuffers, st.buffers);
  for (int i = 0; i < AudioSound::Stream::kBuffers; ++i) st.freeBuffers[i] = st.buffers[i];
  st.freeCount = AudioSound::Stream::kBuffers;
  impl_->sounds.push_back(s);
  if (AudioResult e = CheckAl(path)) {
    s->Release();
    return e;
  }
  *sound = s;
  return AUDIO_OK;
}

AudioResult AudioDevice::OpenStream(AudioSound* s, const char* path) {
  AudioSound::Stream& st = *s->stream_;
  AudioResult r = st.decoder.Open(path);
  if (r != AUDIO_OK) return r;
  s->channels_ = st.decoder.Channels();
  s->rate_ = st.decoder.Rate();
  s->frames_ = st.decoder.Frames();
  st.scratch.resize((size_t)AudioSound::Stream::kBufferFrames * s->channels_);
  if (st.waitingLoopStart >= 0) st.decoder.SetLoopPoints(st.waitingLoopStart, st.waitingLoopEnd);
  return AUDIO_OK;
}

int AudioDevice::SoundsPending() const {
  int n = 0;
  for (const AudioSound* s : impl_->sounds) n += s->Pending() ? 1 : 0;
  return n;
}

void AudioDevice::SetSilentClock(std::chrono::steady_clock::time_point (*now)()) {
  sSilentNow = now ? now : SteadyNow;
}

void AudioDevice::SetFileArriving(bool (*arriving)(const char* path)) {
  sFileArriving = arriving ? arriving : NoFileArriving;
}

// Gives a pending sound its data once its file has come and (on a desktop)
// its worker has decoded it, and starts the plays that waited for it.
AudioResult AudioDevice::ReadyPending(AudioSound* s) {
  const std::string path = s->pending_;
  if (sFileArriving(path.c_str())) return AUDIO_OK;
  if (s->openLater_) {
    const bool asked = std::any_of(impl_->voices.begin(), impl_->voices.end(),
                                   [s](const Voice& v) { return v.sound == s && !v.paused; });
    if (!asked) return AUDIO_OK;
  }
  if (s->stream_) {
    if (AudioResult r = OpenStream(s, path.c_str())) return Fail(r, path);
  } else {
    if (!kDecodesInUpdate && VorbisFileQueuedAhead(path.c_str()) &&
        !VorbisFileDecodedAhead(path.c_str()))
      return AUDIO_OK;
    std::vector<int16_t> pcm;
    int channels = 0, rate = 0;
    AudioResult r = DecodeVorbisFile(path.c_str(), &pcm, &channels, &rate);
    if (r != AUDIO_OK) return Fail(r, path);
    if (AudioResult e = FillSample(s, pcm, channels, rate)) return e;
  }
  s->pending_.clear();
  const auto now = std::chrono::steady_clock::now();
  for (Voice& v : impl_->voices) {
    if (v.sound != s || !v.waiting) continue;
    const double waited = std::chrono::duration<double>(now - v.askedAt).count();
    // An effect belongs to its moment: too late, it is dropped. Streams
    // (the music) and loops play whenever they come.
    const bool effect = !s->stream_ && !(s->mode_ & AUDIO_MODE_LOOP);
    if (effect && waited > kLateEffectSeconds) {
      FreeVoice(v);
      continue;
    }
    if (AudioResult r = StartWaiting(v)) return r;
  }
  return CheckAl("pending sound");
}

AudioResult AudioDevice::StartWaiting(Voice& v) {
  AudioSound* sound = v.sound;
  v.waiting = false;
  v.usingMono = false;
  if (sound->stream_) {
    SetDirectChannels(v.source, sound->channels_ == 2);
    if (AudioResult r = RestartStreamAt(v, 0)) return r;
  } else {
    alSourcei(v.source, AL_BUFFER, (ALint)sound->buffer_);
    alSourcei(v.source, AL_LOOPING, (sound->mode_ & AUDIO_MODE_LOOP) ? AL_TRUE : AL_FALSE);
    SetDirectChannels(v.source, sound->channels_ == 2);
  }
  ApplyPan(v);
  ApplyGain(v);
  if (!v.paused) alSourcePlay(v.source);
  return CheckAl("start");
}

AudioSound::~AudioSound() { delete stream_; }

AudioResult AudioSound::GetLength(unsigned* pcmFrames) const {
  if (!pcmFrames) return Fail(AUDIO_ERR_INVALID_PARAM, "(null length pointer)");
  *pcmFrames = (unsigned)frames_;
  return AUDIO_OK;
}

AudioResult AudioSound::Release() {
  AudioDevice::Impl* impl = device_->impl_;
  for (AudioDevice::Voice& v : impl->voices)
    if (v.sound == this) device_->FreeVoice(v);
  if (buffer_) alDeleteBuffers(1, &buffer_);
  if (monoBuffer_) alDeleteBuffers(1, &monoBuffer_);
  if (stream_) alDeleteBuffers(Stream::kBuffers, stream_->buffers);
  impl->sounds.erase(std::remove(impl->sounds.begin(), impl->sounds.end(), this),
                     impl->sounds.end());
  AudioResult r = device_->CheckAl("sound release");
  delete this;
  return r;
}

// ---------------------------------------------------------------------------
// Channels

bool AudioDevice::VoiceFinished(Voice& v) {
  if (!v.sound) return true;
  if (v.paused || v.waiting) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING || state == AL_PAUSED) return false;
  // A stream that ran dry before its end is restarted by Update.
  if (v.sound->stream_ && !v.sound->stream_->decoder.Ended()) return false;
  if (v.sound->stream_ && v.sound->stream_->queued > 0 && state != AL_STOPPED) return false;
  return true;
}

void AudioDevice::FreeVoice(Voice& v) {
  alSourceRewind(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  if (v.sound && v.sound->stream_) {
    AudioSound::Stream& st = *v.sound->stream_;
    for (int i = 0; i < AudioSound::Stream::kBuffers; ++i) st.freeBuffers[i] = st.buffers[i];
    st.freeCount = AudioSound::Stream::kBuffers;
    st.queued = 0;
    st.voice = -1;
  }
  v.sound = nullptr;
  v.group = nullptr;
  v.waiting = false;
  ++v.generation;
}

AudioDevice::Voice* AudioDevice::Lookup(const AudioChannel& channel) const {
  if (channel.device_ != this || channel.index_ < 0 ||
      channel.index_ >= (int)impl_->voices.size())
    return nullptr;
  Voice& v = impl_->voices[channel.index_];
  if (v.generation != channel.generation_ || !v.sound) return nullptr;
  AudioDevice* self = const_cast<AudioDevice*>(this);
  if (self->VoiceFinished(v)) {
    self->FreeVoice(v);
    return nullptr;
  }
  return &v;
}

AudioResult AudioDevice::PlaySound(AudioSound* sound, AudioGroup* group, bool paused,
                                   AudioChannel* channel) {
  if (!impl_->context) return Fail(AUDIO_ERR_UNINITIALIZED, "(play)");
  if (!sound || sound->device_ != this) return Fail(AUDIO_ERR_INVALID_PARAM, "(play: no sound)");
  CatchUpSilent();
  const int count = (int)impl_->voices.size();
  int chosen = -1;
  if (sound->stream_ && sound->stream_->voice >= 0) {
    // A stream has one decoder: playing it again takes over its channel.
    chosen = sound->stream_->voice;
  } else {
    for (int i = 0; i < count && chosen < 0; ++i) {
      int k = (impl_->nextVoice + i) % count;
      if (VoiceFinished(impl_->voices[k])) chosen = k;
    }
    if (chosen < 0) {
      // Every channel is busy: take the one started longest ago, never a
      // stream (the music keeps its channels for the whole run).
      uint64_t oldest = UINT64_MAX;
      for (int k = 0; k < count; ++k) {
        const Voice& v = impl_->voices[k];
        if (!v.sound->stream_ && v.serial < oldest) {
          oldest = v.serial;
          chosen = k;
        }
      }
    }
    if (chosen < 0) return Fail(AUDIO_ERR_INVALID_PARAM, "(play: every channel holds a stream)");
    impl_->nextVoice = (chosen + 1) % count;
  }

  Voice& v = impl_->voices[chosen];
  FreeVoice(v);
  v.sound = sound;
  v.group = group;
  v.paused = paused;
  v.usingMono = false;
  v.volume = 1.0f;
  v.pan = 0.0f;
  v.pitch = 1.0f;
  v.lowPass = 1.0f;
  v.wet = 1.0f;
  v.serial = ++impl_->serial;
  alGetError();
  alSourcef(v.source, AL_PITCH, 1.0f);
  if (sound->Pending()) {
    // Set up as usual; the source gets its data when the sound is ready.
    if (sound->stream_) sound->stream_->voice = chosen;
    v.waiting = true;
    v.askedAt = std::chrono::steady_clock::now();
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
  } else if (sound->stream_) {
    sound->stream_->voice = chosen;
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    SetDirectChannels(v.source, sound->channels_ == 2);
    if (AudioResult r = RestartStreamAt(v, 0)) return r;
  } else {
    alSourcei(v.source, AL_BUFFER, (ALint)sound->buffer_);
    alSourcei(v.source, AL_LOOPING, (sound->mode_ & AUDIO_MODE_LOOP) ? AL_TRUE : AL_FALSE);
    SetDirectChannels(v.source, sound->channels_ == 2);
  }
  ApplyPan(v);
  ApplyGain(v);
  ApplyFilters(v);
  if (!paused && !v.waiting) alSourcePlay(v.source);
  if (AudioResult r = CheckAl("play")) return r;
  if (channel) {
    channel->device_ = this;
    channel->index_ = chosen;
    channel->generation_ = v.generation;
  }
  return AUDIO_OK;
}

void AudioDevice::ApplyGain(Voice& v) {
  float g = std::fabs(v.volume) * v.panGain;
  if (v.group) g *= v.group->muted_ ? 0.0f : v.group->volume_;
  alSourcef(v.source, AL_GAIN, std::clamp(g, 0.0f, kMaxGain));
}

void AudioDevice::ApplyPan(Voice& v) {
  bool stereo = v.sound && v.sound->channels_ == 2 && !v.usingMono;
  if (stereo && v.pan != 0.0f && !v.sound->stream_ && v.sound->monoBuffer_) {
    // A stereo sample is panned through its mono mix; OpenAL only lets us
    // swap the buffer before the sound has started.
    ALint state = AL_PLAYING;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state == AL_INITIAL || state == AL_STOPPED) {
      alSourcei(v.source, AL_BUFFER, (ALint)v.sound->monoBuffer_);
      SetDirectChannels(v.source, false);
      v.usingMono = true;
      stereo = false;
    }
  }
  if (stereo) {
    v.panGain = 1.0f;
    return;
  }
  // Constant-power pan: L = cos f, R = sin f with f = (p + 1) pi / 4. Find
  // the azimuth whose OpenAL L/R balance matches, then make up the level.
  const double p = std::clamp((double)v.pan, -1.0, 1.0);
  const double f = (p + 1.0) * M_PI / 4.0;
  const double L = std::cos(f), R = std::sin(f);
  const double ratio = (R - L) / (R + L);
  const double b = kPanFrontBias * ratio;
  const double a = std::atan(b) + std::asin(std::clamp(ratio / std::sqrt(1.0 + b * b), -1.0, 1.0));
  const double azimuth = a / kAzimuthScale;
  v.panGain = (float)((L + R) / (1.0 + kPanFrontBias * std::cos(a)));
  alSource3f(v.source, AL_POSITION, (float)std::sin(azimuth), 0.0f, (float)-std::cos(azimuth));
}

void AudioDevice::ApplyFilters(Voice& v) {
  if (!impl_->efx) return;
  // Filters are copied when attached: set, then attach.
  alFilterf(impl_->directFilter, AL_LOWPASS_GAIN, 1.0f);
  alFilterf(impl_->directFilter, AL_LOWPASS_GAINHF, std::clamp(v.lowPass, 0.01f, 1.0f));
  alSourcei(v.source, AL_DIRECT_FILTER, (ALint)impl_->directFilter);
  alFilterf(impl_->sendFilter, AL_LOWPASS_GAIN, std::clamp(v.wet, 0.0f, 1.0f));
  alFilterf(impl_->sendFilter, AL_LOWPASS_GAINHF, 1.0f);
  alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, (ALint)impl_->slot, 0, (ALint)impl_->sendFilter);
}

AudioResult AudioDevice::RestartStreamAt(Voice& v, long frame) {
  AudioSound::Stream& st = *v.sound->stream_;
  // Rewound, not just stopped: a stopped source counts every queued buffer
  // as played, and the next pump would skip them.
  alSourceRewind(v.source);
  alSourcei(v.source, AL_BUFFER, 0);
  for (int i = 0; i < AudioSound::Stream::kBuffers; ++i) st.freeBuffers[i] = st.buffers[i];
  st.freeCount = AudioSound::Stream::kBuffers;
  st.queued = 0;
  if (!st.decoder.SeekTo(frame))
    return Fail(AUDIO_ERR_FILE_BAD, "(seek in " + st.decoder.Path() + ")");
  return PumpStream(v);
}

AudioResult AudioDevice::PumpStream(Voice& v) {
  AudioSound::Stream& st = *v.sound->stream_;
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0 && st.queued > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(v.source, 1, &b);
    st.freeBuffers[st.freeCount++] = b;
    for (int i = 1; i < st.queued; ++i) st.queue[i - 1] = st.queue[i];
    --st.queued;
  }
  const ALenum format = v.sound->channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  while (st.freeCount > 0) {
    long start = 0;
    long n = st.decoder.Next(st.scratch.data(), AudioSound::Stream::kBufferFrames, &start);
    if (n < 0) return Fail(AUDIO_ERR_FILE_BAD, "(decoding " + st.decoder.Path() + ")");
    if (n == 0) break;
    ALuint b = st.freeBuffers[--st.freeCount];
    alBufferData(b, format, st.scratch.data(), (ALsizei)(n * v.sound->channels_ * sizeof(int16_t)),
                 v.sound->rate_);
    alSourceQueueBuffers(v.source, 1, &b);
    st.queue[st.queued++] = {b, start, n};
  }
  if (!v.paused && st.queued > 0) {
    // The stream ran dry (a long frame): carry on from the new data.
    ALint state = AL_PLAYING;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED || state == AL_INITIAL) alSourcePlay(v.source);
  }
  return CheckAl("stream");
}

#define AUDIO_CHANNEL_LOOKUP(v)                                                       \
  if (!device_) return Fail(AUDIO_ERR_INVALID_HANDLE, "(empty channel handle)");     \
  AudioDevice::Voice* v = device_->Lookup(*this);                                    \
  if (!v) return Fail(AUDIO_ERR_INVALID_HANDLE, "(channel no longer playing)");      \
  alGetError()

AudioResult AudioChannel::SetPaused(bool paused) {
  if (device_) device_->CatchUpSilent();
  AUDIO_CHANNEL_LOOKUP(v);
  v->paused = paused;
  if (v->waiting) return AUDIO_OK;  // starts (or not) when its sound is ready
  ALint state = AL_INITIAL;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(v->source);
  if (!paused && state != AL_PLAYING) alSourcePlay(v->source);
  return device_->CheckAl("pause");
}

AudioResult AudioChannel::GetPaused(bool* paused) const {
  if (!paused) return Fail(AUDIO_ERR_INVALID_PARAM, "(null pointer)");
  AUDIO_CHANNEL_LOOKUP(v);
  *paused = v->paused;
  return AUDIO_OK;
}

AudioResult AudioChannel::SetVolume(float volume) {
  AUDIO_CHANNEL_LOOKUP(v);
  v->volume = volume;
  device_->ApplyGain(*v);
  return device_->CheckAl("volume");
}

AudioResult AudioChannel::GetVolume(float* volume) const {
  if (!volume) return Fail(AUDIO_ERR_INVALID_PARAM, "(null pointer)");
  AUDIO_CHANNEL_LOOKUP(v);
  *volume = v->volume;
  return AUDIO_OK;
}

AudioResult AudioChannel::SetPan(float pan) {
  AUDIO_CHANNEL_LOOKUP(v);
  v->pan = std::clamp(pan, -1.0f, 1.0f);
  device_->ApplyPan(*v);
  device_->ApplyGain(*v);
  return device_->CheckAl("pan");
}

AudioResult AudioChannel::GetPan(float* pan) const {
  if (!pan) return Fail(AUDIO_ERR_INVALID_PARAM, "(null pointer)");
  AUDIO_CHANNEL_LOOKUP(v);
  *pan = v->pan;
  return AUDIO_OK;
}

AudioResult AudioChannel::SetPitch(float pitch) {
  if (!(pitch >= 0.0f)) return Fail(AUDIO_ERR_INVALID_PARAM, "(pitch below 0)");
  AUDIO_CHANNEL_LOOKUP(v);
  v->pitch = pitch;
  alSourcef(v->source, AL_PITCH, pitch);
  return device_->CheckAl("pitch");
}

AudioResult AudioChannel::GetPitch(float* pitch) const {
  if (!pitch) return Fail(AUDIO_ERR_INVALID_PARAM, "(null pointer)");
  AUDIO_CHANNEL_LOOKUP(v);
  *pitch = v->pitch;
  return AUDIO_OK;
}

AudioResult AudioChannel::SetLowPassGain(float gain) {
  AUDIO_CHANNEL_LOOKUP(v);
  v->lowPass = gain;
  device_->ApplyFilters(*v);
  return device_->CheckAl("low-pass gain");
}

AudioResult AudioChannel::GetLowPassGain(float* gain) const {
  if (!gain) return Fail(AUDIO_ERR_INVALID_PARAM, "(null pointer)");
  AUDIO_CHANNEL_LOOKUP(v);
  *gain = v->lowPass;
  return AUDIO_OK;
}

AudioResult AudioChannel::SetReverbProperties(int instance, float wet) {
  if (instance != 0) return Fail(AUDIO_ERR_INVALID_PARAM, "(only reverb instance 0 exists)");
  AUDIO_CHANNEL_LOOKUP(v);
  v->wet = wet;
  device_->ApplyFilters(*v);
  return device_->CheckAl("reverb send");
}

AudioResult AudioChannel::GetReverbProperties(int instance, float* wet) const {
  if (instance != 0 || !wet) return Fail(AUDIO_ERR_INVALID_PARAM, "(reverb send)");
  AUDIO_CHANNEL_LOOKUP(v);
  *wet = v->wet;
  return AUDIO_OK;
}

AudioResult AudioChannel::SetLoopPoints(unsigned startPcm, unsigned endPcm) {
  AUDIO_CHANNEL_LOOKUP(v);
  if (!v->sound->stream_) return Fail(AUDIO_ERR_UNSUPPORTED, "(loop points on a sample)");
  if (endPcm <= startPcm) return Fail(AUDIO_ERR_INVALID_PARAM, "(loop end before start)");
  v->sound->stream_->waitingLoopStart = (long)startPcm;
  v->sound->stream_->waitingLoopEnd = (long)endPcm;
  if (!v->sound->Pending()) v->sound->stream_->decoder.SetLoopPoints((long)startPcm, (long)endPcm);
  return AUDIO_OK;
}

AudioResult AudioChannel::GetPosition(unsigned* ms) const {
  if (!ms) return Fail(AUDIO_ERR_INVALID_PARAM, "(null pointer)");
  AUDIO_CHANNEL_LOOKUP(v);
  if (v->waiting) {
    *ms = 0;  // not begun
    return AUDIO_OK;
  }
  ALint offset = 0;
  alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
  long frame = offset;
  if (AudioSound::Stream* st = v->sound->stream_) {
    frame = st->queued > 0 ? st->queue[0].start : 0;
    long left = offset;
    for (int i = 0; i < st->queued; ++i) {
      if (left < st->queue[i].frames) {
        frame = st->queue[i].start + left;
        break;
      }
      left -= st->queue[i].frames;
    }
  }
  *ms = (unsigned)((uint64_t)frame * 1000u / (uint64_t)v->sound->rate_);
  return device_->CheckAl("position");
}

AudioResult AudioChannel::SetPosition(unsigned ms) {
  AUDIO_CHANNEL_LOOKUP(v);
  if (v->waiting) return AUDIO_OK;  // it will start from its beginning
  // 64-bit: a late position times the rate passes a 32-bit long.
  const int64_t frame = (int64_t)((uint64_t)ms * (uint64_t)v->sound->rate_ / 1000u);
  if (frame >= v->sound->frames_ && v->sound->frames_ > 0)
    return Fail(AUDIO_ERR_INVALID_PARAM, "(position past the end)");
  if (v->sound->stream_) {
    if (AudioResult r = device_->RestartStreamAt(*v, frame)) return r;
    if (!v->paused) alSourcePlay(v->source);
  } else {
    alSourcei(v->source, AL_SAMPLE_OFFSET, (ALint)frame);
  }
  return device_->CheckAl("set position");
}

AudioResult AudioChannel::IsPlaying(bool* playing) const {
  if (playing) *playing = false;
  if (!playing) return Fail(AUDIO_ERR_INVALID_PARAM, "(null pointer)");
  AUDIO_CHANNEL_LOOKUP(v);
  (void)v;
  *playing = true;
  return AUDIO_OK;
}

AudioResult AudioChannel::GetCurrentSound(AudioSound** sound) const {
  if (!sound) return Fail(AUDIO_ERR_INVALID_PARAM, "(null pointer)");
  AUDIO_CHANNEL_LOOKUP(v);
  *sound = v->sound;
  return AUDIO_OK;
}

AudioResult AudioChannel::Stop() {
  AUDIO_CHANNEL_LOOKUP(v);
  device_->FreeVoice(*v);
  return device_->CheckAl("stop");
}

// ---------------------------------------------------------------------------
// Reverb

AudioResult AudioDevice::SetReverbProperties(int instance, const AudioReverbProperties* props) {
  if (!impl_->context) return Fail(AUDIO_ERR_UNINITIALIZED, "(reverb)");
  if (instance != 0 || !props) return Fail(AUDIO_ERR_INVALID_PARAM, "(reverb instance)");
  if (!impl_->efx) return AUDIO_OK;
  const AudioEfxReverb e = AudioMapReverb(*props);
  alGetError();
  ALuint fx = impl_->effect;
  alEffectf(fx, AL_EAXREVERB_DENSITY, e.density);
  alEffectf(fx, AL_EAXREVERB_DIFFUSION, e.diffusion);
  alEffectf(fx, AL_EAXREVERB_GAIN, e.gain);
  alEffectf(fx, AL_EAXREVERB_GAINHF, e.gainHF);
  alEffectf(fx, AL_EAXREVERB_GAINLF, e.gainLF);
  alEffectf(fx, AL_EAXREVERB_DECAY_TIME, e.decayTime);
  alEffectf(fx, AL_EAXREVERB_DECAY_HFRATIO, e.decayHFRatio);
  alEffectf(fx, AL_EAXREVERB_DECAY_LFRATIO, e.decayLFRatio);
  alEffectf(fx, AL_EAXREVERB_REFLECTIONS_GAIN, e.reflectionsGain);
  alEffectf(fx, AL_EAXREVERB_REFLECTIONS_DELAY, e.reflectionsDelay);
  alEffectf(fx, AL_EAXREVERB_LATE_REVERB_GAIN, e.lateReverbGain);
  alEffectf(fx, AL_EAXREVERB_LATE_REVERB_DELAY, e.lateReverbDelay);
  alEffectf(fx, AL_EAXREVERB_HFREFERENCE, e.hfReference);
  alEffectf(fx, AL_EAXREVERB_LFREFERENCE, e.lfReference);
  alEffecti(fx, AL_EAXREVERB_DECAY_HFLIMIT, e.decayHFLimit ? AL_TRUE : AL_FALSE);
  alAuxiliaryEffectSloti(impl_->slot, AL_EFFECTSLOT_EFFECT, (ALint)fx);
  return CheckAl("reverb");
}
