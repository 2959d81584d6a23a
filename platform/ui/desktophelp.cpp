/*
 * Opens help pages and help files as local file URLs in whatever viewer the desktop assigns to
 * them.
 */
#include "ui/desktophelp.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace ui {

DesktopHelp::DesktopHelp(const QString& helpFolder) : m_folder(helpFolder) {}

void DesktopHelp::showTopic(const QString& topic, qint32) {
    if (topic.isEmpty())
        return;
    // The default folder is worked out on each call, not in the constructor, because the program's
    // directory is known only once the application object exists.
    const QString folder =
        m_folder.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")) : m_folder;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(folder).filePath(topic)));
}

bool DesktopHelp::winHelp(qint32, const QString& helpFile, int command, qint32) {
    // Quit succeeds before the file name is looked at, so it needs no valid name.
    if (command == HelpQuit)
        return true;
    const QString file = fileOf(helpFile);
    // A name with only a window part, such as ">main", leaves no file to open.
    if (file.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(file)));
}

QString DesktopHelp::fileOf(const QString& helpFile) {
    const qsizetype window = helpFile.indexOf(QLatin1Char('>'));
    return (window < 0 ? helpFile : helpFile.left(window)).trimmed();
}

}  // namespace ui
