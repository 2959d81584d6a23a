#pragma once

// Ctrl-C and a closed terminal (SIGINT, SIGTERM) while a move runs: the signal is noted, and the
// move stops at its next check, where its old state or its new one is whole (as a failure stops
// it: the partial copy is removed); once the project files name the destination the move
// finishes. When the move's sequence is over the signal is raised again with its own action, so
// the program ends as the user asked. The write test of the project file holds a signal off the
// same way, so that the probe's name never stays.

namespace datatransport {

class MoveInterruption {
public:
    MoveInterruption();   // notes SIGINT and SIGTERM from here on
    ~MoveInterruption();  // the earlier actions back; a noted signal raised again
    MoveInterruption(const MoveInterruption&) = delete;
    MoveInterruption& operator=(const MoveInterruption&) = delete;

    // Raises the failure 18 naming the signal when one was noted.
    static void stopIfInterrupted();
};

}  // namespace datatransport
