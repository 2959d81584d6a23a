/*
 * Serves the root automation object, whose constructor makes one session that the objects it hands
 * out share. Open documents, visibility and the quit flag live in that session, while version,
 * converters and default save format come from the Word environment. The organizer calls find
 * their item lists in an open document or in a file read for the call, and commit writes back only
 * the second kind. Quit and the destructor both close documents through closeAll.
 */
#include "office/wordapplication.h"

#include "office/documentpath.h"
#include "office/docxreader.h"
#include "office/docxwriter.h"
#include "office/wordcollection.h"
#include "office/worddocument.h"
#include "office/wordenvironment.h"
#include "office/worderrors.h"
#include "office/worddocuments.h"
#include "office/wordfileconverter.h"
#include "office/wordselection.h"
#include "office/wordwindow.h"

#include <QFileInfo>

namespace office {

namespace {

// Returns a reference into the content, so a caller's edits land there directly. Numbers other
// than 2 and 3 raise kErrBadParameter.
std::vector<QString>& itemsOf(DocumentContent& content, int32_t object) {
    if (object == 3)
        return content.macroItems;
    if (object == 2)
        return content.commandBars;
    raiseWordError(kErrBadParameter, QStringLiteral("This organizer object is not available: %1").arg(object));
}

// The open document of that path, else the file read in.
struct Target {
    // Null when the path is not open in this session; the content is then in file.
    com::Ptr<WordDocument> open;
    DocumentContent file;
    QString path;
    // May refer to this Target's own member, so the Target has to outlive the reference.
    DocumentContent& content() { return open ? open->content() : file; }
    // An open document keeps the change in memory until its own save. A file is written at once,
    // in the format it was read with.
    void commit() {
        if (!open)
            writeDocx(file, path, file.fileFormat);
    }
};

Target targetOf(const WordSession& session, const QString& path) {
    // Both lookups use the path from documentPath, since the comparison with open documents is an
    // exact one.
    const QString absolute = documentPath(path);
    for (const auto& d : session.documents) {
        if (d->path() == absolute)
            return {d, {}, absolute};
    }
    return {{}, readDocx(absolute), absolute};
}

}  // namespace

WordApplication::WordApplication() : WordObject(std::make_shared<WordSession>()) {
    // Throwing here skips the destructor, so the check comes before the session gets its pointer
    // to this object.
    if (wordEnvironment().refuseCreation)
        throw com::Error(com::kErrCantCreateObject);
    // A plain pointer that keeps nothing alive; the destructor has to clear it.
    session()->application = this;
}

WordApplication::~WordApplication() {
    // Documents go first, while the session still points to its application. Objects that outlive
    // this one then find null.
    closeAll();
    session()->application = nullptr;
}

void WordApplication::closeAll() {
    // Walking a copy keeps the loop valid if discard changes the session's list.
    const auto documents = session()->documents;
    for (const auto& d : documents)
        d->discard();
}

QString WordApplication::version() const { return wordEnvironment().version; }

com::Ptr<com::Dispatchable> WordApplication::documents() { return com::makeObject<WordDocuments>(session()); }

// The arguments are not read: documents are discarded whatever the caller passes.
void WordApplication::quit(const com::Variant&, const com::Variant&, const com::Variant&) {
    closeAll();
    session()->quit = true;
}

com::Ptr<com::Dispatchable> WordApplication::activeWindow() { return com::makeObject<WordWindow>(session()); }

com::Ptr<com::Dispatchable> WordApplication::activeDocument() {
    com::Ptr<WordDocument> d = session()->activeDocument();
    if (!d)
        raiseWordError(4248, QStringLiteral("This command is not available because no document is open."));
    return d;
}

com::Ptr<com::Dispatchable> WordApplication::selection() { return com::makeObject<WordSelection>(session()); }

com::Ptr<com::Dispatchable> WordApplication::fileConverters() {
    auto s = session();
    // The callback holds the session itself and not this object, and reads the converter entries
    // whenever it runs.
    return com::makeObject<WordCollection>(s, QStringLiteral("FileConverters"), [s] {
        std::vector<com::Ptr<com::Dispatchable>> items;
        for (const FileConverterEntry& e : wordEnvironment().fileConverters)
            items.push_back(com::makeObject<WordFileConverter>(s, e.className, e.saveFormat));
        return items;
    });
}

void WordApplication::organizerCopy(const QString& source, const QString& destination, const QString& name, int32_t object) {
    // The source is checked before the destination is looked up, so a missing item leaves the
    // destination untouched.
    Target from = targetOf(*session(), source);
    const std::vector<QString>& available = itemsOf(from.content(), object);
    if (std::none_of(available.begin(), available.end(), [&](const QString& i) { return i.compare(name, Qt::CaseInsensitive) == 0; }))
        raiseWordError(kErrNoSuchMember, QStringLiteral("The project item %1 does not exist.").arg(name));
    Target to = targetOf(*session(), destination);
    std::vector<QString>& items = itemsOf(to.content(), object);
    // Erasing before adding replaces an item of the same name in any case. Copying "globals" into
    // Globals, AutoOpen gives AutoOpen, globals: the new spelling, at the end.
    std::erase_if(items, [&](const QString& i) { return i.compare(name, Qt::CaseInsensitive) == 0; });
    items.push_back(name);
    to.commit();
}

void WordApplication::organizerDelete(const QString& source, const QString& name, int32_t object) {
    Target at = targetOf(*session(), source);
    std::vector<QString>& items = itemsOf(at.content(), object);
    // A count of zero raises before commit, so a failed delete does not rewrite the file.
    if (!std::erase_if(items, [&](const QString& i) { return i.compare(name, Qt::CaseInsensitive) == 0; }))
        raiseWordError(kErrNoSuchMember, QStringLiteral("The project item %1 does not exist.").arg(name));
    at.commit();
}

QString WordApplication::defaultSaveFormat() const { return wordEnvironment().defaultSaveFormat; }

// Kept in the environment, not the session, so quit does not reset it.
void WordApplication::setDefaultSaveFormat(const QString& format) { wordEnvironment().defaultSaveFormat = format; }

const com::DispatchTable& WordApplication::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordApplication>(QStringLiteral("Application"))
        .get("Version", &WordApplication::version)
        .get("Visible", &WordApplication::visible)
        .let("Visible", &WordApplication::setVisible)
        .get("Documents", &WordApplication::documents)
        .method("Quit", &WordApplication::quit)
        .get("ActiveWindow", &WordApplication::activeWindow)
        .get("ActiveDocument", &WordApplication::activeDocument)
        .get("Selection", &WordApplication::selection)
        .get("FileConverters", &WordApplication::fileConverters)
        .method("OrganizerCopy", &WordApplication::organizerCopy)
        .method("OrganizerDelete", &WordApplication::organizerDelete)
        .get("DefaultSaveFormat", &WordApplication::defaultSaveFormat)
        .let("DefaultSaveFormat", &WordApplication::setDefaultSaveFormat);
    return table;
}

}  // namespace office
