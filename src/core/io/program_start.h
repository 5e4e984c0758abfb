// What each program's main does about saving before any thread starts.
#pragma once

namespace gc {

// Reads the file-creation mask once (umask cannot be read without setting it,
// which would race with threads creating files) and hands it to the writer;
// then makes SIGINT, SIGTERM and SIGHUP, where they still have their default
// action, undo a save under way (CleanUpInterruptedSaves) before they end the
// program as they would have. Call first thing in main.
void PrepareSavingAtProgramStart();

}  // namespace gc
