#include "requirementchanges.h"

#include "bookmarkcontent.h"
#include "bookmarknames.h"
#include "errorids.h"
#include "modmain.h"
#include "namebookmark.h"
#include "reportlists.h"
#include "requirementflags.h"

#include "vb/datefunctions.h"
#include "vb/textfunctions.h"

#include <QThread>

namespace vlwebdoc {

namespace {

QString lineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The requirement type a new bookmark names from its tenth character on, or the document type's default.
com::Variant typeKeyFor(const QString& bookmark, const ObjectPtr& document) {
    const ObjectPtr project = object(document, "Project");
    if (bookmark.size() > 9) {
        bool ok = false;
        const int32_t key = bookmark.mid(9).toInt(&ok);
        if (!ok)
            throw com::Error(com::kErrTypeMismatch, QStringLiteral("CreateRequirement"), bookmark.mid(9));
        const ObjectPtr types = object(project, "ReqTypes");
        for (int32_t i = 1; i <= get(types, "Count").toLong(); ++i)
            if (get(get(types, "Item", i, 3).toObject(), "Key").toLong() == key)
                return key;
    }
    return get(object(document, "DocType"), "DefReqTypeKey");
}

void waitForNextSecond(const ApplicationState& state) {
    if (state.waitForNextSecond) {
        state.waitForNextSecond();
        return;
    }
    const QTime now = QTime::currentTime();
    QThread::msleep(uint32_t(1000 - now.msec()));
}

}  // namespace

ObjectPtr RequirementChanges::requirementOfBookmark(const ObjectPtr& project, const QString& name, int32_t docKey) {
    try {
        return call(project, "GetRequirement", name + u';' + QString::number(docKey), 7, 2, 0).toObject();
    } catch (...) {
        return nullptr;
    }
}

// The document's requirement as m_oDocReqs holds it, so that its Save stores the change.
ObjectPtr RequirementChanges::heldRequirement(const ApplicationState& state, const QString& name, int32_t docKey) {
    const ObjectPtr found = requirementOfBookmark(object(state.m_oDocReqs, "Project"), name, docKey);
    if (!found)
        return nullptr;
    const ObjectPtr held = get(state.m_oDocReqs, "Item", get(found, "Key"), 1).toObject();
    return held ? held : found;
}

bool RequirementChanges::findWithBlank(const ObjectPtr& range, const QString& text) {
    const ObjectPtr find = object(range, "Find");
    call(find, "Execute", text);
    if (!get(find, "Found").toBool())
        return false;
    call(range, "SetRange", get(range, "Start"), get(range, "End").toLong() + 1);
    return true;
}

bool RequirementChanges::createRequirement(ApplicationState& state, int32_t position, const ObjectPtr& bookmark, const ObjectPtr& document,
                                           const ObjectPtr& wordDocument) {
    static const QString kSource = QStringLiteral("VlWebDoc.Application.CreateRequirement");
    try {
        const bool first = state.m_sNewReqsReason.isEmpty();
        if (first)
            state.m_sNewReqsReason = modMain::getResourceString(kErrReasonCreated);
        const QString oldTag = BookmarkContent::requirementTag(state, bookmark);
        if (!vb::trim(oldTag).isEmpty()) {
            const ObjectPtr range = object(bookmark, "Range");
            if (findWithBlank(range, oldTag)) {
                let(object(range, "Font"), "Hidden", false);
                let(range, "Text", QString());
            }
        }
        const QString text = lineFeeds(get(object(bookmark, "Range"), "Text").toString());
        const QString oldName = get(bookmark, "Name").toString();
        const ObjectPtr newBookmark = recreateBookMark(state, bookmark, document, wordDocument);
        const QString newName = get(newBookmark, "Name").toString();
        const com::Variant typeKey = typeKeyFor(oldName, document);
        const ObjectPtr project = object(document, "Project");
        const ObjectPtr requirement = call(project, "CreateDocBasedRequirement", QString(), text, typeKey, get(document, "Key"), newName,
                                           position, 1, QString(), QString(), int16_t(0), 0)
                                          .toObject();
        if (!requirement)
            throw com::Error(com::kErrObjectNotSet, kSource, QStringLiteral("No requirement of type %1").arg(typeKey.toString()));
        ReportLists::add(state.m_oNewReqBookMarks, oldName, newName);
        if (get(requirement, "DocPosition").toLong() != position)
            let(requirement, "DocPosition", position);
        if (BookmarkContent::hasNonTextInfo(state, newBookmark, wordDocument)) {
            RequirementFlags::set(requirement, RequirementFlags::kNonText);
            RequirementFlags::clear(requirement, RequirementFlags::kHtmlText);
            state.writeTrace(QStringLiteral("requirement text has been disabled for editing, because it contains either tables or fields"));
        }
        if (!state.m_sBringOnlineDesc.isEmpty())
            let(requirement, "VersionReason", state.m_sBringOnlineDesc);
        call(requirement, "Save");
        const QString tag = call(requirement, "Tag", 2).toString();
        state.m_keptChanges << QStringLiteral("created ") + tag;
        ReportLists::add(state.m_oNewReqsKeys, get(requirement, "Key").toLong(), oldName);
        call(object(document, "Package"), "AddElement", requirement, 5, 8);

        const ObjectPtr range = object(newBookmark, "Range");
        const int32_t start = get(range, "Start").toLong();
        const int32_t end = get(range, "End").toLong();
        const QString shown = tag + u' ';
        call(range, "InsertBefore", shown);
        call(range, "SetRange", start, start + int32_t(shown.size()));
        let(object(range, "Font"), "Hidden", true);
        call(range, "SetRange", start, end + int32_t(shown.size()));
        const ObjectPtr type = object(requirement, "ReqType");
        NameBookmark::applyStyle(object(range, "Font"), get(type, "ReqStyle").toLong(), get(type, "ReqColor").toLong() - 1);
        state.m_sNewReqsReason += (first ? QStringLiteral(" ") : QStringLiteral(", ")) + tag;
        state.writeTrace(QStringLiteral("Created the requirement ") + tag);
        return false;
    } catch (...) {
        modMain::raiseResourceError(kSource, kErrCreateRequirement, modMain::currentDescription());
    }
}

ObjectPtr RequirementChanges::recreateBookMark(ApplicationState& state, const ObjectPtr& bookmark, const ObjectPtr& document,
                                               const ObjectPtr& wordDocument) {
    const ObjectPtr range = object(bookmark, "Range");
    call(bookmark, "Delete");
    int32_t start = get(range, "Start").toLong();
    int32_t end = get(range, "End").toLong();
    const ObjectPtr selection = object(state.m_oWord, "Selection");
    let(selection, "Start", start);
    let(selection, "End", start);
    const ObjectPtr touching = object(object(selection, "Range"), "Bookmarks");
    if (get(touching, "Count").toLong() >= 1) {
        const ObjectPtr firstRange = object(call(touching, "Item", 1).toObject(), "Range");
        if (firstRange && !BookmarkNames::isLastCharTabelBoundaryOrReqPostfix(state, range)) {
            start = get(firstRange, "End").toLong();
            call(range, "SetRange", start, end);
        }
    }
    if (!BookmarkNames::isLastCharTabelBoundaryOrReqPostfix(state, range)) {
        call(range, "InsertAfter", QString(state.postfixChar()));
        ++end;
    }
    const int32_t docKey = get(document, "Key").toLong();
    const ObjectPtr bookmarks = object(wordDocument, "Bookmarks");
    const ObjectPtr project = object(document, "Project");
    // A name the repository still gives a requirement of the document (one
    // deleted in this file, or kept from a failed bring-online) is taken too.
    const auto taken = [&](const QString& candidate) {
        if (call(bookmarks, "Exists", candidate).toBool())
            return true;
        try {
            return call(project, "GetRequirementFlags", docKey, candidate).toLong() != -1;
        } catch (...) {
            return false;
        }
    };
    QString name = BookmarkNames::generateBookmarkName(state, docKey);
    while (taken(name)) {
        waitForNextSecond(state);
        name = BookmarkNames::generateBookmarkName(state, docKey);
    }
    call(range, "SetRange", start, end);
    return call(bookmarks, "Add", name, range).toObject();
}

bool RequirementChanges::updateReqInDB(ApplicationState& state, const QString& name, int32_t docKey, int32_t position,
                                       const ObjectPtr& wordDocument, const ObjectPtr& bookmark) {
    try {
        const ObjectPtr requirement = heldRequirement(state, name, docKey);
        if (!requirement) {
            state.writeTrace(QStringLiteral("Couldn't find the req by Tag"));
            return true;
        }
        const QString tag = call(requirement, "Tag", 2).toString().trimmed();
        if (state.m_oReqsModified && ReportLists::exists(state.m_oReqsModified, tag)) {
            const QString text = ReportLists::itemText(state.m_oReqsModified, tag);
            if (BookmarkContent::hasNonTextInfo(state, bookmark, wordDocument)) {
                let(requirement, "TextWithNonText", text);
                RequirementFlags::set(requirement, RequirementFlags::kNonText);
                RequirementFlags::clear(requirement, RequirementFlags::kHtmlText);
            } else {
                RequirementFlags::clear(requirement, RequirementFlags::kNonText);
                RequirementFlags::clear(requirement, RequirementFlags::kHtmlText);
                // A project that keeps document texts from repository edits refuses Text;
                // the text from the document is the document's own content.
                const bool textEditable = get(object(requirement, "Project"), "DocTextEditEnabled").toBool();
                let(requirement, textEditable ? "Text" : "TextWithNonText", text);
            }
            if (!state.m_sBringOnlineDesc.isEmpty())
                let(requirement, "VersionReason", state.m_sBringOnlineDesc);
        }
        if (get(requirement, "DocPosition").toLong() != position)
            let(requirement, "DocPosition", position);
        RequirementFlags::clear(requirement, RequirementFlags::kPendingText);
        return true;
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.updateReqInDB"), kErrUpdateRequirement, modMain::currentDescription());
    }
}

bool RequirementChanges::updateReqNameInDB(ApplicationState& state, const QString& name, int32_t docKey) {
    try {
        const QString textBookmark = name.startsWith(QStringLiteral("VLN")) ? BookmarkNames::textBookmarkOf(name) : name;
        const ObjectPtr requirement = heldRequirement(state, textBookmark, docKey);
        if (!requirement) {
            state.writeTrace(QStringLiteral("Couldn't find the req by book mark and doc key ") + textBookmark + u' ' + QString::number(docKey));
            return true;
        }
        const QString tag = call(requirement, "Tag", 2).toString().trimmed();
        if (state.m_oReqsNameModified && ReportLists::exists(state.m_oReqsNameModified, tag)) {
            const QString newName = ReportLists::itemText(state.m_oReqsNameModified, tag);
            let(requirement, "Name", newName);
            state.writeTrace(QStringLiteral("Modified the name of the requirement to ") + newName);
            RequirementFlags::clear(requirement, RequirementFlags::kPendingName);
        }
        return true;
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.updateReqNameInDB"), kErrUpdateRequirement,
                                    modMain::currentDescription());
    }
}

}  // namespace vlwebdoc
