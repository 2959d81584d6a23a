// Project and destination selection: the same-database test, the write test of a project file
// and the product folder from the registry.
#include "modprojectmove.h"
#include "moveinterruption.h"

#include "repository/generalservices/projectfile.h"
#include "repository/project/projectfile.h"
#include "win/codepage.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace datatransport::modProjectMove {
namespace {

// IsSameDatabase answers false for two links with this driver, even when all their other values
// agree.
constexpr auto kAccessDriver = "Microsoft Access Driver (*.mdb)";
// Stands in the project's Name between the two saves of the write test, then gives way to the old
// name.
constexpr auto kProbeName = "DTCW";
constexpr auto kBinSuffix = "\\BIN";
constexpr win::DWORD kRegistryBufferSize = 1024;
const QString kProductKey = QStringLiteral("Software\\Sefton Software\\Veltra\\4.0\\Application");

QString value(const repository::ProjectFile& file, const char* section, const char* key) {
    return file.keyValue(QLatin1String(section), QLatin1String(key));
}

bool sameText(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The database a link file names; a SQLite file's relative path counts from the link file's folder.
QString databaseNamed(const repository::ProjectFile& file, const QString& driver) {
    const QString database = value(file, "ODBC", "Database");
    // Outside SQLite the value is a database name, not a path, so it is compared as it stands.
    if (!sameText(driver, QLatin1String("QSQLITE")) && !sameText(driver, QLatin1String("SQLITE")))
        return database;
    // With the link file in /a/other, "../Plan.vldb" becomes /a/Plan.vldb. Without cleanPath the
    // ".." could stay in the text, and two spellings of one path would differ.
    return QDir::cleanPath(repository::resolvedPath(database, file.folder()));
}

// Writes the bytes the file held back in place, replacing it whole.
bool restoreBytes(const QString& path, const QByteArray& bytes) {
    // QSaveFile collects the bytes in a temporary file until commit, so a failed open or a short
    // write leaves the file at the path as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

bool IsSameDatabase(const repository::ProjectFile& source, const repository::ProjectFile& destination) {
    const QString driver = value(source, "ODBC", "Driver");
    // Once this test passes, the source's driver stands for both sides below.
    if (!sameText(driver, value(destination, "ODBC", "Driver")) || sameText(driver, QLatin1String(kAccessDriver)))
        return false;
    const bool sameSchema = sameText(value(source, "Database Account", "Schema"), value(destination, "Database Account", "Schema"));
    const QString alias = value(source, "ODBC", "DBALIAS");
    // The source's alias is not empty here, so a destination without one never matches. Server and
    // database are not looked at in this branch.
    if (!alias.isEmpty())
        return sameText(alias, value(destination, "ODBC", "DBALIAS")) && sameSchema;
    // Two links that both lack a server agree here, as two SQLite links do.
    if (!sameText(value(source, "ODBC", "Server"), value(destination, "ODBC", "Server")))
        return false;
    return sameSchema && sameText(databaseNamed(source, driver), databaseNamed(destination, driver));
}

// Tests by really saving the file twice, first with the probe's name and then with the old one.
// Only when both saves succeed is the answer true.
bool CanWriteProjectFile(const QString& projectFilePath) {
    const com::Ptr<repository::ProjectFile> file = GetVLS(projectFilePath);
    if (!file)
        return false;
    QFile original(file->location());
    if (!original.open(QIODevice::ReadOnly))
        return false;
    // Read before the first save, because these bytes are what restoreBytes puts back if the
    // second save fails.
    const QByteArray bytes = original.readAll();
    original.close();
    const QString name = value(*file, "Project", "Name");
    // Ctrl-C between the two saves ends the program once the name is back.
    const MoveInterruption deferred;
    try {
        file->setValue(QStringLiteral("Project"), QStringLiteral("Name"), QLatin1String(kProbeName), {}, {});
        file->save(QString());
    } catch (const com::Error&) {
        return false;
    }
    try {
        file->setValue(QStringLiteral("Project"), QStringLiteral("Name"), name, {}, {});
        file->save(QString());
        return true;
    } catch (const com::Error&) {
        // The probe's name must not stay in the project file.
        restoreBytes(file->location(), bytes);
        return false;
    }
}

// The text is emptied first, so every failure leaves it empty. Only a value of type REG_SZ is
// accepted.
bool QueryRegistryValue(win::HKEY root, const QString& key, const QString& valueName, QString& text) {
    text.clear();
    win::HKEY opened{};
    if (win::regOpenKeyEx(root, key, 0, win::KEY_ALL_ACCESS, &opened) != win::ERROR_SUCCESS)
        return false;
    QByteArray buffer(kRegistryBufferSize, '\0');
    win::DWORD size = kRegistryBufferSize;
    win::DWORD type = 0;
    const win::LSTATUS status =
        win::regQueryValueEx(opened, valueName, &type, reinterpret_cast<std::uint8_t*>(buffer.data()), &size);
    // Closed before the status is judged, so that the failing path releases the key too.
    win::regCloseKey(opened);
    if (status != win::ERROR_SUCCESS || type != win::REG_SZ)
        return false;
    // The query has replaced the buffer's size with the count of bytes stored. That count can
    // include a closing null, which TrimAtNull then takes off.
    buffer.truncate(size);
    text = TrimAtNull(win::fromAnsi(buffer));
    return true;
}

QString TrimAtNull(const QString& text) {
    const qsizetype end = text.indexOf(QChar(u'\0'));
    return end < 0 ? text : text.left(end);
}

// "C:\Program Files\Veltra\bin" loses its last four characters and gives "C:\Program
// Files\Veltra". A missing value or a path with another ending gives an empty string.
QString GetVeltraPath() {
    QString path;
    if (!QueryRegistryValue(win::HKEY_CURRENT_USER, kProductKey, QStringLiteral("path"), path))
        return {};
    return path.endsWith(QLatin1String(kBinSuffix), Qt::CaseInsensitive) ? path.chopped(qsizetype(qstrlen(kBinSuffix)))
                                                                          : QString();
}

}  // namespace datatransport::modProjectMove
