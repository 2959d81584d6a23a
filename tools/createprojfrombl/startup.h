#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

#include <optional>
#include <utility>
#include <vector>

namespace createprojfrombl::modWizard {

// Database type name → driver name, in the order the database list shows them.
using DriverList = std::vector<std::pair<QString, QString>>;

// True for exactly one argument "SKIPDOCS" (case counts).
bool SkipDocumentsRequested(const QStringList& arguments);

// "MS Access" first, then the entries of the section "Enterprise Drivers" of "DB Drivers.dat" in
// the product's program folder (read only while enterprise database creation is allowed);
// nothing without a readable install folder. A type name twice raises 457 with the source
// "ModWizard.RetrieveDrivers".
std::optional<DriverList> RetrieveDrivers();

// The program's start: RetrieveDrivers, or raises the error that names the install-folder
// setting and how to store it (text 20119) when it gives nothing.
DriverList RequireDrivers();

// The error box's text of a failed start (text 20083, source "Modwizard.InitGlobalObjects").
QString StartupErrorText(int32_t number, const QString& description);

}  // namespace createprojfrombl::modWizard
