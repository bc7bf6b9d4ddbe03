#!/usr/bin/env python3
"""Writes driver-script lines that play by game pad alone.

The cursor starts at view pixel (0, 0) in a scripted run. The left stick
moves it a few pixels in its first frame held, half a pixel more each frame
after, up to a top speed; a stick value set at frame f moves the cursor
from frame f + 1 on. Moves here go one axis at a time at full lean, with one
lighter last frame for the rest, so the cursor lands on the pixel asked for.

Commands, one a line on stdin (pixels are view pixels, the game's own picture):
  move X Y              steer the cursor to (X, Y), starting now
  click [FRAME]         A pressed (and released a frame later) no sooner than FRAME;
                        +N for N frames after the last press
  press BUTTON [FRAME]  the same for any pad button
  wait FRAME            nothing happens before FRAME (or +N, as for click)
  raw TEXT              TEXT after the current frame number, as it stands
  mark NAME             a comment line "# mark NAME FRAME" with the current frame
"""
import sys

FIRST, STEP, TOP, DEAD = 4.0, 0.5, 24.0, 0.25


class Pad:
    def __init__(self):
        self.frame = 1
        self.x = self.y = 0.0
        self.lines = []
        self.last_press = 0

    def when(self, text):
        """A frame given as a number, or +N after the last press."""
        return self.last_press + int(text[1:]) if text.startswith("+") else int(text)

    def emit(self, frame, text):
        self.lines.append(f"{frame} pad {text}")

    def steer(self, axis, distance):
        """Moves along one axis by distance (sign = direction)."""
        sign = 1 if distance > 0 else -1
        left = abs(distance)
        while left >= 1:
            held, moved = 0, 0.0
            while moved + min(FIRST + STEP * held, TOP) <= left:
                moved += min(FIRST + STEP * held, TOP)
                held += 1
            if held:
                # Full lean for as many frames as fit.
                self.emit(self.frame, f"{axis} {sign * 32767}")
                self.frame += held
                left -= moved
            else:
                # One frame at the lean that covers the rest (less than FIRST).
                value = min(int(32767 * (DEAD + (1 - DEAD) * left / FIRST)) + 1, 32767)
                self.emit(self.frame, f"{axis} {sign * value}")
                self.frame += 1
                left = 0
            # The stick at rest for a frame: the speed starts over.
            self.emit(self.frame, f"{axis} 0")
            self.frame += 1

    def move(self, x, y):
        self.steer("leftx", x - self.x)
        self.x = float(x)
        self.steer("lefty", y - self.y)
        self.y = float(y)

    def press(self, button, at=None):
        if at is not None:
            self.frame = max(self.frame, at)
        self.last_press = self.frame
        self.emit(self.frame, f"{button} down")
        self.emit(self.frame + 1, f"{button} up")
        self.frame += 2


def main():
    pad = Pad()
    for line in sys.stdin:
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        verb, args = words[0], words[1:]
        if verb == "move":
            pad.move(int(args[0]), int(args[1]))
        elif verb == "click":
            pad.press("a", pad.when(args[0]) if args else None)
        elif verb == "press":
            pad.press(args[0], pad.when(args[1]) if len(args) > 1 else None)
        elif verb == "wait":
            pad.frame = max(pad.frame, pad.when(args[0]))
        elif verb == "mark":
            pad.lines.append(f"# mark {args[0]} {pad.frame}")
        elif verb == "raw":
            pad.lines.append(f"{pad.frame} {' '.join(args)}")
        else:
            sys.exit(f"pad_script: unknown command {verb}")
    print("\n".join(pad.lines))


if __name__ == "__main__":
    main()
