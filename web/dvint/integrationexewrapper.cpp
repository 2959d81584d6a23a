/*
 * Forwards four operations to one late-bound tool of the integration engine. dvTool fetches that
 * tool through the connector when a method first needs it and keeps it for the life of the
 * wrapper. Text that the tool may change travels in local Variants passed by reference and is
 * copied back after the call, so the caller's strings stay as they were if the call throws. Errors
 * are not caught here and reach the caller. Creating and refreshing write trace lines; logon and
 * information add none of their own.
 */
#include "integrationexewrapper.h"

#include "vlwebdvint/typelib.h"

#include "shared/tracelog.h"

#include "com/activation.h"

namespace vlwebdvint {

void IntegrationEXEWrapper::writeTrace(const QString& text) const {
    if (m_bTrace)
        web::appendTraceLine(web::traceLogPath(QStringLiteral("VlWebDVInt"), QStringLiteral("VlWebDVInt.txt")), text);
}

// Each step is traced once it has succeeded, so the last line in the log shows how far the chain
// got. The member is set only by the final step: if a step throws, it stays empty and the next
// call starts again from the connector.
const com::LateBound& IntegrationEXEWrapper::dvTool() {
    if (!m_oDVTool) {
        const com::LateBound connector(com::createObject(u"PlexorIntegration.Connector"));
        writeTrace(QStringLiteral("Got the connector"));
        const com::LateBound integration = connector.object("GetUniqueInstance");
        writeTrace(QStringLiteral("Done with GetUniqueInstance"));
        m_oDVTool = integration.object("GetDovrelTool");
        writeTrace(QStringLiteral("Got DVTool instance"));
    }
    return m_oDVTool;
}

bool IntegrationEXEWrapper::createDVReqFromVeltra(const com::Ptr<com::Dispatchable>& attrValue, QString& returnValue, QString& error,
                                                  bool web) {
    // Fetched before the first trace line, so on first use the log shows the three connection
    // steps ahead of the creation.
    const com::LateBound& tool = dvTool();
    writeTrace(QStringLiteral("Trying to create DV Requirement"));
    // The Variants start with the caller's texts, so the tool sees what was passed in as well as
    // being able to replace it.
    com::Variant value(returnValue);
    com::Variant text(error);
    const int32_t result = tool.call("CreateFromVeltra", attrValue, com::Variant::byRef(value), com::Variant::byRef(text), web).toLong();
    returnValue = value.toString();
    error = text.toString();
    writeTrace(QStringLiteral("Done Creating DV Req and The Return code is ") + QString::number(result));
    writeTrace(QStringLiteral("In local normal exit"));
    // Just the code 3 means failure: 0, 1 and 2 all give true. The error text plays no part, so it
    // can be filled even when the result is true.
    return result != kEngineError;
}

int32_t IntegrationEXEWrapper::refreshDVReqFromVeltra(const com::Ptr<com::Dispatchable>& requirement, QString& error, bool web) {
    const com::LateBound& tool = dvTool();
    writeTrace(QStringLiteral("Trying to Refresh DV Requirement"));
    com::Variant text(error);
    const int32_t result = tool.call("RefreshRequirementFromYL", requirement, com::Variant::byRef(text), web).toLong();
    error = text.toString();
    writeTrace(QStringLiteral("Done Refreshing DV Req and The Return code is ") + QString::number(result));
    writeTrace(QStringLiteral("In local normal exit"));
    // The code goes back unchanged, -1 included. Here 3 is eRefresh_Both, not the failure that the
    // same number means for a creation.
    return result;
}

bool IntegrationEXEWrapper::getDVInfo(com::Variant& project, QString& schema, QString& database, QString& error) {
    com::Variant schemaValue(schema), databaseValue(database), errorValue(error);
    // project is already a Variant and is passed on directly; the three strings need Variants of
    // their own to go by reference.
    const bool found = dvTool()
                           .call("GetDVInfo", com::Variant::byRef(project), com::Variant::byRef(schemaValue),
                                 com::Variant::byRef(databaseValue), com::Variant::byRef(errorValue))
                           .toBool();
    schema = schemaValue.toString();
    database = databaseValue.toString();
    error = errorValue.toString();
    return found;
}

bool IntegrationEXEWrapper::dvLogon(QString& schema, QString& database, QString& userName, QString& password, QString& error) {
    com::Variant schemaValue(schema), databaseValue(database), userValue(userName), passwordValue(password), errorValue(error);
    const bool done = dvTool()
                          .call("DVLogon", com::Variant::byRef(schemaValue), com::Variant::byRef(databaseValue), com::Variant::byRef(userValue),
                                com::Variant::byRef(passwordValue), com::Variant::byRef(errorValue))
                          .toBool();
    // Copied back whatever the result, so the caller also gets the tool's error text when the
    // logon returns false.
    schema = schemaValue.toString();
    database = databaseValue.toString();
    userName = userValue.toString();
    password = passwordValue.toString();
    error = errorValue.toString();
    return done;
}

// Late-bound callers find the methods by the names given here, which differ from the C++ names in
// their first letters.
const com::DispatchTable& IntegrationEXEWrapper::dispatchTable() {
    using C = IntegrationEXEWrapper;
    static const auto table = com::DispatchTable::of<C>(QStringLiteral("IntegrationEXEWrapper"))
        .method("CreateDVReqFromVeltra", &C::createDVReqFromVeltra)
        .method("GetDVInfo", &C::getDVInfo)
        .method("DVLogon", &C::dvLogon)
        .method("RefreshDVReqFromVeltra", &C::refreshDVReqFromVeltra);
    return table;
}

}  // namespace vlwebdvint
