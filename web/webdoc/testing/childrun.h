#pragma once

// The service in a second process (webdoc_child), for the tests that kill it
// part-way. It runs in this test process's environment.

#include <QString>
#include <QStringList>

namespace vlwebdoc::testing {

struct ChildOutcome {
    QString last;  // "killed", "done <statements>", "failed <description>", "timed out"
    int processingMs = 0;  // from its "processing" to its end, when it was not killed
};

// Runs webdoc_child with `arguments`; kills it (SIGKILL) when it says it
// stopped at its statement, or `killAfterMs` after it started processing
// (0: never).
ChildOutcome runChild(const QStringList& arguments, int killAfterMs = 0);

}  // namespace vlwebdoc::testing
