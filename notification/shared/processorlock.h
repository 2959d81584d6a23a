#pragma once

#include "win/filelock.h"

#include <QString>

namespace notification {

// One notification run per settings file at a time: the processor holds the
// lock file beside email.xml ("email.xml.lck") exclusively while it runs; the
// lock ends with the process, also when it is killed.
QString processorLockPath(const QString& emailFile);

class ProcessorLock {
public:
    // Creates the lock file when missing and takes it; see isHeld().
    explicit ProcessorLock(const QString& emailFile);

    bool isHeld() const { return m_file.isOpen(); }
    // True when another run holds the lock (not when the file cannot be made).
    bool heldElsewhere() const { return m_heldElsewhere; }

private:
    win::ExclusiveFile m_file;
    bool m_heldElsewhere = false;
};

// Whether a processor of this settings file runs now (for the scheduler).
bool processorRunning(const QString& emailFile);

}  // namespace notification
