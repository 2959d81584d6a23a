/*
 * Answers both list questions from the first paragraph the model reports for the range. The
 * getters share firstParagraph, whose null result becomes no object or type 0.
 */
#include "office/wordlistformat.h"

#include "office/wordpart.h"
#include "office/worddocument.h"

namespace office {

const ParagraphProperties* WordListFormat::firstParagraph(Span* span) const {
    const DocumentModel& model = m_range->document().model();
    const std::vector<Span> paragraphs = model.paragraphs(m_range->span());
    if (paragraphs.empty())
        return nullptr;
    *span = paragraphs.front();
    // The properties come from the format at the paragraph's last position: for a span from 10 to
    // 25 that is 24, since the end lies one past it.
    const ParagraphProperties& p = model.paragraphProperties(model.formatAt(span->end - 1).paragraphProperties);
    return p.listId > 0 ? &p : nullptr;
}

com::Ptr<com::Dispatchable> WordListFormat::list() const {
    Span span;
    if (!firstParagraph(&span))
        return nullptr;
    return com::makeObject<WordPart>(session(), QStringLiteral("List"), m_range->subrange(span));
}

int32_t WordListFormat::listType() const {
    Span span;
    const ParagraphProperties* p = firstParagraph(&span);
    if (!p)
        return 0;
    const auto& lists = m_range->document().content().lists;
    const auto list = lists.find(p->listId);
    // Only a level found with the format "bullet" gives 2; a list or level that has no definition
    // falls through to 1.
    if (list != lists.end()) {
        const auto level = list->second.find(p->listLevel);
        if (level != list->second.end() && level->second.format == QLatin1String("bullet"))
            return 2;
    }
    return 1;
}

const com::DispatchTable& WordListFormat::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordListFormat>(QStringLiteral("ListFormat"))
        .get("List", &WordListFormat::list)
        .get("ListType", &WordListFormat::listType);
    return table;
}

}  // namespace office
