#include "startup.h"

#include "programservices.h"
#include "regutil.h"

#include "repository/generalservices/projectfile.h"

#include "com/error.h"

namespace createprojfrombl::modWizard {
namespace {

constexpr int32_t kKeyAlreadyExists = 457;
const QString kAccess = QStringLiteral("MS Access");
const QString kAccessDriver = QStringLiteral("Microsoft Access Driver (*.mdb)");
const QString kDriversFile = QStringLiteral("DB Drivers.dat");
const QString kDriversSection = QStringLiteral("Enterprise Drivers");

}  // namespace

bool SkipDocumentsRequested(const QStringList& arguments) {
    return arguments.join(u' ') == u"SKIPDOCS";
}

std::optional<DriverList> RetrieveDrivers() {
    DriverList drivers{{kAccess, kAccessDriver}};
    const std::optional<QString> programFolder = RegUtil::GetVeltraBinDirectory();
    if (!programFolder)
        return std::nullopt;
    if (!RegUtil::EnterpriseDBCreationAllowed())
        return drivers;
    const com::Ptr<repository::ProjectFile> file = repository::ProjectFile::open(AddBackslash(*programFolder) + kDriversFile);
    if (!file || !file->section(kDriversSection))
        return drivers;
    for (const auto& [name, driver] : file->profile().entries(kDriversSection)) {
        for (const auto& held : drivers)
            if (held.first.compare(name, Qt::CaseInsensitive) == 0)
                throw com::Error(int32_t(kKeyAlreadyExists), modErrors::BuildSource(QStringLiteral("ModWizard.RetrieveDrivers"), {}),
                                 QStringLiteral("The database type \"%1\" is listed twice.").arg(name));
        drivers.emplace_back(name, driver);
    }
    return drivers;
}

}  // namespace createprojfrombl::modWizard
