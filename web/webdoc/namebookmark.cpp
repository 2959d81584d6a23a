#include "namebookmark.h"

#include "bookmarknames.h"

namespace vlwebdoc {

namespace {

// Hides the tag and the blank after it when the range holds the tag.
void hideTag(const ObjectPtr& range, const QString& tag) {
    const ObjectPtr find = object(range, "Find");
    call(find, "Execute", tag);
    if (get(find, "Found").toBool()) {
        call(range, "SetRange", get(range, "Start"), get(range, "End").toLong() + 1);
        let(object(range, "Font"), "Hidden", true);
    }
}

}  // namespace

void NameBookmark::applyStyle(const ObjectPtr& font, int32_t reqStyle, int32_t colorIndex) {
    let(font, "Underline", reqStyle == 1 ? 3 : 0);
    let(font, "SmallCaps", reqStyle == 3);
    let(font, "ColorIndex", colorIndex);
}

void NameBookmark::updateNameBookMarkForReq(const ApplicationState& state, const ObjectPtr& requirement, const ObjectPtr& bookmarks,
                                            bool& changed) {
    const QString textName = get(requirement, "Bookmark").toString();
    const QString nameName = BookmarkNames::nameBookmarkOf(textName);
    const int32_t flags = get(requirement, "TableFlag").toLong();
    state.writeTrace(QStringLiteral("The name and text bookmarks are") + nameName + QStringLiteral(", ") + textName);
    state.writeTrace(QStringLiteral("The tabe flag of this req is") + QString::number(flags));
    changed = false;
    const bool nameExists = call(bookmarks, "Exists", nameName).toBool();
    if (!(flags & 8)) {
        state.writeTrace(QStringLiteral("The table flag is not set to 8, so we need to delete the name bookmark"));
        if (nameExists) {
            changed = true;
            const ObjectPtr bookmark = call(bookmarks, "Item", nameName).toObject();
            const ObjectPtr range = object(bookmark, "Range");
            call(bookmark, "Delete");
            let(range, "Text", QString());
            state.writeTrace(QStringLiteral("Deleted the name bookmark") + nameName);
        }
    } else {
        state.writeTrace(QStringLiteral("The table flag is set to 8, so we need to show the name bookmark"));
        const bool textExists = call(bookmarks, "Exists", textName).toBool();
        const QString tag = call(requirement, "Tag", 2).toString();
        const QString name = get(requirement, "Name").toString();
        const QString postfix(state.postfixChar());
        if (nameExists || !textExists) {
            if (nameExists && (flags & 16)) {
                changed = true;
                const ObjectPtr bookmark = call(bookmarks, "Item", nameName).toObject();
                const QString bookmarkName = get(bookmark, "Name").toString();
                const ObjectPtr range = object(bookmark, "Range");
                QString text = tag + u' ' + name;
                if (!name.endsWith(postfix, Qt::CaseInsensitive))
                    text += postfix;
                let(range, "Text", text);
                const com::Variant s = get(range, "Start");
                const com::Variant e = get(range, "End");
                let(object(range, "Font"), "Hidden", false);
                hideTag(range, tag);
                state.writeTrace(QStringLiteral("The name BM start and End are") + s.toString() + QStringLiteral(" and ") + e.toString());
                call(range, "SetRange", s, e);
                state.writeTrace(QStringLiteral("updating Name for Req.Tag=") + tag);
                state.writeTrace(QStringLiteral("Name text=") + name);
                call(bookmarks, "Add", bookmarkName, range);
                state.writeTrace(QStringLiteral("Re-added name bookmark, with the modified name"));
            }
        } else {
            changed = true;
            const ObjectPtr textBookmark = call(bookmarks, "Item", textName).toObject();
            const int32_t s0 = get(textBookmark, "Start").toLong();
            const ObjectPtr selection = object(state.m_oWord, "Selection");
            let(selection, "Start", s0);
            let(selection, "End", s0);
            const ObjectPtr range = object(selection, "Range");
            let(range, "Text", get(range, "Text").toString() + u' ');
            const ObjectPtr font = object(range, "Font");
            let(font, "Underline", 0);
            let(font, "Color", 0);
            let(font, "Hidden", false);
            let(range, "Text", tag + u' ' + name + get(range, "Text").toString());
            let(range, "End", get(range, "End").toLong() - 1);
            const int32_t s = get(range, "Start").toLong();
            const int32_t e = get(range, "End").toLong();
            let(object(range, "Font"), "Hidden", false);
            hideTag(range, tag);
            state.writeTrace(QStringLiteral("The name BM start and End are") + QString::number(s) + QStringLiteral(" and ") +
                             QString::number(e));
            call(range, "SetRange", s, e);
            if (!BookmarkNames::isLastCharTabelBoundaryOrReqPostfix(state, range)) {
                state.writeTrace(QStringLiteral("The name BM start and End before the adding the postfix char is") + QString::number(s) +
                                 QStringLiteral(" and ") + QString::number(e));
                call(range, "InsertAfter", postfix);
            }
            call(range, "SetRange", s, e);
            const ObjectPtr type = object(requirement, "ReqType");
            applyStyle(object(range, "Font"), get(type, "ReqStyle").toLong(), get(type, "ReqColor").toLong());
            call(range, "SetRange", s, e + 1);
            let(textBookmark, "Start", get(range, "End").toLong() + 1);
            call(bookmarks, "Add", nameName, range);
            state.writeTrace(QStringLiteral("Inserted the name bookmark") + nameName);
        }
    }
    state.writeTrace(QStringLiteral("Done inserting or modifying the name bookmark"));
}

}  // namespace vlwebdoc
