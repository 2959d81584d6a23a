#include "basecomp/baselinecheck.h"

#include "basecomp/baselinerules.h"
#include "basecomp/modcommon.h"

#include "com/activation.h"
#include "com/dispatch.h"

#include <QDir>
#include <QFileInfo>

namespace basecomp {

namespace {

constexpr int32_t kDamagedFileMessage = 2103;
constexpr int32_t kMissingCopyMessage = 2104;

QString named(int32_t message, const QString& path, const QString& reason = QString()) {
    QString text = messageText(message, path);
    if (!reason.isEmpty())
        text += QStringLiteral(" (") + reason + u')';
    return text;
}

QStringList xmlFilesOf(const QString& folder) {
    QStringList paths;
    for (const QString& where : {folder, QDir(folder).filePath(QStringLiteral("Resources"))})
        for (const QFileInfo& entry : QDir(where).entryInfoList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden, QDir::Name))
            paths << entry.filePath();
    return paths;
}

QString textOf(com::Dispatchable& document, const QString& pattern) {
    const com::Variant node = com::callMethod(document, u"selectSingleNode", pattern);
    return node.isObject() && node.toObject() ? com::getProperty(*node.toObject(), u"text").toString() : QString();
}

}  // namespace

QString damageOf(const QString& folder) {
    const QStringList files = xmlFilesOf(folder);
    if (files.isEmpty())
        return {};
    const com::Ptr<com::Dispatchable> document = com::createObject(QStringLiteral("msxml.domdocument"));
    QStringList copies;
    for (const QString& path : files) {
        if (!com::callMethod(*document, u"load", path).toBool()) {
            const com::Ptr<com::Dispatchable> error = com::getProperty(*document, u"parseError").toObject();
            return named(kDamagedFileMessage, path,
                         QStringLiteral("%1, line %2").arg(com::getProperty(*error, u"reason").toString().trimmed())
                             .arg(com::getProperty(*error, u"line").toLong()));
        }
        if (QFileInfo(path).fileName() == QLatin1String("BaselineList.XML") &&
            (textOf(*document, QStringLiteral("//PROJECT/GUID")).isEmpty() ||
             textOf(*document, QStringLiteral("//PROJECT/TimeStamp")).isEmpty()))
            return named(kDamagedFileMessage, path, QStringLiteral("no GUID or time stamp"));
        const com::Ptr<com::Dispatchable> names =
            com::callMethod(*document, u"selectNodes", QStringLiteral("//Doc/FileName")).toObject();
        const int32_t count = com::getProperty(*names, u"length").toLong();
        for (int32_t i = 0; i < count; ++i)
            copies << lastComponent(com::getProperty(*com::getProperty(*names, u"item", i).toObject(), u"text").toString()) +
                          QStringLiteral(".doc");
    }
    for (const QString& copy : copies)
        if (!QFileInfo(QDir(folder).filePath(copy)).isFile())
            return named(kMissingCopyMessage, QDir(folder).filePath(copy));
    return {};
}

}  // namespace basecomp
