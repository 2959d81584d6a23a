#pragma once

#include "data/constants.h"

#include "repository/dataservices/datarecordset.h"

#include "com/dispatch.h"
#include "com/variant.h"

namespace data {

// ADODB.Recordset: opened on a Command or on SQL text with a connection; the
// rows are fetched whole at Open (a client cursor whatever the settings), so
// RecordCount is exact for every cursor type. Text opened with an updatable
// lock (pessimistic, optimistic, batch-optimistic) writes back as the data
// services' recordsets do; a command's rows are read-only. Fields, BOF, EOF,
// the moves and RecordCount are those of the data services' recordset.
class Recordset final : public com::AutomationObject<Recordset> {
public:
    Recordset() = default;
    // An open recordset over rows fetched already (Command.Execute).
    explicit Recordset(repository::ResultSet rows);

    void open(const com::Variant& source, const com::Variant& activeConnection, const com::Variant& cursorType,
              const com::Variant& lockType, const com::Variant& options);
    void close();
    int32_t state() const { return m_rows ? adStateOpen : adStateClosed; }

    bool bof() const { return rows().bof(); }
    bool eof() const { return rows().eof(); }
    void moveFirst() { rows().moveFirst(); }
    void moveLast() { rows().moveLast(); }
    void moveNext() { rows().moveNext(); }
    void movePrevious() { rows().movePrevious(); }
    int32_t recordCount() const { return rows().recordCount(); }
    // The Fields collection, or with an index the field itself (rs("FID")).
    com::Variant fields(const com::Variant& index);

    com::Variant activeConnection() const { return m_connection; }
    void setActiveConnection(const com::Variant& connection);
    com::Variant source() const { return m_source; }
    int32_t cursorType() const { return m_cursorType; }
    void setCursorType(int32_t type);
    int32_t lockType() const { return m_lockType; }
    void setLockType(int32_t type);
    int32_t cursorLocation() const { return m_cursorLocation; }
    void setCursorLocation(int32_t location);
    int32_t marshalOptions() const { return m_marshalOptions; }
    void setMarshalOptions(int32_t options) { m_marshalOptions = options; }

    repository::DataRecordset& rows() const;

    static const com::DispatchTable& dispatchTable();

private:
    void requireClosed() const;

    com::Ptr<repository::DataRecordset> m_rows;
    com::Variant m_connection;
    com::Variant m_source;
    int32_t m_cursorType = adOpenForwardOnly;
    int32_t m_lockType = adLockReadOnly;
    int32_t m_cursorLocation = adUseServer;
    int32_t m_marshalOptions = adMarshalAll;
};

}  // namespace data
