#include "ui/desktopdocumentopen.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ui {

bool DesktopDocumentOpen::open(const QString& path) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (path.isEmpty() || opener.isEmpty())
        return false;
    // Absolute, so the opener never takes the path for one of its options; what the opener and
    // the programs it starts print goes nowhere, not onto the caller's terminal.
    QProcess process;
    process.setProgram(opener);
    process.setArguments({QFileInfo(path).absoluteFilePath()});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

}  // namespace ui
