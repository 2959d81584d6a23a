#include "office/ownerfile.h"

#include "win/codepage.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <QFile>

namespace office {

QString ownerFilePath(const QString& documentPath) {
    const QFileInfo info(documentPath);
    QString base = info.completeBaseName();
    if (base.size() == 7)
        base = base.mid(1);
    else if (base.size() >= 8)
        base = base.mid(2);
    QString name = QStringLiteral("~$") + base;
    if (!info.suffix().isEmpty() || info.fileName().endsWith(QLatin1Char('.')))
        name += QLatin1Char('.') + info.suffix();
    return info.dir().filePath(name);
}

bool writeOwnerFile(const QString& documentPath, const QString& user) {
    QByteArray name = win::toAnsi(user).left(255);
    QByteArray bytes(1, char(uint8_t(name.size())));
    bytes += name;
    // A mark of the open document, gone when it closes: one write, not flushed to disk.
    QFile file(ownerFilePath(documentPath));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

bool moveOwnerFile(const QString& fromDocument, const QString& toDocument, const QString& user) {
    const QString from = ownerFilePath(fromDocument);
    const QString to = ownerFilePath(toDocument);
    if (from == to)
        return QFileInfo::exists(to) || writeOwnerFile(toDocument, user);
    // One folder: the same file under its new name (no new file to make).
    if (QFileInfo(from).absolutePath() == QFileInfo(to).absolutePath() &&
        std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    QFile::remove(from);
    return writeOwnerFile(toDocument, user);
}

}  // namespace office
