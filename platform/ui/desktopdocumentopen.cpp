#include "ui/desktopdocumentopen.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ui {

bool DesktopDocumentOpen::open(const QString& path) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Absolute, so the opener never takes the path for one of its options.
    return !path.isEmpty() && !opener.isEmpty() && QProcess::startDetached(opener, {QFileInfo(path).absoluteFilePath()});
}

}  // namespace ui
