#pragma once
// The machine the program runs on: the services every operation reaches through
// Program::machine. main() wires the real ones; tests wire a ScriptedKeys keyboard, a
// FixedClock, a temporary directory as the disk and a recording program runner.

#include "platform/chart_recorder.h"
#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/program_runner.h"
#include "platform/screen.h"

namespace zorbelix {

struct Machine {
    Screen& screen;
    Keyboard& keyboard;
    Disk& disk;
    Printer& printer;
    Clock& clock;
    ProgramRunner& runner;
    ChartRecorder* capture = nullptr;  // set by --capture
};

}  // namespace zorbelix
