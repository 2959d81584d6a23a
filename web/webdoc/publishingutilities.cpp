#include "publishingutilities.h"

#include "errorids.h"
#include "modmain.h"
#include "webdocsettings.h"

#include "com/safearray.h"

namespace vlwebdoc {

void PublishingUtilities::excludeTagFromRange(const QString& tag, const ObjectPtr& range) {
    try {
        const com::Variant s = get(range, "Start");
        const com::Variant e = get(range, "End");
        const ObjectPtr find = object(range, "Find");
        call(find, "Execute", tag);
        if (get(find, "Found").toBool())
            call(range, "SetRange", get(range, "End").toLong() + 1, e);
        else
            call(range, "SetRange", s, e);
    } catch (...) {
    }
}

QString PublishingUtilities::getMimeType(const QString& fileName) {
    const QString extension = fileName.mid(fileName.lastIndexOf(u'.') + 1);
    if (extension == QStringLiteral("gif"))
        return QStringLiteral("image/gif");
    if (extension == QStringLiteral("jpg") || extension == QStringLiteral("jpeg") || extension == QStringLiteral("jpe"))
        return QStringLiteral("image/jpeg");
    if (extension == QStringLiteral("tiff") || extension == QStringLiteral("tif"))
        return QStringLiteral("image/tiff");
    if (extension == QStringLiteral("rgb"))
        return QStringLiteral("image/rgb");
    return QString();
}

QString PublishingUtilities::replaceText(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += QStringView(text).mid(from, at - from);
        result += replacement;
        from = at + find.size();
    }
    result += QStringView(text).mid(from);
    return result;
}

int16_t PublishingUtilities::arraySize(const com::Variant& array) {
    try {
        if (!array.isArray())
            return 0;
        const com::SafeArray a = array.toArray();
        if (!a.isDimensioned())
            return 0;
        const int32_t upper = a.bounds(1).upper;
        return upper >= -32768 && upper <= 32767 ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

ObjectPtr PublishingUtilities::getPackageFromIPackage(const ObjectPtr& package) {
    try {
        if (!package)
            return nullptr;
        // One class of the repository serves packages and root packages.
        const QString type = package->typeName();
        const bool isPackage = type.compare(QStringLiteral("Package"), Qt::CaseInsensitive) == 0 ||
                               type.compare(QStringLiteral("RootPackage"), Qt::CaseInsensitive) == 0 ||
                               type.compare(QStringLiteral("iPackage"), Qt::CaseInsensitive) == 0;
        if (!isPackage)
            return nullptr;
        return get(package, "isRootPackage").toBool() ? object(package, "InternalPackage") : package;
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.GetPackageFromIPackage"), kErrPackageConversion,
                                    modMain::currentDescription());
    }
}

QString PublishingUtilities::getTempFolder() {
    QString folder = WebDocSettings::temporaryFolder();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

}  // namespace vlwebdoc
