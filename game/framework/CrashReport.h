// A crash leaves a report behind, wherever the game was started from: on a
// fatal signal (a bad memory access, an abort, a bad instruction or
// arithmetic, a bus error) the game writes what it was, a symbolised stack
// trace and the last lines it printed to
// $XDG_STATE_HOME/vexmire/crash-<UTC time>.txt (~/.local/state/vexmire/
// without XDG_STATE_HOME), says where on standard error, and then dies of
// the same signal as it would have. The ten newest reports are kept.
#ifndef VEXMIRE_CRASH_REPORT_H
#define VEXMIRE_CRASH_REPORT_H

#include <string>

// The folder the reports go to; empty when neither XDG_STATE_HOME (an
// absolute path) nor a home folder is known.
std::string CrashReportDir();

// Installs the handlers and starts keeping the console's last lines (the
// standard streams become write-through copies of themselves). Call once,
// after the console log has split off its copier. `version` heads every
// report. Does nothing in the browser.
void StartCrashReports(const char* version);

// The hidden developer option's crash: a write through a null pointer, in a
// function of its own so the report has a name to show.
[[noreturn]] void CrashOnPurpose();

#endif
