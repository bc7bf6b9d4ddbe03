// The standard button pass that menu screens run once a frame over the
// World's buttons.
#ifndef VEXMIRE_BUTTON_PASS_H
#define VEXMIRE_BUTTON_PASS_H

class Button;

// Hover, press and release for every Button in the World's button list,
// in list order; onRelease is called for a button released under the
// cursor (may be null).
void PollButtons(void (*onRelease)(Button* button));

#endif
