/*
 * Points HOME at a folder for the object's life, then puts back the earlier value, or unsets HOME
 * if it was unset. claim() decides whether the wanted folder may be used and holds a lock file
 * inside it as the mark; otherwise a temporary folder steps in, which QTemporaryDir removes.
 */
#include "ui/testing/picturehome.h"

#include "testing/userprojectfolder.h"

#include <QDir>
#include <QFile>

namespace ui::testing {
namespace {
QString markOf(const QString& home) { return QDir(home).filePath(QString::fromLatin1(testing_env::kMadeHomeMarker)); }
}  // namespace

PictureHome::PictureHome(const QString& wanted)
    : m_hadHome(qEnvironmentVariableIsSet("HOME")), m_previous(qgetenv("HOME")) {
    if (!claim(wanted)) {
        m_temporary.emplace();
        m_path = m_temporary->filePath(QStringLiteral("home"));
        QDir().mkdir(m_path);
    }
    qputenv("HOME", QFile::encodeName(m_path));
}

// Takes the folder when this process makes it or it carries a mark no live run holds.
bool PictureHome::claim(const QString& home) {
    const bool made = QDir().mkdir(home);
    if (!made && !QFile::exists(markOf(home)))
        return false;
    m_mark.emplace(markOf(home));
    // With 0 there is no waiting: a lock held by a live run fails at once, while one left by an
    // ended process is stale and gets taken over.
    if (!m_mark->tryLock(0)) {
        m_mark.reset();
        if (made)
            QDir().rmdir(home);
        return false;
    }
    m_path = home;
    return true;
}

PictureHome::~PictureHome() {
    if (m_hadHome)
        qputenv("HOME", m_previous);
    else
        qunsetenv("HOME");
    // Without a mark the folder was not claimed, so it is not deleted here.
    if (!m_mark)
        return;
    // The lock file lies inside the folder, so it is let go before the folder is removed.
    m_mark.reset();
    QDir(m_path).removeRecursively();
}

}  // namespace ui::testing
