/*
 * Walks the packages installed behind a late-bound session to decide whether their revisions are
 * new enough, and builds the text for clashing code pages. Revisions are read with a point but
 * split and reported with the user's decimal separator, so isCompliant fetches it once and hands
 * it to revisionParts. The version it writes is in the form isV2Package splits, provided the
 * user's separator does not change in between.
 */
#include "dovrelutil.h"

#include "entry.h"

#include "vb/textfunctions.h"

namespace common::dovrelutil {

namespace {

// An empty text counts as blank, a tab does not.
bool isBlank(const QString& text) {
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

// A part that is missing counts 0, so callers need not check how many parts a revision gave.
int32_t numberOf(const QStringList& parts, qsizetype at) {
    return at < parts.size() ? entry::toLong(com::Variant(parts.at(at))) : 0;
}

}  // namespace

// The line break goes into the caller's `text`, the line only into the returned text, so callers
// must assign the result.
QString appendLine(QString& text, const QString& line, std::optional<int16_t> tabs) {
    if (!isBlank(text) && !isBlank(line))
        text += QStringLiteral("\r\n");
    if (isBlank(line))
        return text;
    return text + QString(tabs.value_or(0), QLatin1Char('\t')) + line;
}

QStringList revisionParts(const QString& revision, const QString& decimalSeparator) {
    QString text = revision;
    // "1.8 beta 3" is cut to "1.8 ", which under a decimal comma becomes "1,8 " and splits into
    // "1" and "8 ".
    if (const qsizetype blank = text.indexOf(QLatin1Char(' ')); blank >= 0)
        text.truncate(blank + 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return {};
    const QString work = text.left(point) + decimalSeparator + text.mid(point + 1);
    return vb::split(work, decimalSeparator, 3);
}

QString decimalSeparator() {
    const com::Ptr<com::Dispatchable> utilities = com::createObject(u"VlUtilities.GeneralUtilities");
    return com::callMethod(*utilities, u"LocaleText", int32_t(14)).toString();
}

bool isV2Package(const QString& packageVersion) {
    const QStringList parts = vb::split(packageVersion, decimalSeparator(), 3);
    const auto part = [&](qsizetype at) {
        if (at >= parts.size() || !vb::isNumeric(com::Variant(parts.at(at))))
            return int32_t(0);
        return entry::toLong(com::Variant(parts.at(at)));
    };
    return part(1) >= 8 || part(0) > 1;
}

bool isCompliant(const com::Ptr<com::Dispatchable>& session, QString& packageVersion) {
    if (!session)
        throw com::Error(com::kErrObjectNotSet);
    const QString separator = decimalSeparator();
    const com::Ptr<com::Dispatchable> packages = com::callMethod(*session, u"GetInstalledPackages").toObject();
    const int32_t count = com::getProperty(*packages, u"Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        const com::Ptr<com::Dispatchable> package = com::getProperty(*packages, u"Item", i).toObject();
        const QString name = com::getProperty(*package, u"Name").toString();
        if (name == QLatin1String("Repository")) {
            const QStringList parts = revisionParts(com::getProperty(*package, u"Revision").toString(), separator);
            // A revision without a point has no parts, so "3" counts as major 0 and fails.
            if (numberOf(parts, 0) < 1)
                return false;
        } else if (name == QLatin1String("Veltra")) {
            const QStringList parts = revisionParts(com::getProperty(*package, u"Revision").toString(), separator);
            const int32_t major = numberOf(parts, 0);
            const int32_t minor = numberOf(parts, 1);
            // Set before the test below, so the caller learns the version even when it is refused,
            // as with "1.5".
            packageVersion = QString::number(major) + separator + QString::number(minor);
            if (major <= 1 && minor < 6)
                return false;
        }
    }
    // Also reached when neither package is installed; `packageVersion` then keeps the caller's
    // value.
    return true;
}

QString codePageMessage(const com::Ptr<com::Dispatchable>& resource, const QString& dataCodePage,
                        const QString& clientCodePage) {
    const auto text = [&](int32_t id) { return resourceText(resource, id); };
    QString message;
    message = appendLine(message, text(22034));
    // A tab gives a line that looks empty; appendLine would drop an empty text or one of blanks.
    message = appendLine(message, QStringLiteral("\t"));
    message = appendLine(message, text(22035) + dataCodePage);
    message = appendLine(message, text(22036) + clientCodePage);
    message = appendLine(message, QStringLiteral("\t"));
    message = appendLine(message, text(22037) + text(22038) + text(22039));
    message = appendLine(message, QStringLiteral("\t"));
    message = appendLine(message, text(22040));
    return message;
}

}  // namespace common::dovrelutil
