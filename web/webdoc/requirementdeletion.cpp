/*
 * Takes the markup of deleted requirements out of the Word document and notes in the state what
 * has to follow. deleteRequirements walks m_oReqsDeleted, gets the descendants of each entry from
 * buildChildBMNames and passes bookmarks on to removeReqBookmark and removeReqMarkup. Its results
 * are m_oDeletedReqBMs and m_oRootedChildBMs, which start empty on each run; only bookmarks and
 * text change here, no repository row. replaceBookmarkTag stands apart: it brings a shown tag up
 * to date.
 */
#include "requirementdeletion.h"

#include "bookmarkcontent.h"
#include "bookmarknames.h"
#include "errorids.h"
#include "modmain.h"
#include "reportlists.h"
#include "requirementchanges.h"

#include "com/error.h"

#include <QSet>

namespace vlwebdoc {

com::Variant RequirementDeletion::deleteRequirements(ApplicationState& state, const ObjectPtr& document, const ObjectPtr& wordDocument) {
    try {
        const ObjectPtr children = ReportLists::newCollection();
        QSet<QString> covered;
        state.m_oDeletedReqBMs = ReportLists::newCollection();
        state.m_oRootedChildBMs = ReportLists::newCollection();
        const ObjectPtr bookmarks = object(wordDocument, "Bookmarks");
        const ObjectPtr project = object(document, "Project");
        const int32_t docKey = get(document, "Key").toLong();
        const QStringList deleted = ReportLists::keyTexts(state.m_oReqsDeleted);
        for (const QString& name : deleted) {
            // Filled under option 0 only. If A and its descendant B are both deleted and A comes
            // first, A's pass covers B, so B is skipped here and m_oDeletedReqBMs gets A alone.
            if (covered.contains(name))
                continue;
            const ObjectPtr parent = RequirementChanges::requirementOfBookmark(project, name, docKey);
            // A deleted name without a requirement ends the whole run; the handler below turns it
            // into error 20261.
            if (!parent)
                throw com::Error(com::kErrObjectNotSet, QStringLiteral("DeleteRequirements"), name);
            QStringList handled;
            // HasChildren needs an argument by reference; only its return value is used
            // afterwards.
            com::Variant count{int32_t(0)};
            if (call(parent, "HasChildren", com::Variant::byRef(count)).toBool()) {
                const ObjectPtr list = ReportLists::newCollection();
                buildChildBMNames(state, list, parent);
                // Children that the user deleted as well are not handled under this parent. Under
                // option 0 they count as covered, under other options they wait for their own turn
                // in the outer loop.
                for (const QString& child : ReportLists::entries(list)) {
                    if (!ReportLists::exists(state.m_oReqsDeleted, child.trimmed()))
                        handled << child;
                    else if (state.m_lChildReqsDelOption == 0)
                        covered.insert(child.trimmed());
                }
            }
            ReportLists::append(state.m_oDeletedReqBMs, name);
            for (const QString& child : handled) {
                // A child held in the database only, or not in this file, has no bookmark here.
                if (child.isEmpty() || !call(bookmarks, "Exists", child).toBool())
                    continue;
                const ObjectPtr bookmark = call(bookmarks, "Item", child).toObject();
                // Options other than 0 and 2 leave the child's bookmark as it is and list it
                // nowhere.
                if (state.m_lChildReqsDelOption == 0) {
                    removeReqMarkup(state, bookmark);
                    // The text bookmark's markup is already off at this point; this call is for
                    // the child's name bookmark, if it has one.
                    removeReqBookmark(state, child, bookmarks);
                } else if (state.m_lChildReqsDelOption == 2) {
                    ReportLists::append(state.m_oRootedChildBMs, child);
                }
            }
            removeReqBookmark(state, name, bookmarks);
        }
        if (!deleted.isEmpty() && ReportLists::count(state.m_oDeletedReqBMs) == 0)
            state.writeTrace(QStringLiteral("All the reqs in the to be deleted collection were already deleted during the child reqs deletion"));
        return com::Variant();
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.DeleteRequirements"), kErrDeleteRequirements,
                                    modMain::currentDescription());
    }
}

// Selects by type key and tag: a type key of 5 and a tag T give "ReqType.key(5) 5.criteria(-3=T)".
// Finding nothing is no failure; `names` then stays as it was.
com::Variant RequirementDeletion::buildChildBMNames(ApplicationState& state, const ObjectPtr& names, const ObjectPtr& parent) {
    try {
        const QString typeKey = QString::number(get(parent, "ReqTypeKey").toLong());
        const QString tag = call(parent, "Tag", 4).toString();
        const QString criteria = QStringLiteral("ReqType.key(") + typeKey + QStringLiteral(") ") + typeKey + QStringLiteral(".criteria(-3=") +
                                 tag + u')';
        const ObjectPtr found = call(object(parent, "Project"), "GetRequirements", criteria, 4, 2, 1, 1000, 2).toObject();
        const int32_t parentKey = get(parent, "Key").toLong();
        if (get(found, "Count").toLong() < 1) {
            state.writeTrace(QStringLiteral("No reqs found in the query"));
            return com::Variant();
        }
        for (call(found, "MoveFirst"); !get(found, "IsEOF").toBool(); call(found, "MoveNext")) {
            const ObjectPtr requirement = call(found, "GetCurrentRequirement").toObject();
            // The query can return the parent too, and without the key test it would be treated as
            // its own child. The Bookmark value goes in even when empty, which is why
            // deleteRequirements tests for empty names.
            if (requirement && get(requirement, "Key").toLong() != parentKey)
                ReportLists::append(names, get(requirement, "Bookmark").toString());
        }
        return com::Variant();
    } catch (...) {
        throw com::Error(com::objectError(kErrChildRequirements), QString(),
                         modMain::getResourceString(kErrChildRequirements) + modMain::currentDescription());
    }
}

// The name bookmark comes first: when it exists, only its text is emptied and the text bookmark is
// not touched. When neither bookmark exists, nothing happens.
void RequirementDeletion::removeReqBookmark(ApplicationState& state, const QString& name, const ObjectPtr& bookmarks) {
    const QString nameBookmark = BookmarkNames::nameBookmarkOf(name);
    if (call(bookmarks, "Exists", nameBookmark).toBool())
        let(object(call(bookmarks, "Item", nameBookmark).toObject(), "Range"), "Text", QString());
    else if (call(bookmarks, "Exists", name).toBool())
        removeReqMarkup(state, call(bookmarks, "Item", name).toObject());
}

void RequirementDeletion::removeReqMarkup(ApplicationState& state, const ObjectPtr& bookmark) {
    // Tag and text are both read before anything is changed, because the steps below alter the
    // range they come from.
    const QString tag = BookmarkContent::requirementTag(state, bookmark);
    QString clean = BookmarkContent::requirementText(state, bookmark, tag);
    clean.remove(state.postfixChar());
    if (!tag.isEmpty()) {
        const ObjectPtr found = object(bookmark, "Range");
        if (RequirementChanges::findWithBlank(found, tag))
            let(found, "Text", QString());
    }
    // The range is fetched anew because findWithBlank narrows the one it searches to the tag and
    // its blank. Writing the text into that one would miss the rest of the bookmark.
    const ObjectPtr range = object(bookmark, "Range");
    const ObjectPtr font = object(range, "Font");
    let(font, "Underline", 0);
    let(font, "Color", 0);
    let(range, "Text", clean);
    // In Word, replacing the text of a bookmark's whole range can already remove the bookmark, so
    // a failing Delete is ignored here.
    try {
        call(bookmark, "Delete");
    } catch (...) {
    }
}

void RequirementDeletion::replaceBookmarkTag(ApplicationState& state, const ObjectPtr& bookmark, const ObjectPtr& document) {
    const QString name = get(bookmark, "Name").toString();
    // Requirements are looked up by their text bookmark, so a VLN name is converted first. The tag
    // is still searched for in the bookmark that was passed in.
    const QString textBookmark = name.startsWith(QStringLiteral("VLN")) ? BookmarkNames::textBookmarkOf(name) : name;
    const ObjectPtr requirement = call(object(document, "Project"), "GetRequirement",
                                       textBookmark + u';' + QString::number(get(document, "Key").toLong()), 7, 2, 0)
                                      .toObject();
    const QString oldTag = BookmarkContent::requirementTag(state, bookmark);
    const QString newTag = call(requirement, "Tag", 2).toString();
    const ObjectPtr range = object(bookmark, "Range");
    const ObjectPtr find = object(range, "Find");
    if (oldTag.isEmpty())
        return;
    // A hit shrinks the range to the text found, so the assignment below replaces the old tag and
    // leaves the rest of the bookmark's text alone.
    call(find, "Execute", oldTag);
    if (get(find, "Found").toBool()) {
        let(range, "Text", newTag);
        state.writeTrace(QStringLiteral("Changed the tag to ") + get(range, "Text").toString());
    }
}

}  // namespace vlwebdoc
