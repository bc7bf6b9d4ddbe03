// --record: the input a person gives a run, written frame by frame as a
// test-driver script that replays the same game with --script FILE
// --fixed-step. The engine's input reports each key change and cursor
// position as it takes them in; a change the game's input takes in during
// frame n + 1 (the pump at the end of frame n, or the cursor read at the
// start of frame n + 1) is written as an event of frame n, which is exactly
// where a script event of frame n is taken in.
#ifndef VEXMIRE_INPUT_RECORDER_H
#define VEXMIRE_INPUT_RECORDER_H

#include <cstdint>
#include <string>

// Opens the file and starts listening to the input; false with a message
// when the file cannot be made.
bool StartInputRecorder(const std::string& path, uint32_t seed, std::string* error);
// At the end of every frame (before the frame counter moves on): the header
// once the first frame has read the cursor, then real-time pacing at 60
// frames per second. Input taken in after it belongs to this frame.
void InputRecorderFrameEnd(long frame);
// Ends the script with the close of the last frame run and closes the file.
void StopInputRecorder(long framesRun);
bool InputRecorderActive();

#endif
