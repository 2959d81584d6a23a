/*
 * Detects another running wizard and raises its window, and takes file paths and NUL-terminated
 * text apart. The instance lock and the window search share one name, kWizardWindowClass, so both
 * look for the same program.
 */
#include "runningcopy.h"

#include "ui/processwindowdirectory.h"
#include "ui/services.h"
#include "ui/windowdirectory.h"
#include "win/singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace msprojectwiz {

struct RunningCopy::Lock {
    win::SingleInstance instance{QString::fromLatin1(kWizardWindowClass)};
};

RunningCopy::RunningCopy() : m_lock(new Lock) {}
// The lock lives exactly as long as this object.
RunningCopy::~RunningCopy() { delete m_lock; }

bool RunningCopy::another() const { return m_lock->instance.prevInstance(); }

bool RunningCopy::bringOtherForward() const {
    ui::WindowDirectory& windows = ui::Services::current().windows();
    const qint64 self = QCoreApplication::applicationPid();
    for (const ui::WindowInfo& window : windows.topLevelWindows()) {
        // Our own window may have the same class, so the process id rules it out.
        if (window.process != self && window.className == QLatin1String(kWizardWindowClass)) {
            windows.setForeground(window.hwnd);
            return true;
        }
    }
    return false;
}

// Positions count from 1: "/home/a/plan.mpp" gives filePart 9 and extPart 13, the dot itself.
FullPath GetFullPath(const QString& fileName) {
    FullPath parts;
    if (fileName.isEmpty())
        return parts;
    parts.path = QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
    const QChar separator = QLatin1Char('/');
    parts.dirPart = parts.path.startsWith(separator) ? 1 : 0;
    // One past the end means no dot found yet, so scanning backwards keeps only the last dot.
    parts.extPart = int(parts.path.size()) + 1;
    for (int i = int(parts.path.size()) - 1; i >= parts.dirPart; --i) {
        const QChar c = parts.path.at(i);
        if (c == separator) {
            parts.filePart = i + 2;
            break;
        }
        if (c == QLatin1Char('.') && parts.extPart == int(parts.path.size()) + 1)
            parts.extPart = i + 1;
    }
    return parts;
}

QString GetFileBaseExt(const QString& file) {
    const FullPath parts = GetFullPath(file);
    return parts.path.isEmpty() ? QString() : parts.path.mid(parts.filePart - 1);
}

QString StrZToStr(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

}  // namespace msprojectwiz
