/*
 * Runs a statement through the project's data services, joins the keys of its rows into one text
 * and fetches all those requirements in a single call.
 */
#include "linkedrequirements.h"

namespace modelling {

namespace {

constexpr int32_t kKeyList = 11;
constexpr int32_t kRequirementWeight = 4;
constexpr int32_t kPageSize = 1000;
constexpr int32_t kResultMode = 2;

}  // namespace

com::LateBound requirementsOfQuery(const com::LateBound& project, const QString& statement) {
    const com::Variant instance = project.object("Application").object("ServerInformation").get("Instance");
    const com::LateBound rows = project.object("DataServices", instance).object("GetRecordset", statement);
    // Tested before MoveFirst, so an empty result is never moved.
    if (!rows || rows.get("EOF").toBool())
        return {};
    QString keys;
    rows.call("MoveFirst");
    while (!rows.get("EOF").toBool()) {
        const QString key = rows.object("Fields").object("Item", QStringLiteral("RequirementID")).get("Value").toString();
        // Rows 12 and 15 give "12, 15"; a key found in two rows is listed twice.
        keys += keys.isEmpty() ? key : QStringLiteral(", ") + key;
        rows.call("MoveNext");
    }
    // Rows whose keys are all blank give no list, so nothing is fetched.
    if (keys.trimmed().isEmpty())
        return {};
    return project.object("GetRequirements", keys, kKeyList, kRequirementWeight, 0, kPageSize, kResultMode);
}

}  // namespace modelling
