/*
 * Builds new and imported documents by driving Word through late-bound calls. The public methods
 * share one course: confine the paths, start Word unless the state already has it, put the
 * document in a ScopedWord, work on it and save. Creation and import save through
 * saveAsNewDocument, which closes Word before the finished draft is renamed over the target; the
 * two bookmark methods work on the given file itself. Word and the file system object are kept in
 * ApplicationState and created on first need. Creation and import turn each failure into
 * kErrCreateDocument, while the bookmark methods let the original error through.
 */
#include "documentcreation.h"

#include "bookmarknames.h"
#include "documentcopy.h"
#include "errorids.h"
#include "fileservices.h"
#include "macrosets.h"
#include "modmain.h"
#include "pathguard.h"
#include "registryvalues.h"
#include "requirementdeletion.h"
#include "wordcontrol.h"

#include "com/activation.h"

#include <QFileInfo>

namespace vlwebdoc {

namespace {

QString memberSource(const char* member) { return QStringLiteral("VlWebDoc.Application.") + QLatin1String(member); }

// The state's version numbers 5 and 6 get the .dotm form and every other value the .dot form, so a
// new Word version needs its number added here to get Normal.dotm.
QString normalTemplate(const ApplicationState& state) {
    return state.m_lWordVersion == 5 || state.m_lWordVersion == 6 ? QStringLiteral("Normal.dotm") : QStringLiteral("Normal.dot");
}

// Either slash counts as a separator, so "C:/x/" stays as it is and "C:\x" becomes "C:\x\".
// Callers pass the joined result to PathGuard::separators.
QString withSeparator(QString folder) {
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    return folder;
}

// Reuses the Word already in the state. Called inside a try, as in createNewDocument, its
// kErrNoWordObject is caught there and raised again as kErrCreateDocument; the bookmark methods
// pass it on as it is.
void startWord(ApplicationState& state, const QString& source) {
    if (!state.m_oWord && !WordControl::createWord(state))
        modMain::raiseResourceError(source, kErrNoWordObject, modMain::currentDescription());
}

ObjectPtr openWithHiddenText(ApplicationState& state, const QString& path) {
    const ObjectPtr document = call(object(state.m_oWord, "Documents"), "Open", path).toObject();
    // The view setting belongs to the active window, so it has to follow Open, which makes the new
    // document the active one.
    let(object(object(state.m_oWord, "ActiveWindow"), "View"), "ShowHiddenText", true);
    return document;
}

// Returns names rather than bookmark objects: deletReqBookMarks removes bookmarks while it goes
// through the list, which would shift the positions of a live collection. Item counts from 1.
QStringList requirementBookmarkNames(const ObjectPtr& wordDocument) {
    QStringList names;
    const ObjectPtr bookmarks = object(call(wordDocument, "Range").toObject(), "Bookmarks");
    for (int32_t i = 1; i <= get(bookmarks, "Count").toLong(); ++i) {
        const QString name = get(call(bookmarks, "Item", i).toObject(), "Name").toString();
        if (BookmarkNames::isRequirementBookmark(name))
            names << name;
    }
    return names;
}

// Saves the open document as `fullPath` through a private file renamed into
// place, secured when the type's project keeps its files secured.
void saveAsNewDocument(ApplicationState& state, ScopedWord& word, const ObjectPtr& docType, const QString& fullPath, const QString& source) {
    // Must live until place() has run, because the draft lies in this folder.
    const WorkFolder work = DocumentCopy::workFolder(fullPath, source, kErrCreateDocument);
    const QString draft = FileServices::join(work.path(), QFileInfo(fullPath).fileName());
    // The fifth argument keeps the draft out of Word's list of recent files; the three before it
    // are left to their defaults.
    call(word.document, "SaveAs", draft, com::Variant::missing(), com::Variant::missing(), com::Variant::missing(), false);
    // Document and Word are closed before the header is changed and the file renamed, so neither
    // step works on a file Word still has open.
    WordControl::closeDocument(word.document);
    WordControl::closeWord(state);
    state.m_oWord = nullptr;
    // Done on the draft, so a project with secured files never has the unsecured form standing
    // under the final name.
    if (get(object(docType, "Project"), "DocSaveFormat").toLong() == 2)
        MacroSets::fixFileHeader(state, draft, false);
    DocumentCopy::place(draft, fullPath, source, kErrCreateDocument);
}

}  // namespace

// A name holding a separator or "..", or an empty one, counts as no template, so a type's file
// name can't lead out of the two template folders. Callers take the empty result as "go on without
// a template", not as an error.
QString DocumentCreation::outlineTemplate(ApplicationState& state, const ObjectPtr& docType) {
    const QString fileName = get(docType, "TemplateFileName").toString();
    if (!PathGuard::isOneComponent(fileName))
        return QString();
    if (!state.m_oFileSystem)
        state.m_oFileSystem = com::createObject(u"Scripting.FileSystemObject");
    QStringList candidates{PathGuard::separators(withSeparator(RegistryValues::getVeltraInstallDirectory(state)) + QStringLiteral("outlines\\") + fileName)};
    // No secondary folder set means no secondary lookup (not the drive's root).
    const QString secondary = RegistryValues::getAltTemplateDir(state);
    if (!secondary.isEmpty())
        candidates << PathGuard::separators(withSeparator(secondary) + fileName);
    for (const QString& candidate : candidates)
        if (call(state.m_oFileSystem, "FileExists", candidate).toBool())
            return candidate;
    return QString();
}

// Without a template the document keeps the styles it came with.
void DocumentCreation::applyDocTypeTemplate(ApplicationState& state, const ObjectPtr& wordDocument, const ObjectPtr& docType) {
    const QString templ = outlineTemplate(state, docType);
    if (!templ.isEmpty())
        call(wordDocument, "CopyStylesFromTemplate", templ);
}

// A completed run returns false; failure shows only as a raised error.
bool DocumentCreation::createNewDocument(ApplicationState& state, const QString& fullPath, const ObjectPtr& docType) {
    const QString source = memberSource("CreateNewDocument");
    ScopedWord word(state);
    try {
        // Confined inside the try, so a refused path also ends in kErrCreateDocument.
        const QString target = PathGuard::confineOrRaise(fullPath, source, kErrCreateDocument);
        const QString templ = outlineTemplate(state, docType);
        startWord(state, source);
        const ObjectPtr documents = object(state.m_oWord, "Documents");
        word.document = templ.isEmpty() ? call(documents, "Add").toObject() : call(documents, "Add", templ).toObject();
        // Add has already brought in the outline's content and styles; attaching Normal means the
        // saved document doesn't depend on the outline file.
        let(word.document, "AttachedTemplate", normalTemplate(state));
        saveAsNewDocument(state, word, docType, target, source);
        return false;
    } catch (...) {
        modMain::raiseResourceError(source, kErrCreateDocument, modMain::currentDescription());
    }
}

void DocumentCreation::importDocAndApplyTemplate(ApplicationState& state, const QString& fullPath, const ObjectPtr& docType,
                                                 const QString& sourceDoc, bool applyDocTypeFormat) {
    const QString source = memberSource("ImportDocAndApplyTemplate");
    ScopedWord word(state);
    try {
        const QString target = PathGuard::confineOrRaise(fullPath, source, kErrCreateDocument);
        const QString from = PathGuard::confineOrRaise(sourceDoc, source, kErrCreateDocument);
        startWord(state, source);
        // The source is opened directly, but the result goes to `target` through SaveAs, so the
        // source file isn't rewritten.
        word.document = openWithHiddenText(state, from);
        let(word.document, "AttachedTemplate", normalTemplate(state));
        if (applyDocTypeFormat) {
            applyDocTypeTemplate(state, word.document, docType);
            call(object(state.m_oWord, "Selection"), "WholeStory");
            call(word.document, "UpdateStyles");
        }
        saveAsNewDocument(state, word, docType, target, source);
    } catch (...) {
        modMain::raiseResourceError(source, kErrCreateDocument, modMain::currentDescription());
    }
}

// There is no try here: a refused path raises kErrDocumentNotLocated, and an error from Open
// reaches the caller unchanged.
bool DocumentCreation::doesDocHasReqBookMarks(ApplicationState& state, const QString& sourceDoc) {
    const QString source = memberSource("doesDocHasReqBookMarks");
    ScopedWord word(state);
    const QString path = PathGuard::confineOrRaise(sourceDoc, source, kErrDocumentNotLocated);
    startWord(state, source);
    word.document = openWithHiddenText(state, path);
    return !requirementBookmarkNames(word.document).isEmpty();
}

bool DocumentCreation::deletReqBookMarks(ApplicationState& state, const QString& sourceDoc) {
    const QString source = memberSource("deletReqBookMarks");
    ScopedWord word(state);
    const QString path = PathGuard::confineOrRaise(sourceDoc, source, kErrDocumentNotLocated);
    // Checked before Word starts, because the file is saved in place at the end and a file held
    // elsewhere should fail before any work is done.
    DocumentCopy::requireUnheld(path, source, kErrFileLock);
    startWord(state, source);
    word.document = openWithHiddenText(state, path);
    const ObjectPtr bookmarks = object(word.document, "Bookmarks");
    for (const QString& name : requirementBookmarkNames(word.document))
        if (call(bookmarks, "Exists", name).toBool())
            RequirementDeletion::removeReqMarkup(state, call(bookmarks, "Item", name).toObject());
    // Saves and returns true also when no requirement bookmark was found.
    call(word.document, "Save");
    return true;
}

}  // namespace vlwebdoc
