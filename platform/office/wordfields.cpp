/*
 * Picks out the fields of a range, all of them or hyperlinks only, and serves counting, item
 * access and update from that one selection. The list is built anew for each call, so an index
 * refers to the range as it stands at that moment.
 */
#include "office/wordfields.h"

#include "office/worddocument.h"
#include "office/worderrors.h"
#include "office/wordfield.h"

#include <QRegularExpression>

namespace office {

std::vector<const Field*> fieldsIn(const WordRange& range, bool hyperlinksOnly) {
    std::vector<const Field*> out;
    for (const Field& f : range.document().model().fieldsNear(range.span())) {
        // spanInRange has the last word on which of the fields offered by fieldsNear belong to the
        // range.
        if ((!hyperlinksOnly || f.hyperlink) && spanInRange(f.span, range.span()))
            out.push_back(&f);
    }
    return out;
}

com::Ptr<com::Dispatchable> fieldItem(const com::Ptr<WordRange>& range, bool hyperlinksOnly, int32_t index) {
    const auto list = fieldsIn(*range, hyperlinksOnly);
    if (index < 1 || index > int32_t(list.size()))
        raiseNoSuchMember();
    return com::makeObject<WordField>(range->documentPtr(), list[size_t(index - 1)]->id, hyperlinksOnly);
}

WordFields::WordFields(com::Ptr<WordRange> range) : WordObject(range->session()), m_range(std::move(range)) {}

int32_t WordFields::update() {
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    WordDocument& document = m_range->document();
    for (const Field* f : fieldsIn(*m_range, false)) {
        if (f->locked || (f->type() != 38 && f->type() != 39))
            continue;
        // The prompt is the first quoted text of the code: FILLIN "Your name?" "Ann" records Your
        // name?, and a code without a quoted pair is recorded whole.
        const QRegularExpressionMatch prompt = quoted.match(f->code);
        document.prompts().push_back(prompt.hasMatch() ? prompt.captured(1) : f->code);
    }
    return 0;
}

const com::DispatchTable& WordFields::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordFields>(QStringLiteral("Fields"))
        .get("Count", &WordFields::count)
        .method("Item", &WordFields::item, com::kDispIdValue)
        .method("Update", &WordFields::update);
    return table;
}

}  // namespace office
