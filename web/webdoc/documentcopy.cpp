/*
 * Produces a stamped copy of a document with its macros in place, and offers the file steps behind
 * it for other callers. Work is done on a file in a private folder beside the target, and the
 * target is touched only by the last rename, so a failure before that leaves an existing target as
 * it was. DocumentCopy::make runs Word and the macro steps between copying and placing; copyFile
 * does the same without Word. FileBackup keeps a second copy of a file and puts it back through
 * copyFile.
 */
#include "documentcopy.h"

#include "bringonlinejournal.h"

#include "errorids.h"
#include "fileservices.h"
#include "lasterrortext.h"
#include "macrosets.h"
#include "modmain.h"
#include "pathguard.h"
#include "wordcontrol.h"

#include "win/filelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace vlwebdoc {

namespace {

// Word's plain XML format cannot hold macros, so make saves such a document in the macro-enabled
// format before the macros go in.
constexpr int32_t kFormatXmlDocument = 12;
constexpr int32_t kFormatXmlDocumentMacroEnabled = 13;
constexpr int32_t kOriginalDocumentFormat = 1;

// A private folder beside `target` (same file system, so the finished file is renamed in);
// those left by ended processes go first.
WorkFolder workFolderFor(const QString& target, const QString& source, int32_t id) {
    const QString folder = QFileInfo(target).absolutePath();
    WorkFolder::removeStale(folder);
    WorkFolder work(folder, QStringLiteral("work"));
    if (!work.isValid())
        modMain::raiseResourceError(source, id, folder + QStringLiteral(": ") + work.errorString());
    return work;
}

// Renames the finished `from` over `to`; a `to` that another opener holds is
// refused with the sharing violation and left as it is.
win::ExclusiveFile holdOrRaise(const QString& path, const QString& source, int32_t id) {
    // The returned object is the hold, so a caller that needs the file kept from others must keep
    // the object.
    win::ExclusiveFile held(path);
    if (!held)
        modMain::raiseResourceError(source, id, path + QStringLiteral(": ") + modGetLastError::getLastErrorText(held.error()));
    return held;
}

// One rename replaces the file: there is no moment without it, nor a leftover of it.
void placeFile(const QString& from, const QString& to, const QString& source, int32_t id) {
    // Declared outside the condition so that the hold lasts over the rename. A target that does
    // not exist yet has nothing to hold.
    win::ExclusiveFile held;
    if (QFileInfo::exists(to))
        held = holdOrRaise(to, source, id);
    // rename replaces an existing target in one step but does not work across file systems, which
    // is why the work folder lies beside the target.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        modMain::raiseResourceError(source, id, to);
}

void copyPlain(const QString& source, const QString& dest, const QString& errorSource) {
    // QFile::copy does not overwrite, so an earlier file has to go first. If it cannot be removed,
    // the copy fails and raises.
    QFile::remove(dest);
    if (!QFile::copy(source, dest))
        modMain::raiseResourceError(errorSource, kErrCopyForOffline, source);
    // The copy takes over the source's permissions. Without the added write permission, a
    // read-only source would give a copy that the later steps could not change.
    QFile(dest).setPermissions(QFile(dest).permissions() | QFileDevice::WriteOwner);
}

}  // namespace

bool DocumentCopy::make(ApplicationState& state, const ObjectPtr& document, const QString& destDir, const CopyRecipe& recipe) {
    const QString& kSource = recipe.source;
    ScopedWord word(state);
    try {
        const QString fileName = get(document, "Filename").toString() + u'.' + get(document, "FileExtension").toString();
        // The name is built from repository values and must be a single path component: "a/b.doc"
        // would lead out of the folder it is joined to.
        if (!PathGuard::isOneComponent(fileName))
            modMain::raiseResourceError(kSource, kErrPrepareOffline, PathGuard::refusal(fileName));
        const QString sourcePath = PathGuard::confineOrRaise(get(document, "FullPath").toString(), kSource, kErrPrepareOffline);
        const QString folder = PathGuard::confineOrRaise(destDir, kSource, kErrPrepareOffline);
        // mkdir creates one level only, so the parent of the destination folder must exist
        // already.
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
            modMain::raiseResourceError(kSource, kErrPrepareOffline, folder);
        const QString destination = FileServices::join(folder, fileName);
        state.writeTrace(QStringLiteral("Copy of ") + sourcePath + QStringLiteral(" to ") + destination);

        // Recovery comes before the lock and the copy, so the copy is taken from the source as
        // recovery leaves it.
        BringOnlineJournal::recover(state, document, sourcePath, kSource, kErrPrepareOffline);
        // Declared outside the condition so that a lock, when the recipe asks for one, is held
        // until make ends.
        win::ExclusiveFile lock;
        if (recipe.lockSource) {
            lock = win::ExclusiveFile(sourcePath);
            if (!lock)
                modMain::raiseResourceError(kSource, kErrFileLock, modGetLastError::getLastErrorText(lock.error()));
        }
        const WorkFolder work = workFolderFor(destination, kSource, kErrPrepareOffline);
        const QString copy = FileServices::join(work.path(), fileName);
        copyPlain(sourcePath, copy, kSource);
        state.writeTrace(QStringLiteral("Removing the file protection"));
        // The header is dealt with while the file is still closed, before Word opens it.
        if (!MacroSets::fixFileHeader(state, copy, true))
            modMain::raiseResourceError(kSource, kErrFileHeader, copy);
        if (!state.m_oWord && !WordControl::createWord(state))
            modMain::raiseResourceError(kSource, kErrNoWordObject, QString());
        word.document = call(object(state.m_oWord, "Documents"), "Open", copy).toObject();
        let(object(object(state.m_oWord, "ActiveWindow"), "View"), "ShowHiddenText", true);
        // The recipe's own changes go into the open document, and the saving Close below writes
        // them to the work copy.
        recipe.stamp(word.document);
        // The path stays the same; only the format changes, from 12 to 13. Other formats are left
        // alone.
        if (get(word.document, "SaveFormat").toLong() == kFormatXmlDocument)
            call(word.document, "SaveAs", copy, kFormatXmlDocumentMacroEnabled);
        state.writeTrace(QStringLiteral("Copying the macros"));
        if (recipe.online) {
            // Online macros are copied while the document is still open in Word; offline macros,
            // in the other branch, only after it has been saved and closed.
            if (!MacroSets::copyOnlineMacros(state, copy))
                modMain::raiseResourceError(kSource, kErrCopyMacros, QString());
            call(word.document, "Close", true, kOriginalDocumentFormat);
            // Cleared straight after Close so that no reference to the closed document is left for
            // the cleanup.
            word.document = nullptr;
        } else {
            call(word.document, "Close", true, kOriginalDocumentFormat);
            word.document = nullptr;
            if (!MacroSets::copyOfflineMacros(state, copy))
                modMain::raiseResourceError(kSource, kErrCopyMacros, QString());
        }
        // Reached only when the document is closed and all steps have succeeded, so a
        // half-finished copy never takes the destination's place.
        placeFile(copy, destination, kSource, kErrPrepareOffline);
        state.writeTrace(QStringLiteral("Copy ready: ") + destination);
        return true;
    } catch (...) {
        const QString description = modMain::currentDescription();
        state.traceFailure(kSource, description);
        // Failures from the steps above, a refused lock among them, leave under kErrPrepareOffline
        // with their own text inside.
        modMain::raiseResourceError(kSource, kErrPrepareOffline, description);
    }
}

// A failure to copy is raised as kErrCopyForOffline; the other failures here carry the caller's
// `id`.
void DocumentCopy::copyFile(const QString& from, const QString& to, const QString& source, int32_t id) {
    const WorkFolder work = workFolderFor(to, source, id);
    const QString copy = FileServices::join(work.path(), QFileInfo(to).fileName());
    copyPlain(from, copy, source);
    placeFile(copy, to, source, id);
    if (!QFileInfo::exists(to))
        modMain::raiseResourceError(source, id, to);
}

WorkFolder DocumentCopy::workFolder(const QString& target, const QString& source, int32_t id) {
    return workFolderFor(target, source, id);
}

void DocumentCopy::place(const QString& from, const QString& to, const QString& source, int32_t id) { placeFile(from, to, source, id); }

// Answers for the moment of the call only, because the hold is not kept. placeFile takes its own
// hold when it replaces the file.
void DocumentCopy::requireUnheld(const QString& path, const QString& source, int32_t id) {
    if (QFileInfo::exists(path))
        holdOrRaise(path, source, id);
}

// The backup is taken on construction, so an object that exists has a complete copy. The work
// folder is a member because restore reads from it later.
FileBackup::FileBackup(const QString& file, const QString& source, int32_t id)
    : m_file(file), m_source(source), m_id(id), m_folder(workFolderFor(file, source, id)) {
    m_copy = FileServices::join(m_folder.path(), QFileInfo(file).fileName());
    if (!QFile::copy(file, m_copy))
        modMain::raiseResourceError(source, id, file);
}

// Failure is reported as false instead of an exception, so it can be called while another error is
// being handled. The backup itself is only read, not moved.
bool FileBackup::restore() noexcept {
    try {
        DocumentCopy::copyFile(m_copy, m_file, m_source, m_id);
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace vlwebdoc
