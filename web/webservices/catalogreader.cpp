/*
 * Turns the catalogue's text file into a collection of Catalog objects, one for each entry line.
 * readCatalog settles the path, raises an error if no file is found there, and then reads line by
 * line through late-bound objects; trimSpaces and isCatalogEntry pick the lines, and entryFor
 * builds the objects. A missing project file is only noted on its own entry, whereas an error
 * raised by a late-bound call ends the whole reading without a collection.
 */
#include "catalogreader.h"

#include "catalog.h"
#include "vlwebservices/typelib.h"

#include "shared/filetest.h"
#include "shared/identity.h"
#include "shared/resourcetext.h"
#include "shared/startservice.h"

#include "com/error.h"
#include "com/latebound.h"

namespace vlwebservices {

namespace {

constexpr int32_t kForReading = 1;
constexpr int32_t kTristateFalse = 0;  // ANSI

QString missingProjectText(const QString& entry, const QString& machine) {
    const QString text = web::getResourceString(kResNoProjectFile, {entry, machine});
    if (!text.isEmpty())
        return text;
    const QChar quote = QLatin1Char('"');
    return QStringLiteral("Cannot locate the VLS file for catalog entry ") + quote + entry + quote + QStringLiteral(" on machine ") +
           quote + machine + quote + QStringLiteral(". Resource Error.");
}

com::Ptr<Catalog> entryFor(const QString& entry, const com::LateBound& files, const QString& machine) {
    const com::Ptr<Catalog> item = com::makeObject<Catalog>();
    item->setProjectPath(entry);
    // fileExists answers with a text, and an empty one means not found. Such an entry keeps its
    // path, gets the message and has no name.
    if (web::fileExists(entry).isEmpty()) {
        item->setProjErrorMsg(missingProjectText(entry, machine));
        return item;
    }
    // A project file without a project section names no project: the entry stands for its name.
    const com::LateBound projectFile = files.object("RetrieveVLSFile", entry);
    // The reference is tested first because RetrieveVLSFile may give no object; the name is then
    // empty, and the next line puts the path in its place.
    const QString name = projectFile ? projectFile.call("KeyValue", QStringLiteral("Project"), QStringLiteral("Name")).toString() : QString();
    item->setProjectName(name.isEmpty() ? entry : name);
    return item;
}

}  // namespace

// Strips only the space character, so tabs stay, unlike with QString::trimmed. "  a b " gives
// begin 2 and end 5, hence "a b"; for a line of spaces begin meets end and the result is empty.
QString trimSpaces(const QString& line) {
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && line.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && line.at(end - 1) == QLatin1Char(' '))
        --end;
    return line.mid(begin, end - begin);
}

// Expects a trimmed line: only the first character is looked at, so an indented comment would
// otherwise count as an entry.
bool isCatalogEntry(const QString& trimmedLine) {
    return !trimmedLine.isEmpty() && !trimmedLine.startsWith(QLatin1Char('\''));
}

com::Ptr<vb::Collection> readCatalog(const QString& path) {
    const QString catalogPath = path.isEmpty() ? web::getAppPath() + QStringLiteral("CATALOG.TXT") : path;
    const QString machine = web::getMachineName();
    if (web::fileExists(catalogPath).isEmpty())
        throw com::Error(com::objectError(kResNoCatalog), QStringLiteral("VlWebServices.Application.getCatalog"),
                         web::getResourceString(kResNoCatalog, {catalogPath, machine}));

    const com::LateBound fileSystem(web::startService(QStringLiteral("Scripting.FileSystemObject"), QString(), QStringLiteral("SCCRUN.dll")));
    const com::LateBound stream = fileSystem.object("OpenTextFile", catalogPath, kForReading, false, kTristateFalse);
    const com::LateBound files(web::startService(QStringLiteral("VlGeneralServices.Files"), QString(), QStringLiteral("VlGeneralServices.dll")));

    const com::Ptr<vb::Collection> catalog = vb::Collection::create();
    while (!stream.get("AtEndOfStream").toBool()) {
        const QString entry = trimSpaces(stream.call("ReadLine").toString());
        if (isCatalogEntry(entry))
            catalog->add(com::Variant(com::Ptr<com::Dispatchable>(entryFor(entry, files, machine))));
    }
    stream.call("Close");
    return catalog;
}

}  // namespace vlwebservices
