/*
 * Turns query rows and key arrays into dictionaries that are looked up by text. One path reads ids
 * from the base project's database, one puts a derived project key in front of the build's base
 * keys, and one filters a plain array of numbers. The first two report failures through the
 * build's service object; the last has no build state and raises the captured error itself.
 */
#include "sql/relatedprojects.h"

#include "builder/modmain.h"
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "outside/services.h"
#include "sql/relationshipquery.h"
#include "sql/sqlliterals.h"
#include "xml/enumtexts.h"

#include "com/safearray.h"

namespace vlipos {

namespace {

// Starts from the base project's link rows, follows them to the external projects and keeps those
// whose VlGUID also occurs in VlProjects. An external project without such a match is left out.
QString internalRelatedProjectsStatement(int32_t baseProjectKey) {
    return QStringLiteral("SELECT EXTPROJS.ID FROM ") + tableToken(QStringLiteral("VlProjects")) + QStringLiteral(" PROJS,") +
           tableToken(QStringLiteral("VlExternalProjects")) + QStringLiteral(" EXTPROJS,") +
           tableToken(QStringLiteral("VlProjectExternalProjects")) +
           QStringLiteral(" PROJEXTPROJS WHERE ( PROJS.VlGUID = EXTPROJS.VlGUID) AND (EXTPROJS.ID = PROJEXTPROJS.ExternalProjectID) "
                          "AND (PROJEXTPROJS.ProjectID=") +
           formatSQLValue(baseProjectKey, false, kTypeOwn) + QLatin1Char(')');
}

}  // namespace

com::Ptr<scripting::Dictionary> buildInternalRelatedProjects(ViewBuilderData* data) {
    if (!data)
        return {};
    try {
        const int32_t baseKey = data->getBaseProject().get("Key").toLong();
        com::Variant status;
        const Outside recordset = data->getBaseProjectDataServices().object(
            "ExecuteSQL", internalRelatedProjectsStatement(baseKey), int32_t(0), int32_t(0), int32_t(1), com::Variant::byRef(status),
            int32_t(0), int32_t(3));
        const com::Ptr<scripting::Dictionary> list = createDictionary();
        // An empty recordset has EOF and BOF both true and yields an empty dictionary, not a null
        // pointer.
        if (!(recordset.get("EOF").toBool() && recordset.get("BOF").toBool())) {
            while (!recordset.get("EOF").toBool()) {
                const int32_t id = toLongOrZero(recordset.object("Fields").object("Item", int32_t(0)).get("Value"));
                list->add(QString::number(id), id);
                recordset.call("MoveNext");
            }
        }
        return list;
    } catch (...) {
        // No return follows, so the function counts on reportCaught raising the error again.
        reportCaught(data->getIPOS(), QStringLiteral("VlIPOS.modIPOS.buildInternalRelatedProjects"));
    }
}

com::Ptr<scripting::Dictionary> buildBaseKeysList(ViewBuilderData* data, int32_t queryLocation) {
    if (!data)
        return {};
    try {
        const bool row = queryLocation == eQueryLoc_Row;
        // Any location other than eQueryLoc_Row takes the column side. Project key and keys must
        // come from the same side: project key 3 with keys 12 and 15 gives "3.12" and "3.15".
        const QString projectKey = QString::number(row ? data->getDerivedExtProjectKey() : data->getColDerivedExtProjectKey());
        const com::Variant keys = row ? data->getBaseKeys() : data->getBaseColKeys();
        const com::Ptr<scripting::Dictionary> list = createDictionary();
        if (keys.isArray()) {
            for (const com::Variant& key : keys.toArray().values()) {
                // The inner try limits a com::Error to one key: that key is skipped and the rest
                // are still added.
                try {
                    const QString derived = projectKey + QLatin1Char('.') + key.toString();
                    list->add(derived, derived);
                } catch (const com::Error&) {
                }
            }
        }
        return list;
    } catch (...) {
        reportCaught(data->getIPOS(), QStringLiteral("VlIPOS.modIPOS.buildBaseKeysList"));
    }
}

com::Ptr<scripting::Dictionary> CopySingleDimArrayOfLongsToKeyedCollection(const com::Variant& values) {
    try {
        const com::Ptr<scripting::Dictionary> list = createDictionary();
        if (values.isArray()) {
            for (const com::Variant& element : values.toArray().values()) {
                try {
                    const int32_t number = toLongOrZero(element);
                    // Keeps the first of equal numbers and drops what reads as 0 or less: 5, 0,
                    // -2, 5, 9 gives "5" and "9".
                    if (number > 0 && !list->exists(QString::number(number)))
                        list->add(QString::number(number), number);
                } catch (const com::Error&) {
                }
            }
        }
        return list;
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOS.CopySingleDimArrayOfLongsToKeyedCollection")));
    }
}

}  // namespace vlipos
