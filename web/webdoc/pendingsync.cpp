/*
 * Brings a document's file up to date with its requirements in the repository. The file is checked
 * and backed up, its header is converted, Word opens it, and each requirement with pending flags
 * has its name or text rewritten at its bookmark. Only after Word has saved and closed the file
 * are its data, the document and the requirements stored, in that order. The Word session and the
 * requirement list live in the ApplicationState, and a failure closes Word before the backup is
 * put back.
 */
#include "pendingsync.h"

#include "bookmarknames.h"
#include "bringonlinejournal.h"
#include "bringonlinereport.h"
#include "documentcopy.h"
#include "errorids.h"
#include "linkrewriter.h"
#include "macrosets.h"
#include "modmain.h"
#include "namebookmark.h"
#include "offlinekey.h"
#include "pathguard.h"
#include "requirementchanges.h"
#include "requirementflags.h"
#include "wordcontrol.h"

#include "com/activation.h"

#include <optional>

namespace vlwebdoc {

namespace {

const QString kSyncSource = QStringLiteral("VlWebDoc.Application.SyncDBPending");

// `count` is the number of this tag, counted from 1: the tags A and B give " A, B", ready to
// follow the heading in the version reason.
void appendTag(QString& list, int count, const QString& tag) { list += (count == 1 ? QStringLiteral(" ") : QStringLiteral(", ")) + tag; }

}  // namespace

// FullPath is repository data, so it is confined to the roots before anything opens or changes the
// file.
QString PendingSync::workingFile(const ObjectPtr& document, const QString& source, int32_t id) {
    return PathGuard::confineOrRaise(get(document, "FullPath").toString(), source, id);
}

ObjectPtr PendingSync::getPendingDBChanges(ApplicationState& state, const ObjectPtr& document) {
    const ObjectPtr pending = BringOnlineReport::documentRequirements(document, true);
    state.writeTrace(QStringLiteral("Ending the method"));
    if (state.m_oWord)
        WordControl::closeWord(state);
    return pending;
}

// A missing file leaves the stored file information as it was. The file system object is created
// on first use and kept in the state for later calls.
void PendingSync::storeFileInfo(ApplicationState& state, const ObjectPtr& document, const QString& path, bool universalWhenArchive) {
    if (!state.m_oFileSystem)
        state.m_oFileSystem = com::createObject(u"Scripting.FileSystemObject");
    if (!call(state.m_oFileSystem, "FileExists", path).toBool())
        return;
    const ObjectPtr file = call(state.m_oFileSystem, "GetFile", path).toObject();
    com::Variant date = get(file, "DateLastModified");
    const int32_t attributes = get(file, "Attributes").toLong();
    // 32 is the archive attribute alone. A file that is read-only as well has 33 and keeps its
    // local time, even when `universalWhenArchive` is set.
    if (universalWhenArchive && attributes == 32)
        date = com::Variant(OfflineKey::toUniversalTime(date.toDate()));
    call(document, "SetFileInfo", date.toString(), get(file, "Size").toLong(), QString::number(attributes), 40);
}

bool PendingSync::syncDBPending(ApplicationState& state, const ObjectPtr& document) {
    std::optional<FileBackup> backup;
    ObjectPtr wordDocument;
    try {
        if (!state.m_oWord && !WordControl::createWord(state)) {
            state.writeTrace(modMain::currentDescription() + QStringLiteral("Error creating the word"));
            modMain::raiseResourceError(kSyncSource, kErrNoWordObject, QString());
        }
        const QString path = workingFile(document, kSyncSource, kErrSyncPending);
        // While a document is being brought online, neither the journal's recovery here nor the
        // document's Save further down is run.
        if (!state.m_bInBringOnline)
            BringOnlineJournal::recover(state, document, path, kSyncSource, kErrSyncPending);
        state.m_oDocReqs = BringOnlineReport::documentRequirements(document, true);
        DocumentCopy::requireUnheld(path, kSyncSource, kErrSyncPending);
        // The backup is taken before fixFileHeader, the first step here that changes the file, and
        // after the check that nobody holds it. A failure earlier than this leaves `backup` empty,
        // and the handler then has nothing to restore.
        backup.emplace(path, kSyncSource, kErrSyncPending);
        if (!MacroSets::fixFileHeader(state, path, true)) {
            state.writeTrace(modMain::currentDescription() + QStringLiteral("Error fixing the file header"));
            throw com::Error(kErrFileHeader, kSyncSource, modMain::getResourceString(kErrFileHeader));
        }
        wordDocument = call(object(state.m_oWord, "Documents"), "Open", path).toObject();
        // Word's search passes over hidden text that is not displayed, and setRequirementText
        // leaves the tags hidden.
        let(object(object(state.m_oWord, "ActiveWindow"), "View"), "ShowHiddenText", true);
        const ObjectPtr bookmarks = object(call(wordDocument, "Range").toObject(), "Bookmarks");
        QString texts, names;
        int i = 0, j = 0;
        for (; !get(state.m_oDocReqs, "IsEOF").toBool(); call(state.m_oDocReqs, "MoveNext")) {
            const ObjectPtr requirement = call(state.m_oDocReqs, "GetCurrentRequirement").toObject();
            const QString tag = call(requirement, "Tag", 2).toString();
            using namespace RequirementFlags;
            if (has(requirement, kPendingName | kRefreshName | kNameShown)) {
                bool changed = false;
                NameBookmark::updateNameBookMarkForReq(state, requirement, bookmarks, changed);
                if (changed)
                    appendTag(names, ++j, tag);
                // Both name flags are cleared even when the bookmark needed no change, since the
                // name shown is then already right. The cleared flags are stored by the list's
                // Save at the end.
                clear(requirement, kRefreshName);
                clear(requirement, kPendingName);
            }
            if (has(requirement, kPendingText)) {
                const QString name = get(requirement, "Bookmark").toString();
                // Without its bookmark the text stays pending for the next synchronisation.
                if (call(bookmarks, "Exists", name).toBool()) {
                    setRequirementText(state, call(bookmarks, "Item", name).toObject(), requirement, object(wordDocument, "Bookmarks"));
                    appendTag(texts, ++i, tag);
                    clear(requirement, kPendingText);
                } else {
                    state.writeTrace(QStringLiteral("No bookmark for the pending text of ") + tag);
                }
            }
        }
        // The first argument makes Word save the changes as it closes the document.
        call(wordDocument, "Close", true, 1);
        // Emptied so that a failure in a later step does not make the handler close the same
        // document twice.
        wordDocument = nullptr;
        if (get(object(document, "Project"), "DocSaveFormat").toLong() == 2)
            MacroSets::fixFileHeader(state, path, false);
        // Taken after the last change to the file, so that the stored date and size are those of
        // the finished file.
        storeFileInfo(state, document, path, false);
        QString reason = modMain::getResourceString(kErrReasonSynchronised) + QStringLiteral("\r\n");
        if (!texts.isEmpty())
            reason += QStringLiteral("\r\n") + modMain::getResourceString(kErrReasonPendingTexts) + texts;
        if (!names.isEmpty())
            reason += QStringLiteral("\r\n") + modMain::getResourceString(kErrReasonPendingNames) + names;
        let(document, "VersionReason", reason);
        if (!state.m_bInBringOnline)
            call(document, "Save");
        // The requirements come last: if the file or the document fails to save, their pending
        // flags stay set in the repository and the next synchronisation repeats the work.
        call(state.m_oDocReqs, "Save");
        state.m_keptChanges << QStringLiteral("synchronised requirements saved");
        state.m_oDocReqs = nullptr;
        WordControl::closeWord(state);
        state.m_oWord = nullptr;
        return false;
    } catch (...) {
        // Read first, because the cleanup below makes further calls that may fail and replace the
        // current error.
        const QString description = modMain::currentDescription();
        state.traceFailure(kSyncSource, description);
        // The document and Word are closed before the restore, so that Word no longer holds the
        // file being written back.
        WordControl::closeDocument(wordDocument);
        WordControl::closeWord(state);
        state.m_oWord = nullptr;
        if (backup && !backup->restore())
            modMain::raiseResourceError(kSyncSource, kErrSyncPending,
                                        description + QStringLiteral("\r\n<br>") + modMain::getResourceString(kErrRestoreFailed));
        modMain::raiseResourceError(kSyncSource, kErrSyncPending, description);
    }
}

bool PendingSync::setRequirementText(ApplicationState& state, const ObjectPtr& bookmark, const ObjectPtr& requirement,
                                     const ObjectPtr& bookmarks) {
    try {
        using namespace RequirementFlags;
        const ObjectPtr range = object(bookmark, "Range");
        // The whole range is made visible first, since the tag may still be hidden from an earlier
        // pass; only the tag is hidden again below.
        let(object(range, "Font"), "Hidden", false);
        const QString tag = call(requirement, "Tag", 2).toString();
        if (has(requirement, kNonText) && has(requirement, kPendingText))
            LinkRewriter::updateTagText(requirement, range);
        else
            let(range, "Text", tag + u' ' + get(requirement, "Text").toString());
        // The search for the tag can move the range onto what it finds, so the bounds of the whole
        // text are kept here and set again after it.
        const int32_t start = get(range, "Start").toLong();
        const int32_t end = get(range, "End").toLong();
        if (RequirementChanges::findWithBlank(range, tag))
            let(object(range, "Font"), "Hidden", true);
        call(range, "SetRange", start, end);
        bool added = false;
        // The closing character is added only where the text is not already followed by one or by
        // a table boundary, so repeated synchronisations do not pile them up.
        if (!BookmarkNames::isLastCharTabelBoundaryOrReqPostfix(state, range)) {
            call(range, "InsertAfter", QString(state.postfixChar()));
            added = true;
        }
        // Back to the text alone, so that the style is not applied to the closing character.
        call(range, "SetRange", start, end);
        const ObjectPtr type = object(requirement, "ReqType");
        NameBookmark::applyStyle(object(range, "Font"), get(type, "ReqStyle").toLong(), get(type, "ReqColor").toLong());
        // The bookmark takes in a closing character added here: text from 100 to 109 gives a
        // bookmark from 100 to 110, or to 109 when none was added.
        call(range, "SetRange", start, end + (added ? 1 : 0));
        // Replacing the text of a bookmarked range removes the bookmark in Word, so it is added
        // again under the same name.
        call(bookmarks, "Add", get(requirement, "Bookmark"), range);
        return true;
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.SetRequirementText"), kErrSyncPending, modMain::currentDescription());
    }
}

}  // namespace vlwebdoc
