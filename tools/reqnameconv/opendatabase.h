#pragma once

#include "repository/dataservices/dataservices.h"

#include <QString>

namespace reqnameconv {

// The table-name marker the data services expect before each table name.
inline const QString kTableMarker = QStringLiteral("\u0005\u0001\u0006");

// The data services bound to a project's connection, closed when this goes.
class OpenDatabase {
public:
    explicit OpenDatabase(const QString& connection) : m_data(com::makeObject<repository::DataServices>()) {
        m_data->openDatabase(connection);
    }
    ~OpenDatabase() {
        try {
            m_data->closeDatabase();
        } catch (...) {
            // Closing is best effort.
        }
    }
    OpenDatabase(const OpenDatabase&) = delete;
    OpenDatabase& operator=(const OpenDatabase&) = delete;
    repository::DataServices& operator*() const { return *m_data; }
    repository::DataServices* operator->() const { return m_data.get(); }

private:
    com::Ptr<repository::DataServices> m_data;
};

}  // namespace reqnameconv
