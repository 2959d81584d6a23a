#include "ui/desktopdocumentopen.h"

#include <QProcess>
#include <QStandardPaths>

namespace ui {

bool DesktopDocumentOpen::open(const QString& path) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    return !path.isEmpty() && !opener.isEmpty() && QProcess::startDetached(opener, {path});
}

}  // namespace ui
