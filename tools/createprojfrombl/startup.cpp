#include "startup.h"

#include "plainimportcontext.h"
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
constexpr int32_t kErrorBox = 20083;
constexpr int32_t kInstallFolderNotSet = 20119;
constexpr int32_t kPathNotFound = 76;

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

DriverList RequireDrivers() {
    std::optional<DriverList> drivers = RetrieveDrivers();
    if (!drivers)
        throw com::Error(com::kObjectErrorBase + kPathNotFound, QStringLiteral("ModWizard.RetrieveDrivers"),
                         PlainImportContext::programText(kInstallFolderNotSet));
    return std::move(*drivers);
}

QString StartupErrorText(int32_t number, const QString& description) {
    return PlainImportContext::programText(
        kErrorBox, {QStringLiteral("Modwizard.InitGlobalObjects"), QString::number(number), description, QString()});
}

}  // namespace createprojfrombl::modWizard
