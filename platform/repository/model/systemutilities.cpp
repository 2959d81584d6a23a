/*
 * Offers callers stateless helpers that are reached by name through a dispatch table: facts about
 * the running system, plain text from HTML, SQL literals and a check of target folders. Results go
 * back as return values or through reference arguments, and an optional output is written only
 * when the caller supplied it. The folder check normalizes the path first and then compares its
 * canonical form with fixed lists of system folders.
 */
#include "repository/model/systemutilities.h"

#include "com/error.h"
#include "repository/model/htmltext.h"
#include "win/path.h"

#include <QFileInfo>

#include <algorithm>
#include <QSysInfo>

namespace repository {

void SystemUtilities::getSystemInfo(QString& systemName, QString& release, QString& major, QString& minor, QString& build,
                                    QString& platform, QString& machine, com::Variant& extra) const {
    systemName = QSysInfo::kernelType();
    release = QSysInfo::kernelVersion();
    // A kernel release such as "6.8.0-45-generic" is cut at the first hyphen to "6.8.0" and gives
    // 6, 8 and 0. value() yields an empty text for a part that is not there, so a short release
    // does no harm.
    const QStringList parts = release.section(u'-', 0, 0).split(u'.');
    major = parts.value(0);
    minor = parts.value(1);
    build = parts.value(2);
    platform = QStringLiteral("Linux");
    machine = QSysInfo::currentCpuArchitecture();
    // An environment variable that is set but empty counts as not set.
    if (const QByteArray p = qgetenv("VL_SYSTEM_PLATFORM"); !p.isEmpty())
        platform = QString::fromUtf8(p);
    if (const QByteArray m = qgetenv("VL_SYSTEM_MAJOR"); !m.isEmpty())
        major = QString::fromUtf8(m);
    if (!extra.isMissing())
        extra.assign(com::Variant(int32_t(0)));
}

QString SystemUtilities::htmlToText(QString& html) const {
    try {
        return plainTextOfHtml(html);
    } catch (...) {
        return {};
    }
}

QString SystemUtilities::sqlValue(const com::Variant& value, com::Optional<int32_t>) const {
    switch (value.type()) {
    case com::VarType::Empty:
    case com::VarType::Null:
        return QStringLiteral("NULL");
    case com::VarType::Boolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case com::VarType::Byte:
    case com::VarType::Integer:
    case com::VarType::Long:
        return QString::number(value.toLong());
    case com::VarType::Single:
    case com::VarType::Double:
    case com::VarType::Currency:
        // 17 significant digits are enough to read back the same double, at the price of 0.1
        // appearing as 0.10000000000000001.
        return QString::number(value.toDouble(), 'g', 17);
    case com::VarType::Date:
        // Fractions of a second are dropped.
        return u'\'' + value.toDate().toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\'';
    case com::VarType::String: {
        QString text = value.toString();
        // The text it's becomes 'it''s'.
        return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    default:
        throw com::Error(13);
    }
}

namespace {

// The roots that hold the system's own files, and the shared parents of other folders.
bool isSystemFolder(const QString& canonical) {
    static const QStringList trees{QStringLiteral("/bin"),  QStringLiteral("/boot"), QStringLiteral("/dev"),
                                   QStringLiteral("/etc"),  QStringLiteral("/lib"),  QStringLiteral("/lib64"),
                                   QStringLiteral("/proc"), QStringLiteral("/sbin"), QStringLiteral("/sys"),
                                   QStringLiteral("/usr")};
    static const QStringList parents{QStringLiteral("/"), QStringLiteral("/home"), QStringLiteral("/run"), QStringLiteral("/var")};
    // These folders are refused only themselves, so /home is refused but /home/ann passes here.
    // The trees below are refused with everything inside them.
    if (parents.contains(canonical))
        return true;
    return std::any_of(trees.begin(), trees.end(), [&](const QString& tree) {
        // The added slash keeps the match to whole folder names: /usr/share is caught, /usr2 is
        // not.
        return canonical == tree || canonical.startsWith(tree + u'/');
    });
}

}  // namespace

bool SystemUtilities::isRefusedFolder(const QString& folder, com::Optional<int32_t>, com::Variant& reason) const {
    const QString path = win::Path::removeTrailingSeparator(win::Path::normalize(folder));
    const QFileInfo info(path);
    QString why;
    // The first reason that applies wins. Existence is tested first because canonicalFilePath is
    // empty for a missing path. That call also resolves links, so a link to /etc is refused like
    // /etc itself.
    if (path.isEmpty() || !info.exists())
        why = QStringLiteral("The folder does not exist.");
    else if (!info.isDir())
        why = QStringLiteral("The path is not a folder.");
    else if (isSystemFolder(info.canonicalFilePath()))
        why = QStringLiteral("The folder belongs to the system.");
    else if (!info.isWritable())
        why = QStringLiteral("The folder cannot be written.");
    // Written on acceptance too, as an empty text, so no earlier reason stays in the caller's
    // variable.
    if (!reason.isMissing())
        reason.assign(com::Variant(why));
    return !why.isEmpty();
}

const com::DispatchTable& SystemUtilities::dispatchTable() {
    // Built once, on the first call. SQLValue and SQLLiteral are two names for the same method.
    static const auto table = modelTable<SystemUtilities>()
        .method("GetSystemInfo", &SystemUtilities::getSystemInfo)
        .method("htmlToText", &SystemUtilities::htmlToText)
        .method("SQLValue", &SystemUtilities::sqlValue)
        .method("SQLLiteral", &SystemUtilities::sqlValue)
        .method("IsRefusedFolder", &SystemUtilities::isRefusedFolder);
    return table;
}

}  // namespace repository
