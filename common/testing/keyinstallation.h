#pragma once

#include <QString>

namespace common::testing {

// This installation's keys as a test needs them, made by the real vlkeydb: the key texts in
// the secured service's settings file and a key database it names ([Key Database] FileName,
// Password, Label). The settings file is the process's own (its HOME is private).
struct KeyInstallation {
    static inline const QString kLabel = QStringLiteral("VeltraKey");

    KeyInstallation();
    QString settingsPath;
    QString keyDatabase;
};

// Runs vlkeydb with `arguments` and `input` on its standard input; its exit code.
int runVlkeydb(const QStringList& arguments, const QString& input = QString());

}  // namespace common::testing
