#include "repository/exportengine/historyelements.h"

#include "repository/exportengine/exportcontext.h"
#include "repository/exportengine/xmlbuilder.h"

#include "repository/model/rowvalues.h"

#include <algorithm>

namespace repository {

namespace {

// "1.0012" -> 10012, so that "1.0010" follows "1.0009" whatever the widths.
int64_t versionOrder(const QString& number) {
    const qsizetype dot = number.indexOf(u'.');
    if (dot < 0)
        return number.toLongLong() * 100000;
    return number.left(dot).toLongLong() * 100000 + number.mid(dot + 1).toLongLong();
}

}  // namespace

QHash<int32_t, std::vector<ExportedRevision>> loadHistory(ExportContext& context, HistoryOwner owner, const KeyFilter& owners) {
    const char* table = owner == HistoryOwner::Requirement ? "VLREQUIREMENTHISTORY"
                        : owner == HistoryOwner::Document  ? "VLDOCUMENTHISTORY"
                                                           : "VLPROJECTHISTORY";
    const int overflowType = owner == HistoryOwner::Requirement ? 1 : owner == HistoryOwner::Document ? 2 : 3;
    const ResultSet rows = runFiltered(context.db(), QStringLiteral(
        "SELECT H.ID, H.VERSIONNUMBER, H.VERSIONLABEL, H.VERSIONUSERID, H.VERSIONDATETIME, H.VERSIONREASON, H.FLAGS, "
        "O.OVERFLOWVERSIONREASON FROM %1 H LEFT JOIN VLOVERFLOWHISTORY O ON O.OVERFLOWTYPE = ? AND O.OVERFLOWID = H.ID "
        "AND O.OVERFLOWVERSIONNUMBER = H.VERSIONNUMBER WHERE ").arg(QLatin1String(table)), QStringLiteral("H.ID"), owners, {},
        {overflowType});
    QHash<int32_t, std::vector<ExportedRevision>> byOwner;
    for (qsizetype i = 0; i < rows.rowCount(); ++i) {
        RowReader r(rows, i);
        const int32_t ownerKey = r.integer();
        ExportedRevision h;
        h.number = r.text();
        h.label = r.text();
        h.userKey = r.integer();
        h.dateTime = r.timestamp();
        h.reason = r.text();
        h.flags = r.integer();
        const QString whole = r.text();
        if (!whole.isNull())
            h.reason = whole;
        byOwner[ownerKey].push_back(std::move(h));
    }
    for (std::vector<ExportedRevision>& list : byOwner)
        std::stable_sort(list.begin(), list.end(),
                         [](const ExportedRevision& a, const ExportedRevision& b) { return versionOrder(a.number) < versionOrder(b.number); });
    return byOwner;
}

void writeHistory(ExportContext& context, xml::Node& parent, const std::vector<ExportedRevision>& rows) {
    xml::Node& history = XmlBuilder::element(parent, QStringLiteral("History"));
    for (const ExportedRevision& h : rows) {
        xml::Node& v = XmlBuilder::element(history, QStringLiteral("RVer"));
        XmlBuilder::text(v, QStringLiteral("VNum"), h.number);
        XmlBuilder::text(v, QStringLiteral("VLbl"), h.label);
        XmlBuilder::text(v, QStringLiteral("VUGUID"), h.userKey > 0 ? context.userGuid(h.userKey) : QString());
        XmlBuilder::text(v, QStringLiteral("VDate"), xmltext::dateTime(h.dateTime));
        XmlBuilder::text(v, QStringLiteral("VResn"), h.reason);
        XmlBuilder::text(v, QStringLiteral("RTextFlag"), xmltext::number(h.flags));
    }
}

}  // namespace repository
