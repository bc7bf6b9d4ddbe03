// The sound layer under AudioSystem: OpenAL Soft (with EFX for the low-pass
// filter and the reverb) and libvorbisfile behind a small handle-based
// interface of systems, channel groups, sounds and channels. Every call
// returns an AudioResult; AudioSystem::CheckFmodResult turns failures into
// the game's fatal report.
#ifndef AUDIO_AUDIO_DEVICE_H
#define AUDIO_AUDIO_DEVICE_H

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

enum AudioResult {
  AUDIO_OK = 0,
  AUDIO_ERR_OUTPUT = 1,          // no output (not even a silent one) could be opened
  AUDIO_ERR_FILE_NOT_FOUND = 2,  // the sound file does not exist or cannot be opened
  AUDIO_ERR_FILE_BAD = 3,        // the file is not a readable Ogg Vorbis file
  AUDIO_ERR_FORMAT = 4,          // more than two channels
  AUDIO_ERR_INVALID_PARAM = 5,
  AUDIO_ERR_INVALID_HANDLE = 6,  // channel stopped, stolen or never played
  AUDIO_ERR_OPENAL = 7,          // OpenAL reported an error
  AUDIO_ERR_UNINITIALIZED = 8,
  AUDIO_ERR_UNSUPPORTED = 9,     // a needed OpenAL extension is missing
};

// Text for a result; for the last failure it also names what failed (the
// file, the id, OpenAL's message).
const char* AudioResultText(AudioResult result);
// Records what failed for AudioResultText and returns `result`.
AudioResult AudioFail(AudioResult result, const std::string& detail);

// Version of this layer, in the 0xMMmmpp hex-digit form of the old library.
constexpr unsigned AUDIO_LAYER_VERSION = 0x00020000u;

// Sound modes (the same numbers the game's sound table uses).
enum AudioMode { AUDIO_MODE_DEFAULT = 0, AUDIO_MODE_LOOP = 2 };

enum AudioOutput {
  AUDIO_OUTPUT_DEFAULT,   // the system's default device, or a named one
  AUDIO_OUTPUT_LOOPBACK,  // rendered on demand by RenderLoopback (tests)
  AUDIO_OUTPUT_SILENT,    // a loopback device the layer renders and discards in
                          // real time, so streams and positions advance as usual
};

struct AudioOutputOptions {
  AudioOutput kind = AUDIO_OUTPUT_DEFAULT;
  const char* deviceName = nullptr;  // AUDIO_OUTPUT_DEFAULT only; null = default
  int rate = 44100;                  // loopback and silent outputs
};

// The twelve reverb values in the old library's order.
struct AudioReverbProperties {
  float decayTime;          // ms
  float earlyDelay;         // ms
  float lateDelay;          // ms
  float hfReference;        // Hz
  float hfDecayRatio;       // %
  float diffusion;          // %
  float density;            // %
  float lowShelfFrequency;  // Hz
  float lowShelfGain;       // dB
  float highCut;            // Hz
  float earlyLateMix;       // %
  float wetLevel;           // dB
};

// EAX reverb parameters of OpenAL's EFX, as mapped from AudioReverbProperties.
struct AudioEfxReverb {
  float density, diffusion, gain, gainHF, gainLF, decayTime, decayHFRatio, decayLFRatio;
  float reflectionsGain, reflectionsDelay, lateReverbGain, lateReverbDelay;
  float hfReference, lfReference;
  bool decayHFLimit;
};
AudioEfxReverb AudioMapReverb(const AudioReverbProperties& props);

class AudioDevice;
class AudioSound;

class AudioGroup {
 public:
  AudioResult SetVolume(float volume);
  AudioResult GetVolume(float* volume) const;
  AudioResult SetMute(bool mute);
  AudioResult GetMute(bool* mute) const;
  AudioResult Release();

 private:
  friend class AudioDevice;
  explicit AudioGroup(AudioDevice* device) : device_(device) {}
  AudioDevice* device_;
  float volume_ = 1.0f;
  bool muted_ = false;
};

// A handle to one playing (or paused) sound. A handle goes stale when its
// sound ends or its channel is taken for another sound; calls on a stale or
// empty handle return AUDIO_ERR_INVALID_HANDLE.
class AudioChannel {
 public:
  AudioChannel() = default;
  AudioResult SetPaused(bool paused);
  AudioResult GetPaused(bool* paused) const;
  AudioResult SetVolume(float volume);  // the channel's own volume
  AudioResult GetVolume(float* volume) const;
  AudioResult SetPan(float pan);  // -1 left .. 1 right, constant power
  AudioResult GetPan(float* pan) const;
  AudioResult SetPitch(float pitch);
  AudioResult GetPitch(float* pitch) const;
  AudioResult SetLowPassGain(float gain);  // 1 = no filtering
  AudioResult GetLowPassGain(float* gain) const;
  AudioResult SetReverbProperties(int instance, float wet);  // send level to reverb 0
  AudioResult GetReverbProperties(int instance, float* wet) const;
  AudioResult SetLoopPoints(unsigned startPcm, unsigned endPcm);  // end inclusive
  AudioResult GetPosition(unsigned* ms) const;
  AudioResult SetPosition(unsigned ms);
  AudioResult IsPlaying(bool* playing) const;  // paused counts as playing
  AudioResult GetCurrentSound(AudioSound** sound) const;
  AudioResult Stop();

  bool operator==(const AudioChannel& o) const {
    return device_ == o.device_ && index_ == o.index_ && generation_ == o.generation_;
  }
  bool operator!=(const AudioChannel& o) const { return !(*this == o); }

 private:
  friend class AudioDevice;
  AudioDevice* device_ = nullptr;
  int index_ = -1;
  uint32_t generation_ = 0;
};

// A sound is pending while its file is still decoding (or, in the browser,
// still downloading): it can be played at once, and the play starts when
// the sound is ready (an effect asked for too long before is skipped
// instead); a stream waits for its file however long it takes.
class AudioSound {
 public:
  AudioResult Release();
  bool Pending() const { return !pending_.empty(); }
  AudioResult GetLength(unsigned* pcmFrames) const;
  int Channels() const { return channels_; }
  int Rate() const { return rate_; }
  bool IsStream() const { return stream_ != nullptr; }
  struct Stream;  // decoder and buffers of a streamed sound

 private:
  friend class AudioDevice;
  friend class AudioChannel;
  AudioSound() = default;
  ~AudioSound();
  AudioDevice* device_ = nullptr;
  int mode_ = AUDIO_MODE_DEFAULT;
  int channels_ = 0;
  int rate_ = 0;
  long frames_ = 0;
  unsigned buffer_ = 0;      // whole sample
  unsigned monoBuffer_ = 0;  // mono mix of a stereo sample, used once it is panned
  Stream* stream_ = nullptr;
  std::string pending_;  // the file, while the sound waits for it
  bool openLater_ = false;  // pending until a channel plays it
};

class AudioDevice {
 public:
  static AudioResult Create(AudioDevice** device);

  AudioResult GetVersion(unsigned* version) const;
  // Opens the output with `maxChannels` channels. With AUDIO_OUTPUT_DEFAULT,
  // when no device opens, prints one line and carries on with a silent output.
  // Takes the output InitAhead made when it was asked with the same values.
  AudioResult Init(int maxChannels, const AudioOutputOptions& options);
  // For start-up: opens the output now (printing its notice, if any, now)
  // and builds its context and channels, which takes a while, on a worker
  // thread while the caller opens the window (in a browser, at once). The next Init takes them,
  // waiting for the worker if need be, with the outcome Init would have
  // had. Nothing else of the audio layer may be used until that Init.
  static void InitAhead(int maxChannels, const AudioOutputOptions& options);
  AudioResult CreateGroup(AudioGroup** group);
  AudioResult CreateSound(const char* path, int mode, AudioSound** sound);   // decoded whole
  // Decoded as it plays. With openLater the file is only checked for now
  // (a missing one is reported at once) and opened by the first Update
  // after a channel asks to play it (unpaused); the stream is pending till
  // then, as one whose file is still to come.
  AudioResult CreateStream(const char* path, int mode, AudioSound** sound, bool openLater = false);
  AudioResult PlaySound(AudioSound* sound, AudioGroup* group, bool paused, AudioChannel* channel);
  AudioResult SetReverbProperties(int instance, const AudioReverbProperties* props);
  // Pumps the streams and readies the pending sounds whose data has come;
  // a pending file that turns out missing or broken is reported here. The
  // second call lets the worker begin the files queued ahead
  // (DecodeVorbisFilesAhead). A silent output mixes the time since the last
  // call, in whole periods of a sound card's size.
  AudioResult Update();
  AudioResult Release();  // frees the device; sounds and groups must be released first

  // Loopback outputs: mixes `frames` stereo float frames into `out`.
  AudioResult RenderLoopback(float* out, int frames);

  AudioOutput Output() const { return output_; }
  int Rate() const { return rate_; }
  int ChannelsPlaying() const;  // channels holding a sound, paused ones included
  int SoundsPending() const;

  // An effect that waited longer than this for its sound is not played.
  static constexpr double kLateEffectSeconds = 0.25;
  // Tells which files are still to come (downloaded after start-up); they
  // are neither opened nor reported missing until then. Default: none.
  static void SetFileArriving(bool (*arriving)(const char* path));
  // The clock a silent output keeps its time by: the steady clock, unless a
  // test steps one of its own (null puts the steady clock back).
  static void SetSilentClock(std::chrono::steady_clock::time_point (*now)());

 private:
  friend class AudioChannel;
  friend class AudioGroup;
  friend class AudioSound;
  struct Voice;
  struct Impl;
  struct Ahead;
  static Ahead* sAhead;
  // Ends the worker of InitAhead and hands its output over.
  static Ahead* TakeAhead();
  AudioDevice();
  // The two halves of Init: the device (a silent one when none opens; the
  // caller prints the notice), then the context and its channels.
  void OpenOutput(const AudioOutputOptions& options, AudioOutput* kind);
  static void PrintNoDeviceNotice();
  AudioResult BuildOutput(int maxChannels, AudioOutput kind, int rate);
  ~AudioDevice();
  Voice* Lookup(const AudioChannel& channel) const;
  void ApplyGain(Voice& v);
  void ApplyPan(Voice& v);
  void ApplyFilters(Voice& v);
  void ApplyGroup(AudioGroup* group);
  bool VoiceFinished(Voice& v);
  void FreeVoice(Voice& v);
  AudioResult PumpStream(Voice& v);
  AudioResult ReadyPending(AudioSound* s);
  AudioResult FillSample(AudioSound* s, const std::vector<int16_t>& pcm, int channels, int rate);
  AudioResult OpenStream(AudioSound* s, const char* path);
  AudioResult StartWaiting(Voice& v);
  AudioResult RestartStreamAt(Voice& v, long frame);
  AudioResult CheckAl(const char* what);
  void CatchUpSilent();

  Impl* impl_;
  AudioOutput output_ = AUDIO_OUTPUT_DEFAULT;
  int rate_ = 0;
  int updates_ = 0;
};

#endif
