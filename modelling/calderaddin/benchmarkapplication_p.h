#pragma once

// The offscreen application the add-in's benchmarks run in, made on first use.
#include <QApplication>

namespace calderaddin::benchmarking {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "calderaddin_benchmark";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

}  // namespace calderaddin::benchmarking
