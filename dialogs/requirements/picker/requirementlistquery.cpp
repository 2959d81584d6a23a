/*
 * Turns a ListFilter into one SQL statement, reads the single form of extra criteria a caller may
 * give, and formats the row texts of the list. The parser hands back only a number, which fits
 * ListFilter::excludedKey, so the criteria text has no path into the statement. The functions work
 * on their arguments and share no state.
 */
#include "requirements/picker/requirementlistquery.h"

#include "utilities/dialogutilities.h"

#include "com/error.h"

#include <QRegularExpression>

namespace vlrequirementgui::picker {

namespace {

QString table(const char* name) {
    return QString::fromUtf16(kTableMarker) + QLatin1String(name);
}

// Null and empty values both become an empty string here, so a caller that must tell them apart
// has to test the variant itself, as listRowText does for the text.
QString textOf(const com::Variant& value) {
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

}  // namespace

QString buildRequirementListQuery(const ListFilter& filter) {
    const QString r = table("VLREQUIREMENTS");
    const QString pr = table("VLPROJECTREQUIREMENTS");
    const QString rt = table("VLREQUIREMENTTYPES");
    const QString prt = table("VLPROJECTREQUIREMENTTYPES");
    const QString project = QString::number(filter.projectKey);

    const QString select = QStringLiteral("SELECT ") + r + QStringLiteral(".ID, ") + r + QStringLiteral(".REQUIREMENTPREFIX, ") + r +
                           QStringLiteral(".REQUIREMENTTEXT, ") + r + QStringLiteral(".REQUIREMENTNAME");
    const QString from = QStringLiteral("From ") + r + QStringLiteral(", ") + pr + QStringLiteral(", ") + rt + QStringLiteral(", ") + prt;

    // Each optional condition below ends with AND, because the join conditions always follow. With
    // no filter set the clause is still complete: WHERE and then the joins.
    QString where = QStringLiteral("WHERE");
    // Tests whether a key is present, not its value: a type key of 0 still adds the condition.
    if (filter.typeKey)
        where += u' ' + r + QStringLiteral(".REQUIREMENTTYPEID = ") + QString::number(*filter.typeKey) + QStringLiteral(" AND");
    if (filter.location == LocationFilter::DatabaseOnly)
        where += QStringLiteral(" (") + r + QStringLiteral(".BOOKMARKDOCUMENTID Is Null Or ") + r +
                 QStringLiteral(".BOOKMARKDOCUMENTID = 0) AND");
    else if (filter.location == LocationFilter::Document)
        where += u' ' + r + QStringLiteral(".BOOKMARKDOCUMENTID = ") + QString::number(filter.documentKey) + QStringLiteral(" AND");
    where += u' ' + r + QStringLiteral(".ID = ") + pr + QStringLiteral(".REQUIREMENTID AND ") + pr + QStringLiteral(".PROJECTID = ") +
             project + QStringLiteral(" AND ") + rt + QStringLiteral(".ID = ") + r + QStringLiteral(".REQUIREMENTTYPEID AND ") + prt +
             QStringLiteral(".REQUIREMENTTYPEID = ") + rt + QStringLiteral(".ID AND ") + prt + QStringLiteral(".PROJECTID = ") + project;
    // Nothing is certain to follow this condition, so it brings its own leading AND instead of a
    // trailing one.
    if (filter.excludedKey)
        where += QStringLiteral(" AND ") + r + QStringLiteral(".ID <> ") + QString::number(*filter.excludedKey);

    const QString order = QStringLiteral("ORDER BY ") + rt + QStringLiteral(".REQUIREMENTPREFIX,") + r + QStringLiteral(".LONGTAGNUMBER");
    return select + u' ' + from + u' ' + where + u' ' + order;
}

std::optional<int32_t> parseAdditionalCriteria(const QString& criteria) {
    if (criteria.isEmpty())
        return std::nullopt;
    static const QRegularExpression form(
        QStringLiteral("^\\s*AND\\s+(?:\\x{0005}\\x{0001}\\x{0006})?VLREQUIREMENTS\\.ID\\s*<>\\s*(-?[0-9]{1,10})\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // Without a match ok stays false and the error below is raised. The pattern allows ten digits,
    // which always fit a qlonglong, so the range test decides the rest: 9999999999 matches but
    // exceeds INT32_MAX and is refused.
    const QRegularExpressionMatch match = form.match(criteria);
    bool ok = false;
    const qlonglong key = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    if (!ok || key < INT32_MIN || key > INT32_MAX)
        throw com::Error(com::kErrInvalidProcedureCall, QStringLiteral("VlRequirementGUI.ReqBrowser.AdditionalCriteria"),
                         QStringLiteral("AdditionalCriteria accepts only \"AND VLREQUIREMENTS.ID <> <key>\"."));
    return int32_t(key);
}

QString listRowText(const com::Variant& prefix, const com::Variant& text, const com::Variant& name,
                    const QString& noTextCaption) {
    const QString head = textOf(prefix) + QStringLiteral(": ");
    QString row;
    if (const QString n = textOf(name); !n.isEmpty())
        row = head + dialogs::DialogUtilities::removeLineBreaks(n);
    else if (text.isNull())
        row = head + noTextCaption;
    else
        row = head + dialogs::DialogUtilities::removeLineBreaks(textOf(text)).left(100);
    // The limit counts the prefix and the ": " too. With prefix SR1 the head takes 5 characters,
    // so 65 characters of text reach 70 and get the dots although nothing is cut off.
    if (row.size() >= 70)
        row = row.left(70) + QStringLiteral("...");
    return row;
}

}  // namespace vlrequirementgui::picker
