// The statements of a package's documents, views and requirements.
#include "packages/packagebuilder.h"

#include "builder/modmain.h"
#include "service/ipos.h"
#include "packages/packagebuilderdata.h"
#include "sql/relationshipquery.h"
#include "sql/sqlliterals.h"

#include "vlipos/vlipos.h"

namespace vlipos {

namespace {
// Requirements whose LongTagNumber has more than 10 characters appear neither in the rows nor in
// the child counts.
constexpr int32_t kMaxLongTagLength = 10;

QString T(const char* table) {
    return tableToken(QLatin1String(table));
}

// Members of every kind share one table with a key column per kind, so the NOT NULL test picks the
// rows of the wanted kind. For DOCUMENTID and package 7 the condition reads PACKAGEID = 7 AND
// DOCUMENTID IS NOT NULL.
QString memberSubquery(const char* column, int32_t packageKey) {
    return QStringLiteral("SELECT %1 FROM ").arg(QLatin1String(column)) + T("VlPackageElements") +
           QStringLiteral(" WHERE PACKAGEID = %1 AND %2 IS NOT NULL").arg(packageKey).arg(QLatin1String(column));
}

}  // namespace

// Chooses by one single kind, not by a set of bits: 3 (package and document) falls to the default
// and gives an empty text. getPackageData therefore calls it once for each kind it wants. The
// collectors find these columns by name, so a renamed column must change there too.
QString PackageBuilder::BuildLoadElementsQuery(PackageBuilderData& data, int32_t elementType, int32_t packageKey, bool count) const {
    try {
        switch (elementType) {
        case ePkgElem_Document:
            return QStringLiteral("SELECT ID, NAME, OFFLINESTATUS, DESCRIPTION, FLAGS FROM ") + T("VlDocuments") +
                   QStringLiteral(" WHERE ID IN (") + memberSubquery("DOCUMENTID", packageKey) + QStringLiteral(") ORDER BY NAME");
        case ePkgElem_View: {
            QString sql = QStringLiteral("SELECT ID, VIEWNAME, VIEWTYPE, VISIBILITY, VIEWDESCRIPTION, PROPERTIES FROM ") + T("VlViews") +
                          QStringLiteral(" WHERE ID IN (") + memberSubquery("VIEWID", packageKey) + QLatin1Char(')');
            if (m_includeOnlyAttributeMtrixViews)
                sql += QStringLiteral(" AND VIEWTYPE=%1").arg(int32_t(eViewType_ReqAttrMatrix));
            const int32_t userKey = data.getBaseProject().get("UserKey").toLong();
            // The outer brackets keep the package condition in force for both halves of the OR.
            // Personal views come only for their owner: with user key 5 they need ViewUserID = 5.
            sql += QStringLiteral(" AND (Visibility=") +
                   formatSQLValue(com::Variant(getBooleanSQLValue(eViewVis_ProjectWide)), false, kTypeOwn) +
                   QStringLiteral(" OR (Visibility=") +
                   formatSQLValue(com::Variant(getBooleanSQLValue(eViewVis_Personal)), false, kTypeOwn) +
                   QStringLiteral(" AND ViewUserID = %1))").arg(userKey) + QStringLiteral(" ORDER BY VIEWTYPE, VIEWNAME");
            return sql;
        }
        case ePkgElem_Requirement: {
            // Both requirement statements are built on this selection, so child counts are asked
            // only for requirements that pass the same package and length tests.
            const QString inner = QStringLiteral("SELECT ID FROM ") + T("VlRequirements") + QStringLiteral(" WHERE ID IN (") +
                                  memberSubquery("REQUIREMENTID", packageKey) + QStringLiteral(") AND (") +
                                  getLengthFunction(data.getBaseProjectDataServices()) +
                                  QStringLiteral("(LongTagNumber) <= %1)").arg(kMaxLongTagLength);
            // Requirements without a TYPE 1 relationship get no row here and keep the "0" that
            // collectRequirements gave them. setChildCounts reads the two columns by position, so
            // their order matters.
            if (count)
                return QStringLiteral("SELECT REQUIREMENTID, COUNT(REQUIREMENTID) FROM ") + T("VlToRelationships") +
                       QStringLiteral(" WHERE REQUIREMENTID IN (") + inner +
                       QStringLiteral(") AND TYPE = 1 GROUP BY REQUIREMENTID ORDER BY REQUIREMENTID");
            const QString reqs = T("VlRequirements");
            const QString types = T("VlRequirementTypes");
            // Both tables have ID and REQUIREMENTPREFIX, so these columns must carry their table's
            // name or the statement is ambiguous.
            return QStringLiteral("SELECT ") + reqs + QStringLiteral(".ID, REQUIREMENTNAME, REQUIREMENTTEXT, ") + reqs +
                   QStringLiteral(".REQUIREMENTPREFIX, FLAGS, BOOKMARKDOCUMENTID FROM ") + reqs + QStringLiteral(", ") + types +
                   QStringLiteral(" WHERE ") + types + QStringLiteral(".ID = ") + reqs + QStringLiteral(".REQUIREMENTTYPEID AND ") +
                   reqs + QStringLiteral(".ID IN (") + inner + QStringLiteral(") ORDER BY ") + types +
                   QStringLiteral(".REQUIREMENTPREFIX, LONGTAGNUMBER");
        }
        default:
            return {};
        }
    } catch (...) {
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.PackageBuilder.BuildLoadElementsQuery"));
    }
}

}  // namespace vlipos
