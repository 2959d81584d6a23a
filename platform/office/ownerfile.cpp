#include "office/ownerfile.h"

#include "win/codepage.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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
    QSaveFile file(ownerFilePath(documentPath));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace office
