// The OpenAL Soft extensions the audio device names, for the web build: the
// browser's OpenAL has neither effects (EFX) nor a loopback device. The
// device asks for ALC_EXT_EFX first and leaves effects alone without it, so
// the effect entry points are never reached; the loopback device (for a
// machine without sound output) is reported as unavailable.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

extern "C" {

ALCdevice* ALC_APIENTRY alcLoopbackOpenDeviceSOFT(const ALCchar*) { return nullptr; }
ALCboolean ALC_APIENTRY alcIsRenderFormatSupportedSOFT(ALCdevice*, ALCsizei, ALCenum, ALCenum) {
  return ALC_FALSE;
}
void ALC_APIENTRY alcRenderSamplesSOFT(ALCdevice*, ALCvoid*, ALCsizei) {}

void AL_APIENTRY alGenFilters(ALsizei n, ALuint* ids) {
  for (ALsizei i = 0; i < n; ++i) ids[i] = 0;
}
void AL_APIENTRY alDeleteFilters(ALsizei, const ALuint*) {}
void AL_APIENTRY alFilteri(ALuint, ALenum, ALint) {}
void AL_APIENTRY alFilterf(ALuint, ALenum, ALfloat) {}
void AL_APIENTRY alGenEffects(ALsizei n, ALuint* ids) {
  for (ALsizei i = 0; i < n; ++i) ids[i] = 0;
}
void AL_APIENTRY alDeleteEffects(ALsizei, const ALuint*) {}
void AL_APIENTRY alEffecti(ALuint, ALenum, ALint) {}
void AL_APIENTRY alEffectf(ALuint, ALenum, ALfloat) {}
void AL_APIENTRY alGenAuxiliaryEffectSlots(ALsizei n, ALuint* ids) {
  for (ALsizei i = 0; i < n; ++i) ids[i] = 0;
}
void AL_APIENTRY alDeleteAuxiliaryEffectSlots(ALsizei, const ALuint*) {}
void AL_APIENTRY alAuxiliaryEffectSloti(ALuint, ALenum, ALint) {}

}  // extern "C"
