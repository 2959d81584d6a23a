/*
 * Puts a returned copy in place of a document's file and turns its requirement bookmarks into
 * repository changes. processBringOnline sets the order: journal and transaction, file copy,
 * checks, deletions, bookmark pass, saves, pending synchronisation, commit. The steps share the
 * lists in ApplicationState, which a bring-online report must have filled beforehand. Success
 * empties the report's lists and returns true; a failure closes Word, reverts the objects, has the
 * journal settle which file stays, and raises an error.
 */
#include "bringonline.h"

#include "bookmarkcontent.h"
#include "bringonlinejournal.h"
#include "bookmarknames.h"
#include "bringonlinereport.h"
#include "documentcopy.h"
#include "errorids.h"
#include "macrosets.h"
#include "modmain.h"
#include "namebookmark.h"
#include "offlinecopy.h"
#include "offlinekey.h"
#include "pathguard.h"
#include "pendingsync.h"
#include "reportlists.h"
#include "requirementchanges.h"
#include "requirementdeletion.h"
#include "wordcontrol.h"

#include "com/activation.h"
#include "vb/datefunctions.h"

#include <QSet>

#include <optional>
#include <utility>
#include <vector>

namespace vlwebdoc {

namespace {

const QString kSource = QStringLiteral("VlWebDoc.Application.processBringOnline");
const QString kCrLf = QStringLiteral("\r\n");
constexpr int32_t kFormatXmlDocument = 12;
constexpr int32_t kSortByLocation = 1;
constexpr int32_t kNoRequirement = -1;  // GetRequirementFlags of a bookmark no requirement owns

// One sentence of the version reason on a line of its own: the resource text, then the tags, as in
// "<text> SR1, SR2." The line break comes first, so the caller adds none between lists.
QString listLine(int32_t id, const QStringList& tags) {
    return kCrLf + modMain::getResourceString(id) + u' ' + tags.join(QStringLiteral(", ")) + u'.';
}

// The bookmark pass: every requirement bookmark of the file becomes a repository change.
void applyBookmarks(ApplicationState& state, const ObjectPtr& document, const ObjectPtr& wordDocument) {
    const ObjectPtr project = object(document, "Project");
    const int32_t docKey = get(document, "Key").toLong();
    // The bookmarks first, in the order of their place in the document (as the whole range's
    // collection gives them): creating a requirement replaces its bookmark. The document's own
    // collection sorted by place lists them once; a range's is made again at every item.
    const ObjectPtr all = object(wordDocument, "Bookmarks");
    // The collection's sorting is changed just for this walk and put back after it.
    const com::Variant sorting = get(all, "DefaultSorting");
    let(all, "DefaultSorting", kSortByLocation);
    std::vector<std::pair<QString, ObjectPtr>> marks;
    // Word's collections count from 1. Names are kept beside the objects because a bookmark may be
    // gone by the time its turn comes.
    for (int32_t i = 1; i <= get(all, "Count").toLong(); ++i) {
        ObjectPtr bookmark = call(all, "Item", i).toObject();
        marks.emplace_back(get(bookmark, "Name").toString(), std::move(bookmark));
    }
    let(all, "DefaultSorting", sorting);
    // Created tags folded, a superset of the report's own keys.
    QSet<QString> created;
    for (const QString& tag : ReportLists::keyTexts(state.m_oReqsCreated))
        created.insert(tag.toCaseFolded());
    // A coarse test that may say yes too often: a hit merely means that the tag is read in full
    // and checked against the report's list below.
    const auto mayBeCreated = [&](const QString& tag) { return created.contains(tag.toCaseFolded()); };
    int32_t position = 0;
    for (const auto& [name, bookmark] : marks) {
        // The Exists test drops names that were in the list at the start but were replaced or
        // removed while earlier bookmarks were handled.
        if (!BookmarkNames::isRequirementBookmark(name) || !call(all, "Exists", name).toBool())
            continue;
        const bool text = name.startsWith(QStringLiteral("REQ"));
        // Only text bookmarks are counted, so a name bookmark carries the position of the last
        // text bookmark before it: REQ, VLN, REQ get 1, 1, 2. A bookmark skipped above takes no
        // number.
        if (text)
            ++position;
        // The flags are asked for at most once per bookmark, and only on a path that needs them,
        // since each question is a call to the project.
        std::optional<int32_t> flags;
        const auto flagsOf = [&] {
            if (!flags) {
                // Set before the call, so a failed lookup leaves 0. That differs from
                // kNoRequirement: the bookmark then counts as owned and is updated, not made into
                // a new requirement.
                flags = 0;
                try {
                    flags = call(project, "GetRequirementFlags", docKey, name).toLong();
                } catch (...) {
                }
            }
            return *flags;
        };
        // A requirement's own text bookmark that cannot show a created tag is updated whatever
        // its tag shows, so its tag is not read.
        if (text && flagsOf() != kNoRequirement &&
            !BookmarkContent::tagMayBe(get(object(bookmark, "Range"), "Text").toString(), state.postfixChar(), mayBeCreated)) {
            RequirementChanges::updateReqInDB(state, name, docKey, position, wordDocument, bookmark);
            continue;
        }
        // The tag shown and the owner of the bookmark decide together. No tag: an unowned bookmark
        // becomes a requirement, an owned one is updated. A tag the report lists as created: a new
        // requirement, even if the bookmark is known. Any other tag belongs to an existing
        // requirement, so a REQ bookmark updates its text and a VLN bookmark its name.
        const QString tag = BookmarkContent::requirementTag(state, bookmark);
        if (tag.isEmpty()) {
            if (flagsOf() == kNoRequirement)
                RequirementChanges::createRequirement(state, position, bookmark, document, wordDocument);
            else
                RequirementChanges::updateReqInDB(state, name, docKey, position, wordDocument, bookmark);
        } else if (ReportLists::exists(state.m_oReqsCreated, tag)) {
            RequirementChanges::createRequirement(state, position, bookmark, document, wordDocument);
        } else if (text) {
            RequirementChanges::updateReqInDB(state, name, docKey, position, wordDocument, bookmark);
        } else {
            RequirementChanges::updateReqNameInDB(state, name, docKey);
        }
    }
}

// Deletes the requirements whose bookmarks are listed in m_oDeletedReqBMs; without that list there
// is nothing to do. It runs inside the transaction that processBringOnline opened.
void deleteInRepository(ApplicationState& state, const ObjectPtr& document) {
    if (!state.m_oDeletedReqBMs)
        return;
    const ObjectPtr project = object(document, "Project");
    const int32_t docKey = get(document, "Key").toLong();
    for (const QString& name : ReportLists::entries(state.m_oDeletedReqBMs)) {
        // The requirement is looked up by bookmark and document together, for example
        // "REQ00001A;12" for document key 12.
        const ObjectPtr requirement = call(project, "GetRequirement", name + u';' + QString::number(docKey), 7, 2, 0).toObject();
        // The tag is read before the deletion because the trace and the list of kept changes need
        // it afterwards.
        const QString tag = call(requirement, "Tag", 2).toString();
        call(requirement, "DeleteDocBasedRequirement", state.m_lChildReqsDelOption, com::Variant::missing(), 1);
        // Added after the call has succeeded, so the error text of a later failure names just the
        // deletions that went through.
        state.m_keptChanges << QStringLiteral("deleted ") + tag;
        state.writeTrace(QStringLiteral("Deleted the requirement ") + tag);
    }
}

// Rewrites the tags shown at the bookmarks in m_oRootedChildBMs, which is done for deletion option
// 2 alone. The document must still be open, and its save must follow, or the new tags would not
// reach the file.
void renewRootedTags(ApplicationState& state, const ObjectPtr& document, const ObjectPtr& bookmarks) {
    if (!state.m_oRootedChildBMs || ReportLists::count(state.m_oRootedChildBMs) < 1 || state.m_lChildReqsDelOption != 2)
        return;
    for (const QString& name : ReportLists::entries(state.m_oRootedChildBMs)) {
        if (call(bookmarks, "Exists", name).toBool())
            RequirementDeletion::replaceBookmarkTag(state, call(bookmarks, "Item", name).toObject(), document);
        // The list holds text bookmark names; the matching name bookmark shows the tag too, so
        // REQ00001A also leads to VLN00001A. Either may be absent from the file.
        const QString nameBookmark = BookmarkNames::nameBookmarkOf(name);
        if (call(bookmarks, "Exists", nameBookmark).toBool())
            RequirementDeletion::replaceBookmarkTag(state, call(bookmarks, "Item", nameBookmark).toObject(), document);
    }
}

// A bookmark showing another requirement's tag would put one requirement's
// text under the other's: the file is refused before anything changes.
void refuseForeignTags(const ApplicationState& state, const ObjectPtr& wordDocument) {
    // All mismatches are gathered before raising, so the user sees every wrong tag in one message.
    // The error is raised within processBringOnline's try block, whose handler puts the
    // repository's file back.
    QStringList refusals;
    for (const auto& [tag, shown] : BringOnlineReport::foreignTags(state, state.m_oDocReqs, object(wordDocument, "Bookmarks")))
        refusals << modMain::getResourceStringWithParams(kErrForeignTag, tag + u',' + shown);
    if (!refusals.isEmpty())
        modMain::raiseTextError(kSource, kErrForeignTag, refusals.join(QStringLiteral(" ")), QString());
}

// The file must be a copy of the document's current version: one taken
// offline from it (its key), or one made for online editing (no key, the
// online mark). Another would replace the document and its requirements.
void requireCurrentCopy(const ObjectPtr& document, const ObjectPtr& wordDocument) {
    // A file with an offline key is judged by the key alone; the online mark counts only when the
    // key is empty.
    const QString key = OfflineCopy::offlineKeyOf(wordDocument);
    if (!key.isEmpty()) {
        // If no key can be formed from the document's version time, nothing can match and the file
        // is refused as stale.
        const std::optional<QString> current = OfflineKey::ofVersionDateTime(get(document, "VersionDateTime").toString());
        if (!current || key.compare(*current, Qt::CaseInsensitive) != 0)
            modMain::raiseResourceError(kSource, kErrStaleCopy, key);
    } else if (OfflineCopy::variableOf(wordDocument, QStringLiteral("DOCEDITONLINE")).compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) != 0) {
        modMain::raiseResourceError(kSource, kErrNotACopy, QString());
    }
}

// The synchronisation's list of names joins the bring-online's reason.
void mergeReasons(const ObjectPtr& document, const QString& reason) {
    const QString synchronised = get(document, "VersionReason").toString();
    // If the heading of the pending names is found, the text from there to the end is appended to
    // the bring-online's reason and whatever stood before it is dropped. If it is not found, the
    // reason alone replaces what the synchronisation wrote.
    const qsizetype at = synchronised.indexOf(modMain::getResourceString(kErrReasonPendingNames), 0, Qt::CaseInsensitive);
    let(document, "VersionReason", at < 0 ? reason : reason + kCrLf + synchronised.mid(at));
}

}  // namespace

bool BringOnline::processBringOnline(ApplicationState& state, const ObjectPtr& document, const QString& offlineDocPath) {
    state.m_sNewReqsReason.clear();
    // Filled as repository changes succeed; the error text at the end reads it, so it must start
    // empty for each run.
    state.m_keptChanges.clear();
    // Empty until the working file is known, so the handler must test it. `replaced` turns true
    // only after the journal exists, which is why the handler may use the journal unchecked once
    // `replaced` is set.
    std::optional<BringOnlineJournal> journal;
    bool replaced = false;
    ObjectPtr wordDocument, workProject;
    QString working;
    try {
        // This list stands for the report itself. Both success and failure set it to null, so a
        // second run needs a new report first.
        if (!state.m_oReqsDeleted)
            throw com::Error(com::kErrObjectNotSet, kSource, QStringLiteral("No bring-online report was made since the last processing."));
        working = PendingSync::workingFile(document, kSource, kErrProcessBringOnline);
        // File and rows change together: the journal holds the backup before the file is
        // replaced, and every row is written in one transaction that commits last.
        journal.emplace(state, document, working, kSource, kErrProcessBringOnline);
        // While workProject is set, the handler treats the transaction as open and commits it.
        workProject = object(document, "Project");
        call(workProject, "BeginWork_");
        prepareForProcessBringOnline(state, document, offlineDocPath);
        replaced = true;
        // A Word instance already held by the state is used again; otherwise one is created.
        if (!state.m_oWord && !WordControl::createWord(state)) {
            state.writeTrace(modMain::currentDescription() + QStringLiteral("Error creating the word"));
            modMain::raiseResourceError(kSource, kErrNoWordObject, QString());
        }
        wordDocument = call(object(state.m_oWord, "Documents"), "Open", working).toObject();
        let(object(object(state.m_oWord, "ActiveWindow"), "View"), "ShowHiddenText", true);
        // The returned file's macro sets are data (opening runs none); they go from the open
        // document, which the processing saves, rather than from the file, read once per item.
        MacroSets::removeOfflineMacros(state, working);
        MacroSets::removeOnlineMacros(state, working);
        requireCurrentCopy(document, wordDocument);
        let(document, "BringingOnline", true);
        call(document, "SetOfflineInfo", QString(), QStringLiteral("Bring Online"), false);
        // Loaded before the check for foreign tags, which compares against it; the loop over
        // missing name bookmarks and the save below use the same collection.
        state.m_oDocReqs = BringOnlineReport::documentRequirements(document);
        refuseForeignTags(state, wordDocument);
        // Deletions come before the bookmark pass, which collects its bookmarks afresh and so does
        // not meet those already removed.
        if (ReportLists::count(state.m_oReqsDeleted) >= 1)
            RequirementDeletion::deleteRequirements(state, document, wordDocument);
        state.m_oNewReqBookMarks = ReportLists::newDictionary();
        state.m_oNewReqsKeys = ReportLists::newDictionary();
        const ObjectPtr bookmarks = object(call(wordDocument, "Range").toObject(), "Bookmarks");
        state.writeTrace(QStringLiteral("Applying the requirement bookmarks"));
        applyBookmarks(state, document, wordDocument);
        if (state.m_oReqsMissingNameBMs) {
            for (const QString& key : ReportLists::entries(state.m_oReqsMissingNameBMs)) {
                // The list holds requirement keys as text, hence toInt. A key that yields no
                // requirement is passed over.
                const ObjectPtr requirement = get(state.m_oDocReqs, "Item", key.toInt(), 1).toObject();
                bool changed = false;
                if (requirement)
                    NameBookmark::updateNameBookMarkForReq(state, requirement, bookmarks, changed);
            }
        }
        // The offline marks may go only now, since requireCurrentCopy has read them. With no key
        // and the online mark at FALSE, the stored file itself would no longer pass as a returned
        // copy.
        MacroSets::removeOfflineKey(state, wordDocument);
        MacroSets::setDocVariable(wordDocument, QStringLiteral("DOCEDITONLINE"), QStringLiteral("FALSE"));
        const ObjectPtr project = object(document, "Project");
        if (get(project, "DocSaveFormat").toLong() == 2)
            MacroSets::fixFileHeader(state, working, false);
        if (get(state.m_oDocReqs, "Count").toLong() >= 1) {
            call(state.m_oDocReqs, "Save");
            // Noted after the save, so a save that fails is not reported as a change that stayed.
            state.m_keptChanges << QStringLiteral("changed requirements saved");
        }
        call(document, "Revert", false);
        // Must run while the report's lists and the description are still set; they are cleared
        // after the commit.
        const QString reason = buildDocVersionReason(state, document);
        call(document, "SetOfflineInfo", QString(), reason, false);
        deleteInRepository(state, document);
        renewRootedTags(state, document, bookmarks);
        // Here the file is written explicitly in the XML document format under its own path; in
        // the other cases Save keeps the format it has.
        if ((state.m_lWordVersion == 5 || state.m_lWordVersion == 6) && get(state.m_oWord, "DefaultSaveFormat").toString() != QStringLiteral("Doc"))
            call(wordDocument, "SaveAs", working, kFormatXmlDocument);
        else
            call(wordDocument, "Save");
        // The document is let go before Word closes, so that after a later failure the handler
        // holds no document of a closed Word.
        wordDocument = nullptr;
        WordControl::closeWord(state);
        // The flag is up just while the synchronisation runs; the handler lowers it as well, so a
        // failure cannot leave it set.
        state.m_bInBringOnline = true;
        PendingSync::syncDBPending(state, document);
        // Needs the synchronisation's own version reason, so it follows it, and it must precede
        // the document's save.
        mergeReasons(document, reason);
        state.m_bInBringOnline = false;
        // Taken once the file has its final content, after Word's save and the synchronisation.
        PendingSync::storeFileInfo(state, document, working, true);
        // From here the document's version moving on tells a committed bring-online.
        journal->finishing();
        call(document, "Save");
        // workProject is emptied before the commit is called, so if the commit throws, the handler
        // does not try it a second time.
        call(std::exchange(workProject, nullptr), "CommitWork_");
        // The journal is kept until the commit is through, because a failure up to then may still
        // need the backup.
        journal.reset();
        state.m_oDocReqs = nullptr;
        state.m_oReqsModified = nullptr;
        state.m_oReqsDeleted = nullptr;
        state.m_oDeletedReqBMs = nullptr;
        state.m_oRootedChildBMs = nullptr;
        state.m_lChildReqsDelOption = 0;
        state.m_sBringOnlineDesc.clear();
        state.writeTrace(QStringLiteral("The document is online"));
        if (state.m_oWord)
            WordControl::closeWord(state);
        return true;
    } catch (...) {
        QString description = modMain::currentDescription();
        state.traceFailure(kSource, description);
        // Word is closed before the journal acts, so that it no longer has the file open when the
        // backup is put back.
        WordControl::closeDocument(wordDocument);
        if (state.m_oWord)
            WordControl::closeWord(state);
        state.m_oWord = nullptr;
        // Clears the report's lists but not m_keptChanges, which the message below still needs.
        revertProcessBringOnline(state, document);
        state.m_bInBringOnline = false;
        // What the repository took before the failure stays, as it did without the transaction.
        if (workProject) {
            try {
                call(workProject, "CommitWork_");
            } catch (...) {
            }
        }
        // Two ways lead here: the document's save failed, and the block above has committed the
        // rest, or the commit itself failed. In both, recover decides between the new file and the
        // backup, and its own error is added to the description.
        if (journal && journal->isFinishing()) {
            // The document's save or the commit failed: whether the document's version moved
            // on is the database's to say.
            journal->leave();
            journal.reset();
            try {
                BringOnlineJournal::recover(state, document, working, kSource, kErrProcessBringOnline);
            } catch (...) {
                description += QStringLiteral("\r\n<br>") + modMain::currentDescription();
            }
        } else if (replaced && !journal->restore()) {
            // The backup stays with its record for the next open to put back.
            journal->leave();
            description += QStringLiteral("\r\n<br>") + modMain::getResourceString(kErrRestoreFailed);
        }
        journal.reset();
        // Tells the user which repository changes outlived the failure although the file was put
        // back.
        if (!state.m_keptChanges.isEmpty())
            description += QStringLiteral("\r\n<br>") + modMain::getResourceString(kErrChangesKept) + u' ' +
                           state.m_keptChanges.join(QStringLiteral(", "));
        modMain::raiseResourceError(kSource, kErrProcessBringOnline, description);
    }
}

// Composes the text in a fixed order: the document's present reason, user and date, the user's
// description, then the new, changed, renamed and deleted requirements. Lists that are null or
// empty leave no line.
QString BringOnline::buildDocVersionReason(ApplicationState& state, const ObjectPtr& document) {
    const ObjectPtr project = object(document, "Project");
    const QString user = get(get(project, "User", get(project, "UserKey"), 1).toObject(), "Name").toString();
    QString reason = get(document, "VersionReason").toString() + kCrLf;
    reason += modMain::getResourceString(kErrReasonUser) + u' ' + user + u' ' + modMain::getResourceString(kErrReasonDate) + u' ' +
              com::Variant(vb::now()).toString() + kCrLf;
    reason += modMain::getResourceString(kErrReasonDescription) + u' ' + state.m_sBringOnlineDesc + kCrLf;
    reason += modMain::getResourceString(kErrReasonSynchronised);
    if (!state.m_sNewReqsReason.isEmpty())
        reason += kCrLf + state.m_sNewReqsReason + u'.';
    if (state.m_oReqsModified && ReportLists::count(state.m_oReqsModified) > 0)
        reason += listLine(kErrReasonModified, ReportLists::keyTexts(state.m_oReqsModified));
    if (state.m_oReqsNameModified && ReportLists::count(state.m_oReqsNameModified) > 0)
        reason += listLine(kErrReasonRenamed, ReportLists::keyTexts(state.m_oReqsNameModified));
    // The deleted list gives its items where the other lists give their keys.
    if (state.m_oReqsDeleted && ReportLists::count(state.m_oReqsDeleted) > 0)
        reason += listLine(kErrReasonDeleted, ReportLists::itemTexts(state.m_oReqsDeleted));
    return reason + kCrLf;
}

// Undoes the unsaved changes of the document and its requirements and drops the run's lists. Each
// revert has its own try block, so that one failing does not prevent the other, and nothing may
// escape into the handler that calls this.
com::Variant BringOnline::revertProcessBringOnline(ApplicationState& state, const ObjectPtr& document) noexcept {
    try {
        call(document, "Revert", true);
    } catch (...) {
    }
    try {
        if (state.m_oDocReqs)
            call(state.m_oDocReqs, "Revert", true);
    } catch (...) {
    }
    for (ObjectPtr* member : {&state.m_oDocReqs, &state.m_oReqsCreated, &state.m_oNewReqBookMarks, &state.m_oNewReqsKeys, &state.m_oReqsDeleted,
                              &state.m_oReqsModified})
        *member = nullptr;
    return com::Variant();
}

// Copies the returned file over the document's working file. processBringOnline calls it after the
// journal has its backup; called alone, it replaces the file without one.
bool BringOnline::prepareForProcessBringOnline(ApplicationState& state, const ObjectPtr& document, const QString& offlineDocPath) {
    static const QString kPrepareSource = QStringLiteral("VlWebDoc.Application.prepareForProcessBringOnline");
    try {
        // The copy uses the path PathGuard gives back, not the caller's text.
        const QString returned = PathGuard::confineOrRaise(offlineDocPath, kPrepareSource, kErrPrepareBringOnline);
        // Derived from the document just as in processBringOnline, so the file overwritten is the
        // one the journal backed up.
        const QString working = PendingSync::workingFile(document, kPrepareSource, kErrPrepareBringOnline);
        state.writeTrace(QStringLiteral("Copying ") + returned + QStringLiteral(" to ") + working);
        DocumentCopy::copyFile(returned, working, kPrepareSource, kErrPrepareBringOnline);
        return true;
    } catch (...) {
        modMain::raiseResourceError(kPrepareSource, kErrPrepareBringOnline, modMain::currentDescription());
    }
}

}  // namespace vlwebdoc
