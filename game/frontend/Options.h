// The options screen: music and effects volumes in five steps with their
// bars, the two mute toggles and the full-screen toggle. Volumes and mutes
// act on the audio system at once; the settings file keeps them for the
// next run.
#ifndef VEXMIRE_OPTIONS_H
#define VEXMIRE_OPTIONS_H

// One step down or up of the volume of the row at y (50 music, -50
// effects), moving that row's bar. Reaching 0 shows the row as muted and
// stepping up shows it unmuted; the group's real mute changes only through
// the toggles.
void OptionsVolumeDown(float rowY);
void OptionsVolumeUp(float rowY);

#endif
