#pragma once

// The ODBC data sources unixODBC knows, read from its user and system
// configuration (odbc.ini; ODBCINI / ODBCSYSINI move the files) at each call.

#include <QString>

#include <utility>
#include <vector>

namespace win {

struct OdbcDataSource {
    QString name;
    QString driver;                                 // the section's Driver entry
    std::vector<std::pair<QString, QString>> values;  // every entry in file order
};

// The sources in unixODBC's order (user file first, then the system file; a
// name in both counts once).
std::vector<OdbcDataSource> odbcDataSources();

}  // namespace win
