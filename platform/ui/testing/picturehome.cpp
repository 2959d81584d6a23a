#include "ui/testing/picturehome.h"

#include "testing/userprojectfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ui::testing {
namespace {
const char kUserHome[] = "/home/user";

QString marker(const QString& home) { return QDir(home).filePath(QString::fromLatin1(testing_env::kMadeHomeMarker)); }

// Makes the folder (its parent must exist) and marks it; false when it cannot.
bool makeMarked(const QString& home) {
    if (!QDir().mkdir(home))
        return false;
    QFile mark(marker(home));
    if (mark.open(QIODevice::WriteOnly))
        return true;
    QDir().rmdir(home);
    return false;
}
}  // namespace

PictureHome::PictureHome() : m_hadHome(qEnvironmentVariableIsSet("HOME")), m_previous(qgetenv("HOME")) {
    const QString user = QString::fromLatin1(kUserHome);
    const QFileInfo existing(user);
    if ((existing.isDir() && QFile::exists(marker(user))) || (!existing.exists() && makeMarked(user))) {
        m_path = user;
    } else {
        m_temporary.emplace();
        m_path = m_temporary->filePath(QStringLiteral("home"));
        makeMarked(m_path);
    }
    qputenv("HOME", QFile::encodeName(m_path));
}

PictureHome::~PictureHome() {
    if (m_hadHome)
        qputenv("HOME", m_previous);
    else
        qunsetenv("HOME");
    if (QFile::exists(marker(m_path)))
        QDir(m_path).removeRecursively();
}

}  // namespace ui::testing
