#pragma once

// The pickers' scripted user in the dialog broker's process (`morvane_picker_user_broker`): it
// reads its next action from a script file and writes what it saw beside it. The including test
// target defines VL_PICKER_USER_BROKER as the broker's path.

#include "testing/localserverregistration.h"
#include "testing/testenvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

namespace modelling::testing {

inline QString pickerScript() { return QString::fromLocal8Bit(qgetenv("VL_PICKER_SCRIPT")); }

// The broker with the user registered in place of the plain one, its script that file of the
// test's folder. Before the program that starts the broker.
inline void usePickerUser(const QString& scriptName) {
    ASSERT_EQ(testing_env::registerLocalServer(QStringLiteral(VL_PICKER_USER_BROKER)), 0);
    qputenv("VL_PICKER_SCRIPT", QDir(testing_env::processFolder()).filePath(scriptName).toLocal8Bit());
}

// What the user does with the next picker: "cancel" or "pick <tag or name>", and the picture to take.
inline void scriptPicker(const QString& action, const QString& picture = QString()) {
    QFile file(pickerScript());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write((action + u'\n' + picture).toUtf8());
}

// The picker's caption and rows as the user saw them last; empty when none was shown since forgotten.
inline QStringList pickerSeen() {
    QFile file(pickerScript() + QStringLiteral(".seen"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n') : QStringList();
}
inline void forgetPickerSeen() { QFile::remove(pickerScript() + QStringLiteral(".seen")); }

}  // namespace modelling::testing
