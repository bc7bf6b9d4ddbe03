// Developer option --frame-times: the real time the screens' Update and
// Draw take, printed every kReportFrames frames as the mean and the slowest
// of that stretch, so a slowdown shows the day it lands. Draw time runs
// until GL has finished the picture (the drawing itself, not the buffer
// swap nor the frame-rate wait). Off by default; when off, every call
// returns at once.
#ifndef VEXMIRE_FRAME_TIMES_H
#define VEXMIRE_FRAME_TIMES_H

class FrameTimes {
 public:
  static constexpr int kReportFrames = 180;

  bool enabled = false;
  // Seconds on a monotonic clock; tests substitute their own.
  double (*now)() = nullptr;
  // Waits until every draw so far has reached the picture.
  void (*finishDrawing)() = nullptr;

  FrameTimes();

  void UpdateBegin();
  void UpdateEnd();
  // A frame may draw in more than one stretch (an overlay over its screen).
  void DrawBegin();
  void DrawEnd();
  // Closes the frame; every kReportFrames frames prints the report line
  // and starts a new stretch.
  void FrameDone();

 private:
  double mark_ = 0;
  double frameUpdate_ = 0;
  double frameDraw_ = 0;
  double sumUpdate_ = 0;
  double sumDraw_ = 0;
  double maxUpdate_ = 0;
  double maxDraw_ = 0;
  int frames_ = 0;
};

extern FrameTimes gFrameTimes;

#endif
