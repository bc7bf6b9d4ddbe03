// The game's sound: the bank of 85 effects and two music tracks, loaded at
// start-up, and the play operations the rest of the game calls by sound id.
#ifndef AUDIO_AUDIO_SYSTEM_H
#define AUDIO_AUDIO_SYSTEM_H

#include <string>
#include <vector>

#include "audio/AudioDevice.h"
#include "audio/SoundIds.h"

// What the audio reads from the rest of the game each time it needs it: the
// battle camera, the last frame's duration and the current level.
struct AudioGameView {
  float zoom = 1.0f;
  float centreX = 0.0f, centreY = 0.0f;
  float frameTime = 1.0f / 60.0f;
  bool levelCurrent = false;
  float kidBaseX = 0.0f;
  int grannyBaseHp = 20;
};

// Where a new AudioSystem reads that view from. The sound sits below the
// game and names none of it: the battle sets this as the program starts
// (battle/AudioGameLink.cpp, which reads gCamera, gClock and gLevel);
// until then it gives AudioGameView's defaults.
typedef AudioGameView (*AudioGameReader)();
extern AudioGameReader gAudioGameReader;

class AudioSystem {
 public:
  AudioDevice* system = nullptr;
  AudioGroup* effectsGroup = nullptr;
  AudioGroup* musicGroup = nullptr;
  AudioReverbProperties* reverb = nullptr;
  AudioSound* sounds[SOUND_COUNT] = {};
  AudioSound* music[MUSIC_COUNT] = {};
  AudioChannel musicChannels[MUSIC_COUNT];
  int musicFade[MUSIC_COUNT] = {FADE_NONE, FADE_NONE};
  AudioChannel uiChannel;
  AudioChannel positionalChannel;
  AudioChannel rumbleChannel;
  AudioChannel cheerChannel;
  AudioChannel echoChannel;
  bool effectsMuted = false;
  bool musicMuted = false;
  float effectsVolume = 1.0f;
  float musicVolume = 1.0f;
  float laughTimer = 0.0f;
  float laughCooldown = 5.0f;
  // The sound's own random generator (the game's kind, on a state of its
  // own): it picks a pair's take, the pitches and the cheer. Whether and
  // what a sound plays must never move the game's generator, or a replay
  // would differ between a machine with sound and one without.
  uint32_t randomState = 1;

  // Folder the sound files are read from, ending in '/'.
  std::string resourceRoot = "Resources/";
  // When set, LoadBank only checks the music tracks' files and leaves each
  // to be opened by the Update after it is first started: the game's start
  // does not wait for them.
  bool musicOpensLater = false;
  // Output opened by Init: the default device unless a test asks for a
  // loopback one.
  AudioOutputOptions output;
  // Source of camera, clock and level values (tests plug in their own).
  AudioGameReader readGame = gAudioGameReader;

  // The effects LoadBank decodes whole (every one but the streamed tower
  // loop), under root.
  static std::vector<std::string> DecodedEffectFiles(const std::string& root);
  // Starts decoding those effects on a worker thread, ahead of LoadBank,
  // which then takes them; the outcome of every load stays the same.
  static void DecodeEffectsAhead(const std::string& root = "Resources/");

  // Opens the output Init will take (see AudioDevice::InitAhead), the
  // default device or, when silent, none: for start-up, before the window.
  static void OpenOutputAhead(bool silent);
  void Init();
  void LoadBank();
  void Update();
  void Release();

  void PlayEffect(int id);
  void PlayEffectAt(int id, float x, float y);
  // Laugh 12..16 and rumble 17..19: the grannies' base picks both with the
  // game's generator, whether or not a sound plays.
  void PlayBaseHitLaugh(int id);
  void PlayBaseHitRumble(int id);
  void PlayWaveCheer();

  void StartMusic(int track);
  void FadeOutMusic(int track);
  void DuckMusic();
  void RestoreMusic();
  void ToggleMusicMute();
  void ToggleEffectsMute();
  // Pauses every sound that is playing while the window is minimised
  // (away) and resumes just those when it is back.
  void PauseWhileAway(bool away);
  bool pausedAway = false;
  static constexpr int kAwayChannels = 7;
  bool heldWhileAway[kAwayChannels] = {};

  // Returns when `result` is AUDIO_OK; otherwise prints "Audio error: (code)
  // text" and ends the process with status -1.
  static void CheckFmodResult(AudioResult result);
  void RandomizePitch(AudioChannel channel, float range);
  // Seeds randomState as SeedRandom seeds the game's generator.
  void SeedSoundRandom(uint32_t value);

 private:
  void CheckSoundId(int id) const;
  void CheckTrack(int track) const;
  uint32_t DrawSoundRandom();
  static float CheerPan(const AudioGameView& view);
};

extern AudioSystem* gAudio;

#endif
