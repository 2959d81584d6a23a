#pragma once

#include "data/constants.h"
#include "data/parameters.h"

#include "repository/database/resultset.h"

#include "com/dispatch.h"

namespace data {

class Recordset;

// ADODB.Command over the data services' connection. A text command (type 1)
// runs its text with "?" markers bound to the parameters in order; the
// database keeps the statement prepared, so re-running with new values
// prepares nothing again. A stored-procedure command (type 4) calls the
// procedure named by its text with the parameters as arguments.
class Command final : public com::AutomationObject<Command> {
public:
    Command();

    com::Variant activeConnection() const { return m_connection; }
    void setActiveConnection(const com::Variant& connection);
    QString commandText() const { return m_text; }
    void setCommandText(const QString& text) { m_text = text; }
    int32_t commandType() const { return m_type; }
    void setCommandType(int32_t type);
    bool prepared() const { return m_prepared; }
    void setPrepared(bool prepared) { m_prepared = prepared; }
    int32_t commandTimeout() const { return m_timeout; }
    void setCommandTimeout(int32_t seconds) { m_timeout = seconds; }
    com::Ptr<Parameters> parameters() const { return m_parameters; }

    com::Ptr<Parameter> createParameter(const com::Variant& name, const com::Variant& type, const com::Variant& direction,
                                        const com::Variant& size, const com::Variant& value) const;
    // Runs the command; values (an array), when given, replace the parameters' values for this run.
    com::Ptr<Recordset> execute(com::Variant& recordsAffected, const com::Variant& values, const com::Variant& options);

    // Runs the command and answers its rows (the recordset's source).
    repository::ResultSet run(const com::Variant& values = com::Variant::missing());

    static const com::DispatchTable& dispatchTable();

private:
    QString statement() const;

    com::Variant m_connection;
    QString m_text;
    int32_t m_type = adCmdUnknown;
    bool m_prepared = false;
    int32_t m_timeout = 30;
    com::Ptr<Parameters> m_parameters;
};

}  // namespace data
