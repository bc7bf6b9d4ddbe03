/*
 * Drives the AudioDevice for the game. Init creates the device, checks its version, opens the
 * output, loads the bank of music streams and effect sounds, and sets reverb 0. Each device call
 * goes through CheckFmodResult, which ends the program on any failure. Music channels are made at
 * load time, paused; StartMusic and FadeOutMusic mark them, and Update steps the fades each frame.
 * Effects reuse a few channel handles that each new play replaces, reading the game through
 * readGame and drawing takes and pitches from a seeded random state.
 */
#include "audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "QNRandom.h"
#include "QNSystem.h"
#include "audio/VorbisFile.h"

AudioSystem* gAudio = nullptr;

namespace {

AudioGameView DefaultGameView() { return AudioGameView(); }

constexpr unsigned kRequiredVersion = 0x00011001u;  // 69633
// Passed to both InitAhead and Init: the header has Init take the ahead output only when it was
// asked with the same values.
constexpr int kChannels = 256;


}  // namespace

AudioGameReader gAudioGameReader = DefaultGameView;

// Any failure is fatal: prints the code and AudioResultText, which also names what AudioFail
// recorded, then exits with -1. No caller recovers from a failed call.
void AudioSystem::CheckFmodResult(AudioResult result) {
  if (result == AUDIO_OK) return;
  std::printf("Audio error: (%d) %s\n", (int)result, AudioResultText(result));
  std::fflush(stdout);
  std::exit(-1);
}

void AudioSystem::SeedSoundRandom(uint32_t value) { QNRandomSeed(&randomState, value); }

uint32_t AudioSystem::DrawSoundRandom() { return QNRandomNext(&randomState); }

void AudioSystem::CheckSoundId(int id) const {
  // A bad id is the caller's fault; it must never index the bank.
  if (id < 0 || id >= SOUND_COUNT)
    CheckFmodResult(AudioFail(AUDIO_ERR_INVALID_PARAM, "(sound id " + std::to_string(id) + ")"));
}

void AudioSystem::CheckTrack(int track) const {
  if (track < 0 || track >= MUSIC_COUNT)
    CheckFmodResult(AudioFail(AUDIO_ERR_INVALID_PARAM, "(music track " + std::to_string(track) + ")"));
}

// The options must match those Init is later given, or Init will not take the output opened here.
void AudioSystem::OpenOutputAhead(bool silent) {
  AudioOutputOptions output;
  if (silent) output.kind = AUDIO_OUTPUT_SILENT;
  AudioDevice::InitAhead(kChannels, output);
}

void AudioSystem::Init() {
  CheckFmodResult(AudioDevice::Create(&system));
  unsigned version = 0;
  CheckFmodResult(system->GetVersion(&version));
  // An older layer ends the program with its own message rather than through CheckFmodResult.
  if (version < kRequiredVersion) {
    std::printf("Error! You are using an old version of the audio layer %u. This program requires %u\n",
                version, kRequiredVersion);
    std::fflush(stdout);
    std::exit(-1);
  }
  CheckFmodResult(system->Init(kChannels, output));
  // Set before LoadBank, so the bank's CreateSound and CreateStream calls neither open nor report
  // missing files that are still to come.
  AudioDevice::SetFileArriving([](const char* path) { return QNSysFileArriving(path) != 0; });
  LoadBank();
  // In AudioReverbProperties order: decay 1700 ms, delays 8 and 12 ms, HF reference 5000 Hz, full
  // ratio, diffusion and density, low shelf 250 Hz at 0 dB, high cut 20000 Hz, mix 56 %, wet -19.5
  // dB.
  reverb = new AudioReverbProperties{1700.0f, 8.0f,  12.0f, 5000.0f,  100.0f, 100.0f,
                                     100.0f,  250.0f, 0.0f, 20000.0f, 56.0f,  -19.5f};
  CheckFmodResult(system->SetReverbProperties(0, reverb));
  musicFade[MUSIC_MENU] = FADE_NONE;
  musicFade[MUSIC_BATTLE] = FADE_NONE;
}

std::vector<std::string> AudioSystem::DecodedEffectFiles(const std::string& root) {
  // The menus' two sounds first: they are the first ones a player can ask for.
  const int first[] = {SND_BUTTON_HOVER, SND_BUTTON_CLICK};
  std::vector<std::string> files;
  for (int id : first) files.push_back(root + kSoundFiles[id]);
  // Every other id is added in order, skipping the two already listed and SND_TOWER_FIRE, which
  // LoadBank makes a stream; the list has SOUND_COUNT - 1 files.
  for (int id = 0; id < SOUND_COUNT; ++id) {
    if (id != SND_TOWER_FIRE && std::find(std::begin(first), std::end(first), id) == std::end(first))
      files.push_back(root + kSoundFiles[id]);
  }
  return files;
}

void AudioSystem::DecodeEffectsAhead(const std::string& root) {
  DecodeVorbisFilesAhead(DecodedEffectFiles(root));
}

void AudioSystem::LoadBank() {
  CheckFmodResult(system->CreateGroup(&musicGroup));
  CheckFmodResult(system->CreateGroup(&effectsGroup));
  for (int track = 0; track < MUSIC_COUNT; ++track) {
    const std::string path = resourceRoot + kMusicFiles[track];
    // Each track is played paused at once, so its channel handle exists for StartMusic's
    // GetPosition. Its reverb send is zero, keeping music dry.
    CheckFmodResult(system->CreateStream(path.c_str(), AUDIO_MODE_LOOP, &music[track], musicOpensLater));
    CheckFmodResult(system->PlaySound(music[track], musicGroup, true, &musicChannels[track]));
    CheckFmodResult(musicChannels[track].SetReverbProperties(0, 0.0f));
  }
  // Loop points are a channel call, so they can only be set after the battle track has been
  // played.
  CheckFmodResult(musicChannels[MUSIC_BATTLE].SetLoopPoints(kBattleLoopStart, kBattleLoopEnd));
  for (int id = 0; id < SOUND_COUNT; ++id) {
    const std::string path = resourceRoot + kSoundFiles[id];
    if (id == SND_TOWER_FIRE)
      CheckFmodResult(system->CreateStream(path.c_str(), AUDIO_MODE_LOOP, &sounds[id]));
    else
      CheckFmodResult(system->CreateSound(path.c_str(), AUDIO_MODE_DEFAULT, &sounds[id]));
  }
  // Effects decoded ahead stay pending until their worker is done with them
  // (AudioDevice::Update readies them): the first frame does not wait.
}

float AudioSystem::CheerPan(const AudioGameView& view) {
  // Horizontal screen distance of the kid base from the centre, over 600: zoom 1, kidBaseX 900,
  // centreX 300 gives 600 / 600 = 1, full right.
  return std::clamp((view.zoom * view.kidBaseX - view.centreX) / 600.0f, -1.0f, 1.0f);
}

void AudioSystem::Update() {
  // Pumps streams and readies pending sounds before the game state is read and channels are
  // touched.
  CheckFmodResult(system->Update());
  const AudioGameView view = readGame();
  // Counts down the cooldown that PlayBaseHitLaugh checks.
  if (laughTimer >= 0.0f) laughTimer -= view.frameTime;

  // The only unchecked call: a cheer that ended (or never ran) is simply not playing.
  bool cheering = false;
  cheerChannel.IsPlaying(&cheering);
  if (cheering && view.levelCurrent) CheckFmodResult(cheerChannel.SetPan(CheerPan(view)));

  for (int track = 0; track < MUSIC_COUNT; ++track) {
    if (musicFade[track] != FADE_OUT) continue;
    AudioChannel& channel = musicChannels[track];
    float volume = 0.0f;
    CheckFmodResult(channel.GetVolume(&volume));
    // Each Update takes 0.05 off, so a track at volume 1 falls below zero after about twenty
    // updates.
    volume -= 0.05f;
    CheckFmodResult(channel.SetVolume(volume));
    // It is paused, rewound and given back full volume, so StartMusic later sees position 0 and
    // may start it afresh.
    if (volume < 0.0f) {
      CheckFmodResult(channel.SetPaused(true));
      CheckFmodResult(channel.SetPosition(0));
      CheckFmodResult(channel.SetVolume(1.0f));
      musicFade[track] = FADE_NONE;
    }
  }
}

void AudioSystem::Release() {
  // Sounds go first and the device last, since the header requires sounds and groups to be
  // released before the device. Nulling each pointer makes a second Release skip them.
  for (AudioSound*& track : music) {
    if (track) CheckFmodResult(track->Release());
    track = nullptr;
  }
  for (AudioSound*& sound : sounds) {
    if (sound) CheckFmodResult(sound->Release());
    sound = nullptr;
  }
  delete reverb;
  reverb = nullptr;
  DecodeVorbisFilesAheadEnd();
  if (musicGroup) CheckFmodResult(musicGroup->Release());
  if (effectsGroup) CheckFmodResult(effectsGroup->Release());
  musicGroup = effectsGroup = nullptr;
  if (system) CheckFmodResult(system->Release());
  system = nullptr;
}

void AudioSystem::PlayEffect(int id) {
  CheckSoundId(id);
  // Played paused, so the reverb send is set before anything sounds; uiChannel then refers only to
  // this play.
  CheckFmodResult(system->PlaySound(sounds[id], effectsGroup, true, &uiChannel));
  CheckFmodResult(uiChannel.SetReverbProperties(0, 0.0f));
  CheckFmodResult(uiChannel.SetPaused(false));
}

void AudioSystem::PlayEffectAt(int id, float x, float y) {
  CheckSoundId(id);
  const AudioGameView view = readGame();
  const float dx = view.zoom * x - view.centreX;
  const float dy = view.zoom * y - view.centreY;
  // Sounds 900 or more across or 600 or more up or down from the screen centre are dropped, the
  // same spans that scale pan and volume below.
  if (std::fabs(dx) >= 900.0f || std::fabs(dy) >= 600.0f) return;

  // Two takes of the same action: either id picks one of the pair at random.
  int chosen = id;
  if (id >= 25 && id <= 61 && id != SND_CLOWN_KID_HIT) {
    // The ids pair up from 25 below SND_CLOWN_KID_HIT and from 54 above it: if 28 is below it,
    // first is 25 + 3 * 2 = 27, so 27 or 28 plays.
    const int first = id < SND_CLOWN_KID_HIT ? 25 + (id - 25) / 2 * 2 : 54 + (id - 54) / 2 * 2;
    chosen = first + (int)(DrawSoundRandom() % 2u);
  }
  CheckFmodResult(system->PlaySound(sounds[chosen], effectsGroup, true, &positionalChannel));
  CheckFmodResult(positionalChannel.SetPan(std::clamp(dx / 600.0f, -1.0f, 1.0f)));
  // Two linear falloffs times zoom: dx 450, dy 0, zoom 1 gives 0.5, so low-pass gain 0.75 and
  // reverb send 0.5.
  const float volume = (1.0f - std::fabs(dy) / 600.0f) * (1.0f - std::fabs(dx) / 900.0f) * view.zoom;
  CheckFmodResult(positionalChannel.SetVolume(volume));
  CheckFmodResult(positionalChannel.SetLowPassGain(volume * 1.5f));
  // Far sounds are wetter.
  CheckFmodResult(positionalChannel.SetReverbProperties(0, std::clamp(1.0f - volume, 0.0f, 1.0f)));
  RandomizePitch(positionalChannel, 0.2f);
  CheckFmodResult(positionalChannel.SetPaused(false));
}

// The range is split into whole units and hundredths: 0.25 gives whole 0 and hundredths 25, so h
// runs -25..25 and the pitch 0.75..1.25. A range of 1 or more draws one extra random number.
void AudioSystem::RandomizePitch(AudioChannel channel, float range) {
  range = std::fabs(range);
  const int whole = (int)range;
  const int hundredths = (int)((range - (float)whole) * 100.0f);
  int w = 0;
  if (whole != 0) w = (int)(DrawSoundRandom() % (uint32_t)(2 * whole + 1)) - whole;
  const int h = (int)(DrawSoundRandom() % (uint32_t)(2 * hundredths + 1)) - hundredths;
  CheckFmodResult(channel.SetPitch(1.0f + (float)w + 0.01f * (float)h));
}

void AudioSystem::PlayBaseHitLaugh(int id) {
  CheckSoundId(id);
  if (laughTimer > 0.0f) return;
  laughTimer = laughCooldown;
  // The first laugh keeps no handle and cannot be changed afterwards.
  CheckFmodResult(system->PlaySound(sounds[id], effectsGroup, false, nullptr));
  // A low base laughs back with a slowed-down echo, louder the lower it is.
  const int health = readGame().grannyBaseHp;
  if (health < 10) {
    CheckFmodResult(system->PlaySound(sounds[id], effectsGroup, true, &echoChannel));
    // Health 4 gives (10 - 4) * 0.02 = 0.12.
    CheckFmodResult(echoChannel.SetVolume((float)(10 - health) * 0.02f));
    CheckFmodResult(echoChannel.SetPitch(0.65f));
    CheckFmodResult(echoChannel.SetReverbProperties(0, 0.0f));
    CheckFmodResult(echoChannel.SetPaused(false));
  }
}

void AudioSystem::PlayBaseHitRumble(int id) {
  CheckSoundId(id);
  CheckFmodResult(system->PlaySound(sounds[id], effectsGroup, true, &rumbleChannel));
  RandomizePitch(rumbleChannel, 0.25f);
  CheckFmodResult(rumbleChannel.SetPaused(false));
}

void AudioSystem::PlayWaveCheer() {
  // The three cheers must have consecutive ids starting at SND_WAVE_CHEER_1.
  const int id = (int)(DrawSoundRandom() % 3u) + SND_WAVE_CHEER_1;
  CheckFmodResult(system->PlaySound(sounds[id], effectsGroup, true, &cheerChannel));
  const AudioGameView view = readGame();
  if (view.levelCurrent) CheckFmodResult(cheerChannel.SetPan(CheerPan(view)));
  CheckFmodResult(cheerChannel.SetPaused(false));
}

void AudioSystem::StartMusic(int track) {
  CheckTrack(track);
  unsigned position = 0;
  CheckFmodResult(musicChannels[track].GetPosition(&position));
  // A non-zero position means the track is playing or fading, so only a fresh or rewound track is
  // unpaused.
  if (position != 0) return;  // already under way, possibly fading out
  CheckFmodResult(musicChannels[track].SetPaused(false));
  if (musicFade[track] != FADE_NONE) musicFade[track] = FADE_NONE;
}

void AudioSystem::FadeOutMusic(int track) {
  CheckTrack(track);
  // Only marks the track; Update lowers its volume step by step.
  musicFade[track] = FADE_OUT;
}

void AudioSystem::DuckMusic() {
  float volume = 0.0f;
  CheckFmodResult(musicGroup->GetVolume(&volume));
  // Halves the current volume, so repeated ducks compound (0.5, then 0.25). RestoreMusic sets
  // musicVolume, not the volume before ducking.
  CheckFmodResult(musicGroup->SetVolume(volume * 0.5f));
}

void AudioSystem::RestoreMusic() { CheckFmodResult(musicGroup->SetVolume(musicVolume)); }

void AudioSystem::ToggleMusicMute() {
  musicMuted = !musicMuted;
  CheckFmodResult(musicGroup->SetMute(musicMuted));
}

void AudioSystem::ToggleEffectsMute() {
  effectsMuted = !effectsMuted;
  CheckFmodResult(effectsGroup->SetMute(effectsMuted));
}

void AudioSystem::PauseWhileAway(bool away) {
  // Repeated calls are no-ops, so a second away call cannot overwrite heldWhileAway with values
  // read from channels it has already paused.
  if (away == pausedAway) return;
  pausedAway = away;
  AudioChannel* channels[kAwayChannels] = {&musicChannels[0], &musicChannels[1], &uiChannel,
                                           &positionalChannel, &rumbleChannel, &cheerChannel,
                                           &echoChannel};
  // Only what was sounding is paused, and only that resumes; a channel
  // whose sound ended meanwhile just answers with a stale handle.
  for (int i = 0; i < kAwayChannels; ++i) {
    if (away) {
      bool paused = true;
      // A stale handle fails GetPaused and counts as not held. The SetPaused results are left
      // unchecked because stale handles are expected here.
      heldWhileAway[i] = channels[i]->GetPaused(&paused) == AUDIO_OK && !paused;
      if (heldWhileAway[i]) channels[i]->SetPaused(true);
    } else if (heldWhileAway[i]) {
      channels[i]->SetPaused(false);
      heldWhileAway[i] = false;
    }
  }
}
