#include "office/wordfields.h"

#include "office/worddocument.h"
#include "office/worderrors.h"

#include <QRegularExpression>

namespace office {

namespace {
bool given(const com::Variant& v) { return !v.isMissing() && !v.value().isEmpty() && !v.value().isNull(); }
}  // namespace

std::vector<const Field*> fieldsIn(const WordRange& range, bool hyperlinksOnly) {
    std::vector<const Field*> out;
    for (const Field& f : range.document().model().markers().fields) {
        if ((!hyperlinksOnly || f.hyperlink) && spanInRange(f.span, range.span()))
            out.push_back(&f);
    }
    std::stable_sort(out.begin(), out.end(), [](auto a, auto b) { return a->span.start < b->span.start; });
    return out;
}

WordFields::WordFields(com::Ptr<WordRange> range, bool hyperlinksOnly)
    : WordObject(range->session()), m_range(std::move(range)), m_hyperlinks(hyperlinksOnly) {}

com::Ptr<com::Dispatchable> WordFields::item(int32_t index) const {
    const auto list = fieldsIn(*m_range, m_hyperlinks);
    if (index < 1 || index > int32_t(list.size()))
        raiseWordError(kErrNoSuchMember, QStringLiteral("The requested member of the collection does not exist."));
    return com::makeObject<WordField>(m_range->documentPtr(), list[size_t(index - 1)]->id, m_hyperlinks);
}

int32_t WordFields::update() {
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    WordDocument& document = m_range->document();
    for (const Field* f : fieldsIn(*m_range, false)) {
        if (f->locked || (f->type() != 38 && f->type() != 39))
            continue;
        const QRegularExpressionMatch prompt = quoted.match(f->code);
        document.prompts().push_back(prompt.hasMatch() ? prompt.captured(1) : f->code);
    }
    return 0;
}

com::Ptr<com::Dispatchable> WordFields::add(com::Ptr<com::Dispatchable> anchor, const com::Variant& address,
                                            const com::Variant& subAddress, const com::Variant& screenTip,
                                            const com::Variant& textToDisplay, const com::Variant& target) {
    if (!m_hyperlinks)
        raiseWordError(kErrBadParameter, QStringLiteral("Fields cannot be added here."));
    WordRange* at = dynamic_cast<WordRange*>(anchor.get());
    if (!at)
        raiseWordError(kErrBadParameter, QStringLiteral("The anchor of a hyperlink must be a range."));
    Field f;
    f.hyperlink = true;
    f.address = given(address) ? address.toString() : QString();
    f.subAddress = given(subAddress) ? subAddress.toString() : QString();
    f.screenTip = given(screenTip) ? screenTip.toString() : QString();
    f.target = given(target) ? target.toString() : QString();
    f.code = QStringLiteral("HYPERLINK \"%1\"").arg(f.address);
    DocumentModel& model = at->document().model();
    DocumentModel::Step step(model);
    if (given(textToDisplay) && !textToDisplay.toString().isEmpty())
        at->setText(textToDisplay.toString());
    else if (at->span().length() == 0)
        at->setText(f.address.isEmpty() ? f.subAddress : f.address);
    f.span = at->span();
    const uint64_t id = model.addField(std::move(f));
    return com::makeObject<WordField>(at->documentPtr(), id, true);
}

const com::DispatchTable& WordFields::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordFields>(QStringLiteral("Fields"))
        .get("Count", &WordFields::count)
        .method("Item", &WordFields::item, com::kDispIdValue)
        .method("Update", &WordFields::update)
        .method("Add", &WordFields::add);
    return table;
}

WordField::WordField(com::Ptr<WordDocument> document, uint64_t id, bool asHyperlink)
    : WordObject(document->session()), m_document(std::move(document)), m_id(id), m_hyperlink(asHyperlink) {}

const Field& WordField::field() const {
    const Field* f = m_document->model().field(m_id);
    if (!f)
        raiseWordError(kErrObjectDeleted, QStringLiteral("The object has been deleted."));
    return *f;
}

com::Ptr<com::Dispatchable> WordField::range() const { return m_document->range(field().span); }

void WordField::setLocked(bool on) {
    field();
    m_document->model().changeField(m_id, [on](Field& f) { f.locked = on; });
}

const com::DispatchTable& WordField::dispatchTable() {
    static const auto table = com::DispatchTable::of<WordField>(QStringLiteral("Field"))
        .get("Range", &WordField::range)
        .get("Type", &WordField::type)
        .get("Locked", &WordField::locked)
        .let("Locked", &WordField::setLocked);
    return table;
}

}  // namespace office
