#include "repository/model/projectfilelink.h"

#include "repository/database/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace repository {

namespace {

QString valueOf(const QString& content, QStringView section, QStringView key) {
    QString current;
    const QStringList lines = content.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || current.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        if (QStringView(line).left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

}  // namespace

std::optional<ProjectFileLink> ProjectFileLink::read(const QString& path) {
    QFile file(QDir::fromNativeSeparators(QString(path).replace(u'\\', u'/')));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString content = QString::fromUtf8(file.readAll());
    bool ok = false;
    const int32_t key = valueOf(content, u"Project", u"Key").toInt(&ok);
    const QString connection = valueOf(content, u"Database", u"Connection");
    if (!ok || key <= 0 || connection.isEmpty())
        return std::nullopt;
    ProjectFileLink link;
    link.path = path;
    link.projectKey = key;
    try {
        link.connection = ConnectionSettings::fromConnectionText(connection);
    } catch (const DbError&) {
        return std::nullopt;
    }
    if (link.connection.engine == Engine::SQLite && QFileInfo(link.connection.databasePath).isRelative())
        link.connection.databasePath = QFileInfo(file).absoluteDir().filePath(link.connection.databasePath);
    return link;
}

void ProjectFileLink::write(const QString& path, int32_t projectKey, const QString& connectionText) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw DbError(dberr::Unspecified, QStringLiteral("The project file %1 cannot be written.").arg(path));
    QTextStream out(&file);
    out << "[Project]\nKey=" << projectKey << "\n[Database]\nConnection=" << connectionText << "\n";
    out.flush();
    if (!file.commit())
        throw DbError(dberr::Unspecified, QStringLiteral("The project file %1 cannot be written.").arg(path));
}

}  // namespace repository
