#pragma once

// The answer of a test's second process: one line on its standard output, flushed at once, so
// that the test reads it while the process runs on (or before the test kills it).

#include <QString>

#include <cstdio>

namespace testing_env {

inline void answerLine(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

}  // namespace testing_env
