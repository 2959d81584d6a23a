/*
 * Opens a private copy of a returned Word file and sorts its differences from the document's
 * repository requirements into lists held in the ApplicationState. getBringOnlineReport drives the
 * work: it fetches the requirements, prepares Word, renews the lists, looks for new bookmarks,
 * walks the requirements for changed and deleted ones, and ends with foreignTags over the same
 * cursor. compare serves both texts and names, and checks rights only once it has found a
 * difference. A missing right or another failure ends the whole report with an exception, whose
 * description is passed outward under the ids of the enclosing steps.
 */
#include "bringonlinereport.h"

#include "bookmarkcontent.h"
#include "bookmarknames.h"
#include "errorids.h"
#include "macrosets.h"
#include "modmain.h"
#include "pathguard.h"
#include "privatecopy.h"
#include "publishingutilities.h"
#include "reportlists.h"
#include "requirementflags.h"
#include "wordcontrol.h"

#include "com/activation.h"
#include "vb/textfunctions.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

namespace vlwebdoc {

namespace {

const QString kReportSource = QStringLiteral("VlWebDoc.Application.getBringOnlineReport");

QString tagOf(const ObjectPtr& requirement) { return call(requirement, "Tag", 2).toString(); }
QString typeName(const ObjectPtr& requirement) { return get(object(requirement, "ReqType"), "Name").toString(); }

// Raises `id` with the package's hierarchy path put into its text.
[[noreturn]] void refusePackage(const QString& source, int32_t id, const ObjectPtr& package) {
    const QString path = get(package, "GetHierarchyPathName").toString();
    modMain::raiseTextError(source, id, modMain::getResourceStringWithParams(id, path), QString());
}

// The owner may be a requirement or a document, since both are read through the same Package
// property.
ObjectPtr packageOf(const ObjectPtr& owner) {
    ObjectPtr package = object(owner, "Package");
    return PublishingUtilities::getPackageFromIPackage(package);
}

// Checks 5 and 6 (text) or 7 and 8 (name).
void checkChangeRights(const ObjectPtr& requirement, bool name, const QString& source) {
    // The package is asked before the requirement itself, so when both refuse, the message is the
    // one that names the package's path.
    const ObjectPtr package = packageOf(requirement);
    if (!call(package, "IsPermitted", 8, 3).toBool())
        refusePackage(source, kErrNoChangePackageRight, package);
    if (!call(requirement, "IsPermittedFor", 3, name ? 7 : 6).toBool())
        modMain::raiseResourceError(source, name ? kErrNoNameRight : kErrNoTextRight, typeName(requirement));
}

// Checks 3 and 4; the requirement's own package is checked as well as the document's.
void checkDeleteRights(const ObjectPtr& document, const ObjectPtr& requirement) {
    const ObjectPtr requirementPackage = packageOf(requirement);
    const ObjectPtr documentPackage = packageOf(document);
    // The requirement's package may be null and is then left out of the test; the document's
    // package is always asked. The refusal shows the path of the requirement's package when there
    // is one, otherwise that of the document's.
    if (!call(documentPackage, "IsPermitted", 8, 15).toBool() || (requirementPackage && !call(requirementPackage, "IsPermitted", 8, 15).toBool()))
        refusePackage(kReportSource, kErrNoDeletePackageRight, requirementPackage ? requirementPackage : documentPackage);
    if (!call(requirement, "IsPermittedFor", 15, 2).toBool())
        modMain::raiseResourceError(kReportSource, kErrNoDeleteRight, typeName(requirement));
}

// Checks 1 and 2.
void checkCreateRights(const ObjectPtr& document) {
    const ObjectPtr package = packageOf(document);
    if (!call(package, "IsCreatePermitted", 8, 0).toBool())
        refusePackage(kReportSource, kErrNoCreatePackageRight, package);
    // New requirements are judged by the default requirement type of the document's type. The
    // level must be at least 7: 6 is refused, 7 passes.
    const com::Variant typeKey = get(object(document, "DocType"), "DefReqTypeKey");
    if (call(object(document, "Project"), "PermissionsForReqType", typeKey).toLong() < 7)
        modMain::raiseResourceError(kReportSource, kErrNoCreateTypeRight, QString());
}

// The shared comparison of isReqModified and isReqNameModified; the tag read from the
// bookmark, if any, goes to `shownTag`.
bool compare(ApplicationState& state, const ObjectPtr& requirement, const ObjectPtr& bookmark, QString& out, bool name,
             std::optional<QString>* shownTag = nullptr) {
    // The source names the public method the comparison stands for, so an error reads as coming
    // from isReqModified or isReqNameModified.
    const QString source = name ? QStringLiteral("VlWebDoc.Application.isReqNameModified") : QStringLiteral("VlWebDoc.Application.isReqModified");
    try {
        const QString bookmarkName = get(bookmark, "Name").toString();
        const QString prefix = name ? QStringLiteral("VLN") : QStringLiteral("REQ");
        QString docText;
        // Only a bookmark with the expected prefix and exactly nine characters is read, for
        // example REQ000001 or VLN000001. For another name docText stays empty and `shownTag`
        // stays unset, so a non-empty repository text then counts as changed to an empty one,
        // which getBringOnlineReport refuses.
        if (bookmarkName.startsWith(prefix) && bookmarkName.size() == 9) {
            const QString tag = BookmarkContent::requirementTag(state, bookmark);
            if (shownTag)
                *shownTag = tag;
            docText = BookmarkContent::requirementText(state, bookmark, tag);
        }
        // Only the repository side is trimmed here. Both sides get the same line ends and lose a
        // closing postfix, so that these do not count as a change.
        const QString repository = BringOnlineReport::normalised(get(requirement, name ? "Name" : "Text").toString(), state.postfixChar(), true);
        const QString document = BringOnlineReport::normalised(docText, state.postfixChar(), false);
        const int32_t repositoryHash = call(state.m_oVeltraTools, "HashText", repository).toLong();
        const int32_t documentHash = call(state.m_oVeltraTools, "HashText", document).toLong();
        // Equal hashes of different texts still count as a change.
        if (repositoryHash == documentHash && repository == document)
            return false;
        // `out` is written only when there is a difference and holds the normalised document text,
        // not the raw one. Rights are checked after the comparison, so an unchanged requirement
        // needs none.
        out = document;
        checkChangeRights(requirement, name, source);
        return true;
    } catch (...) {
        // A refused right from checkChangeRights also arrives here, so the caller sees the
        // comparison's id with the refusal's description inside it.
        modMain::raiseResourceError(source, kErrCompareRequirement, modMain::currentDescription());
    }
}

// Must run before anything is added to the lists, because isNewReqCreated and the main walk add to
// what they find. The three dictionaries in the loop are emptied before they are replaced, so
// another holder of the old object sees it empty too; the other lists are simply replaced.
void resetReport(ApplicationState& state) {
    state.m_oReqsCreated = ReportLists::newDictionary();
    for (ObjectPtr* list : {&state.m_oReqsDeleted, &state.m_oReqsModified, &state.m_oReqsNameModified}) {
        if (*list)
            call(*list, "RemoveAll");
        *list = ReportLists::newDictionary();
    }
    state.m_oReqsMissingNameBMs = ReportLists::newCollection();
    state.m_oReqsForeignTags = ReportLists::newDictionary();
}

}  // namespace

QString BringOnlineReport::normalised(QString text, QChar postfix, bool trim) {
    text = BookmarkContent::withoutClosingPostfix(trim ? vb::trim(text) : text, postfix);
    // The second trim takes off blanks that stood before the closing postfix and have become the
    // end of the text.
    if (trim)
        text = vb::trim(text);
    // The pairs go first. With the single replacement first, "a\r\nb" would become "a\n\nb"; in
    // this order it gives "a\nb", and a lone "\r" also ends as one "\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Works in two passes, because a shown tag can be judged only once the tags of all the
// requirements are known. Say REQ000001 belongs to SR1 and REQ000002 to SR2: if REQ000001 shows
// SR2, the pair (SR1, SR2) is returned. If it shows SR9, which no requirement here has, or sr1,
// which differs only in case, nothing is.
QList<std::pair<QString, QString>> BringOnlineReport::foreignTags(const ApplicationState& state, const ObjectPtr& requirements,
                                                                const ObjectPtr& bookmarks, const QHash<QString, QString>& shownTags) {
    QList<std::pair<QString, QString>> owned;  // tag, bookmark
    QSet<QString> tags;
    for (call(requirements, "MoveFirst"); !get(requirements, "IsEOF").toBool(); call(requirements, "MoveNext")) {
        const ObjectPtr requirement = call(requirements, "GetCurrentRequirement").toObject();
        const QString tag = vb::trim(tagOf(requirement));
        owned.emplace_back(tag, get(requirement, "Bookmark").toString());
        tags.insert(tag.toUpper());
    }
    // The walk has left the cursor at the end; it goes back to the first so that the caller can
    // walk again.
    call(requirements, "MoveFirst");
    QHash<QString, ObjectPtr> byName;  // one walk of the collection, not a search per requirement
    for (int32_t i = 1; i <= get(bookmarks, "Count").toLong(); ++i) {
        ObjectPtr bookmark = call(bookmarks, "Item", i).toObject();
        // Names are folded to upper case here and in the lookup below, so a bookmark is found
        // whatever the case of its name.
        byName.insert(get(bookmark, "Name").toString().toUpper(), std::move(bookmark));
    }
    QList<std::pair<QString, QString>> foreign;
    for (const auto& [tag, name] : owned) {
        const QString key = name.toUpper();
        const ObjectPtr bookmark = byName.value(key);
        if (!bookmark)
            continue;
        // Foreign means different from the requirement's own tag and at the same time the tag of
        // another requirement in the walk.
        const auto foreignTag = [&](const QString& shown) { return shown.compare(tag, Qt::CaseInsensitive) != 0 && tags.contains(shown.toUpper()); };
        const auto known = shownTags.constFind(key);
        // A tag that was already read is used as it is. Otherwise the plain range text is tested
        // first, and the full reading of the tag is done only where that test leaves a foreign tag
        // possible.
        if (known == shownTags.cend() &&
            !BookmarkContent::tagMayBe(get(object(bookmark, "Range"), "Text").toString(), state.postfixChar(), foreignTag))
            continue;
        const QString shown = known != shownTags.cend() ? *known : BookmarkContent::requirementTag(state, bookmark);
        if (!shown.isEmpty() && foreignTag(shown))
            foreign.emplace_back(tag, shown);
    }
    return foreign;
}

// For a document with key 42 the criteria are "requirement.criteria(-7 in 42)", or with
// pendingOnly "requirement.criteria(-19 = false and -7 in 42)". The result may be null;
// getBringOnlineReport tests for that before it uses the cursor.
ObjectPtr BringOnlineReport::documentRequirements(const ObjectPtr& document, bool pendingOnly) {
    const QString key = QString::number(get(document, "Key").toLong());
    const QString criteria = pendingOnly ? QStringLiteral("requirement.criteria(-19 = false and -7 in ") + key + u')'
                                         : QStringLiteral("requirement.criteria(-7 in ") + key + u')';
    return call(object(document, "Project"), "GetRequirements", criteria, 4, 2, 1, 1000, 2).toObject();
}

bool BringOnlineReport::getBringOnlineReport(ApplicationState& state, const ObjectPtr& document, const QString& path) {
    ScopedWord word(state);
    try {
        state.m_oVeltraTools = com::createObject(u"VlGeneralServices.VeltraTools");
        state.m_bParentReqsDeleted = false;
        const QString returned = PathGuard::confineOrRaise(path, kReportSource, kErrBringOnlineReport);
        if (!QFileInfo(returned).isFile())
            modMain::raiseResourceError(kReportSource, kErrDocumentNotLocated, returned);
        state.writeTrace(QStringLiteral("Reading the requirements of the document"));
        // The requirements are fetched before Word is started, so a failed fetch does not cost a
        // Word start.
        state.m_oDocReqs = documentRequirements(document);
        if (!state.m_oDocReqs)
            modMain::raiseTextError(kReportSource, kErrBringOnlineReport, modMain::getResourceString(kErrRequirementsNotFetched), QString());
        // A Word instance already in the state is used again; a new one is created only when there
        // is none.
        if (!state.m_oWord && !WordControl::createWord(state))
            modMain::raiseResourceError(kReportSource, kErrNoWordObject, QString());
        const PrivateCopy copy(returned, kReportSource, kErrBringOnlineReport);
        // The automatic macros must be gone before Open, because Word can run them while it opens
        // a document.
        MacroSets::removeAutoMacros(state, copy.path());
        word.document = call(object(state.m_oWord, "Documents"), "Open", copy.path()).toObject();
        // The tags stand in the bookmarks as hidden text, which Word may leave out of a range's
        // text while it is not shown.
        let(object(object(state.m_oWord, "ActiveWindow"), "View"), "ShowHiddenText", true);
        const ObjectPtr project = object(document, "Project");
        // Revision tracking is refused only when both hold: the project's setting reads exactly
        // "0" and the document has tracking on.
        if (get(project, "IsTrackChangesAllowed").toString() == QStringLiteral("0") && get(word.document, "TrackRevisions").toBool())
            modMain::raiseResourceError(kReportSource, kErrTrackedChanges, QString());
        MacroSets::removeOnlineMacros(state, copy.path());
        resetReport(state);

        const ObjectPtr bookmarks = object(word.document, "Bookmarks");
        // Set before the walks by index, which follow this order; the number in a pending tag made
        // by isNewReqCreated depends on it.
        let(bookmarks, "DefaultSorting", 0);
        state.writeTrace(QStringLiteral("Looking for new requirements"));
        // One check covers all the new requirements, and a file without new ones needs no right to
        // create.
        if (isNewReqCreated(state, document, bookmarks))
            checkCreateRights(document);

        QHash<QString, QString> shownTags;  // by bookmark name, for the foreign tags
        // Starts where the freshly fetched cursor stands, with no MoveFirst, so nothing may move
        // it between the fetch and this loop.
        for (; !get(state.m_oDocReqs, "IsEOF").toBool(); call(state.m_oDocReqs, "MoveNext")) {
            const ObjectPtr requirement = call(state.m_oDocReqs, "GetCurrentRequirement").toObject();
            const QString name = get(requirement, "Bookmark").toString();
            const QString tag = tagOf(requirement);
            if (call(bookmarks, "Exists", name).toBool()) {
                QString text;
                // The optional keeps "no tag was read" apart from "the tag read is empty".
                // foreignTags reads the bookmark itself in the first case and skips it in the
                // second.
                std::optional<QString> shown;
                const bool modified = compare(state, requirement, call(bookmarks, "Item", name).toObject(), text, false, &shown);
                if (shown)
                    shownTags.insert(name.toUpper(), *shown);
                if (modified) {
                    // A changed text must not be empty. One such requirement ends the report
                    // rather than being listed.
                    if (text.isEmpty())
                        modMain::raiseResourceError(kReportSource, kErrEmptyChangedText, tag);
                    state.writeTrace(QStringLiteral("Text changed: ") + tag);
                    ReportLists::add(state.m_oReqsModified, tag, text);
                }
            } else {
                state.writeTrace(QStringLiteral("Deleted: ") + tag);
                checkDeleteRights(document, requirement);
                // Deleted requirements are keyed by bookmark name, while changed ones are keyed by
                // tag. If two requirements share a bookmark name, the first tag stays.
                if (!ReportLists::exists(state.m_oReqsDeleted, name))
                    ReportLists::add(state.m_oReqsDeleted, name, tag);
                // HasChildren needs an argument to write to, but only its result is used. One
                // deleted parent sets the flag for the whole report.
                com::Variant children{int32_t(0)};
                if (call(requirement, "HasChildren", com::Variant::byRef(children)).toBool())
                    state.m_bParentReqsDeleted = true;
            }
            // The name is looked at whether or not the text bookmark was found above.
            if (RequirementFlags::has(requirement, RequirementFlags::kRefreshName | RequirementFlags::kNameShown)) {
                const QString nameBookmark = BookmarkNames::nameBookmarkOf(name);
                if (call(bookmarks, "Exists", nameBookmark).toBool()) {
                    QString newName;
                    if (isReqNameModified(state, requirement, call(bookmarks, "Item", nameBookmark).toObject(), newName)) {
                        if (newName.isEmpty())
                            modMain::raiseResourceError(kReportSource, kErrEmptyChangedName, tag);
                        ReportLists::add(state.m_oReqsNameModified, tag, newName);
                    }
                } else {
                    // A missing name bookmark is no error: the requirement's key is noted and the
                    // walk goes on.
                    ReportLists::append(state.m_oReqsMissingNameBMs, get(requirement, "Key").toLong());
                }
            }
        }
        // Runs after the walk because it moves the same cursor, and by now shownTags saves it
        // reading most tags a second time.
        for (const auto& [tag, shown] : foreignTags(state, state.m_oDocReqs, bookmarks, shownTags)) {
            state.writeTrace(QStringLiteral("The bookmark of ") + tag + QStringLiteral(" shows the tag ") + shown);
            ReportLists::add(state.m_oReqsForeignTags, tag, shown);
        }
        call(state.m_oDocReqs, "Sweep");
        state.m_oDocReqs = nullptr;
        state.m_oVeltraTools = nullptr;
        state.writeTrace(QStringLiteral("The report is complete"));
        // This is the only normal return, so the value tells nothing about what was found; the
        // findings are in the state's lists, and failures leave by exception.
        return false;
    } catch (...) {
        const QString description = modMain::currentDescription();
        state.traceFailure(kReportSource, description);
        // The document is closed before Word itself. Lists filled up to this point stay in the
        // state until the next reset or releaseGetBringOnlineReportData.
        WordControl::closeDocument(word.document);
        WordControl::closeWord(state);
        modMain::raiseResourceError(kReportSource, kErrBringOnlineReport, description);
    }
}

bool BringOnlineReport::isNewReqCreated(ApplicationState& state, const ObjectPtr& document, const ObjectPtr& bookmarks) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.isNewReqCreated");
    try {
        bool found = false;
        const ObjectPtr project = object(document, "Project");
        const int32_t docKey = get(document, "Key").toLong();
        const int32_t n = get(bookmarks, "Count").toLong();
        for (int32_t i = 1; i <= n; ++i) {
            const ObjectPtr bookmark = call(bookmarks, "Item", i).toObject();
            const QString name = get(bookmark, "Name").toString();
            // Names shorter than nine characters are passed over: REQ00001 has eight and is
            // skipped, REQ000001 is looked up. Longer names are looked up too.
            if (!name.startsWith(QStringLiteral("REQ")) || name.size() < 9)
                continue;
            // A failed lookup counts as an owned bookmark, never as the previous bookmark's answer.
            int32_t flags = 0;
            try {
                flags = call(project, "GetRequirementFlags", docKey, name).toLong();
            } catch (...) {
            }
            // Only -1 marks a bookmark as new. The starting value 0 therefore makes a failed
            // lookup skip the bookmark.
            if (flags != -1)
                continue;
            found = true;
            QString tag = BookmarkContent::requirementTag(state, bookmark);
            QString text;
            if (!vb::trim(tag).isEmpty()) {
                text = BookmarkContent::requirementText(state, bookmark, tag);
            } else {
                // A bookmark without a tag gets one from its position, so the third bookmark
                // becomes NEWREQ.Pending3. Positions differ within the walk, so two pending tags
                // cannot be the same.
                tag = QStringLiteral("NEWREQ.Pending") + QString::number(i);
                text = get(object(bookmark, "Range"), "Text").toString();
            }
            text = vb::trim(text);
            // Tested after trimming, so a text of blanks alone is refused as well. The error is
            // caught below and raised again under kErrFindNewRequirements.
            if (text.isEmpty())
                throw com::Error(kErrEmptyNewText, kSource, modMain::getResourceString(kErrEmptyNewText));
            state.writeTrace(QStringLiteral("New requirement ") + tag);
            ReportLists::add(state.m_oReqsCreated, tag, text);
        }
        return found;
    } catch (...) {
        modMain::raiseResourceError(kSource, kErrFindNewRequirements, modMain::currentDescription());
    }
}

bool BringOnlineReport::isReqModified(ApplicationState& state, const ObjectPtr& requirement, const ObjectPtr& bookmark, QString& text) {
    return compare(state, requirement, bookmark, text, false);
}

bool BringOnlineReport::isReqNameModified(ApplicationState& state, const ObjectPtr& requirement, const ObjectPtr& bookmark, QString& name) {
    return compare(state, requirement, bookmark, name, true);
}

// Drops the state's references to the cursor and the report lists, so the web tier must have read
// the report before this is called. The empty Variant carries no result.
com::Variant BringOnlineReport::releaseGetBringOnlineReportData(ApplicationState& state) {
    for (ObjectPtr* member : {&state.m_oDocReqs, &state.m_oReqsCreated, &state.m_oReqsDeleted, &state.m_oReqsModified,
                              &state.m_oReqsNameModified, &state.m_oReqsMissingNameBMs, &state.m_oReqsForeignTags})
        *member = nullptr;
    return com::Variant();
}

}  // namespace vlwebdoc
