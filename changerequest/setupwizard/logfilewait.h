#pragma once

#include <QStringList>

#include <functional>
#include <optional>

namespace setupwizard {

class WizardClock;

// Waits for the console tool's log file: complete once its length stayed the same for 3 s,
// looked at until 30 s have passed, the clock's pause (messages processed) between two looks;
// `stop` ends the wait early. Then its fields in the quoted-record form the tool writes;
// nothing when the last look could not open the file.
std::optional<QStringList> waitForLogFile(const QString& path, WizardClock& clock, const std::function<bool()>& stop = {});

}  // namespace setupwizard
