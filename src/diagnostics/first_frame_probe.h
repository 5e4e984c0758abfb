// Start-up timing: with GC_EXIT_AFTER_FIRST_FRAME set (and not "0"), a program
// prints the time from its process start to its first shown frame and quits.
// GC_LAUNCH_NS, when set, is the launch moment in nanoseconds of the realtime
// clock (set by bench/startup.sh); otherwise the kernel's process start time
// is used, which is only good to a clock tick.
#pragma once

class QWidget;

namespace gc::diagnostics {

// Call right after showing window.
void ExitAfterFirstFrameIfAsked(QWidget& window);

}  // namespace gc::diagnostics
