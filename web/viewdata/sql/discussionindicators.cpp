/*
 * Finds which of the given requirements have a discussion with status 1, using a single statement.
 * The keys travel as one text parameter that a subquery for the engine at hand takes apart again,
 * so the subquery and the parameter must be made for the same engine name. The requirement ids
 * that come back are turned into a dictionary at the end; when there is no key to send, the
 * database is not asked.
 */
#include "sql/discussionindicators.h"

#include "builder/modmain.h"
#include "sql/relatedprojects.h"
#include "sql/relationshipquery.h"

#include "com/safearray.h"

namespace vlipos {

namespace {
// ADO's type number for a variable-length Unicode text, the type of the parameter that carries the
// key list.
constexpr int32_t kAdVarWChar = 202;
}  // namespace

com::Ptr<scripting::Dictionary> buildDisussionIndicatorList(const com::Variant& keys, const Outside& dataServices) {
    try {
        const QString engineName = dataServices.get("DatabaseEngineName").toString();
        // DISTINCT, because a requirement that takes part in several open discussions would
        // otherwise come back once for each of them.
        const QString statement = QStringLiteral("SELECT DISTINCT DISCREQS.REQUIREMENTID FROM ") +
                                  tableToken(QStringLiteral("VlDiscussionRequirements")) + QStringLiteral(" DISCREQS, ") +
                                  tableToken(QStringLiteral("VlDiscussions")) +
                                  QStringLiteral(" DISCS WHERE DISCREQS.DISCUSSIONID = DISCS.ID AND DISCS.STATUS = 1 "
                                                 "AND DISCREQS.REQUIREMENTID IN (") +
                                  keyListSubquery(engineName) + QLatin1Char(')');
        const QString list = keyListParameter(keysOf(keys), engineName);
        std::vector<com::Variant> found;
        if (!list.isEmpty()) {
            // One statement for all keys, the list bound as one parameter.
            const Outside command = prepareAdoCommand(dataServices, statement, kAdVarWChar, 1);
            command.object("Parameters").object("Item", int32_t(0)).let("Value", list);
            const Outside recordset = openReadOnly(command);
            // An ADO field shows the value of the recordset's current row, so it is fetched once
            // and read again after each MoveNext.
            const Outside field = recordset.object("Fields").object("Item", int32_t(0));
            for (; !recordset.get("EOF").toBool(); recordset.call("MoveNext"))
                found.push_back(field.get("Value"));
        }
        // This step makes the dictionary, also from an empty array, so the caller gets a
        // dictionary when no requirement was found.
        return CopySingleDimArrayOfLongsToKeyedCollection(com::SafeArray::fromVector(std::move(found)));
    } catch (...) {
        raiseCapturedError(captureError(QStringLiteral("VlIPOS.modIPOS.buildDisussionIndicatorList")));
    }
}

}  // namespace vlipos
