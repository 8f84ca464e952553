#pragma once
// Where a finished chart goes besides the screen. The machine holds one when the program
// was started with --capture (the picture writer, picture/chart_capture.h, which keeps
// every chart as files); a chart hands it the finished screen before it waits for a key.
//
//   if (machine.capture != nullptr) machine.capture->capture(screen);

namespace zorbelix {

class Screen;

class ChartRecorder {
  public:
    virtual ~ChartRecorder() = default;
    // Keeps the finished graphics screen; a failure to keep it is a ProgramFailure.
    virtual void capture(const Screen& screen) = 0;
};

}  // namespace zorbelix
