/*
 * Joins a picture's name to the chosen folder and creates that folder, parents included; a
 * variable set to empty text counts as unset.
 */
#include "dovrel/testing/screenshotpath.h"

#include "testing/testenvironment.h"

#include <QDir>

namespace dovrel::testing {

QString screenshotPath(const QString& name) {
    const QByteArray configured = qgetenv("VL_SCREENSHOT_DIR");
    const QString folder = configured.isEmpty() ? testing_env::processFolder() : QString::fromLocal8Bit(configured);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

}  // namespace dovrel::testing
