/*
 * Looks up parts of a project's query catalogue by scanning its vectors from the front, so the
 * first match wins and no match gives null. Numeric keys must be equal; prefixes, labels, entry
 * texts and GUIDs go through one comparison that ignores letter case. The pointers handed out
 * point into the schema's own vectors, so they hold only while the schema lives and those vectors
 * stay unchanged.
 */
#include "repository/query/queryschema.h"

#include <algorithm>

namespace repository {

namespace {

// The return type follows the range's element, so a const vector gives a pointer to const. An
// empty range is fine: begin() is dereferenced only inside decltype, which is not evaluated.
template <class Range, class Pred>
auto findIn(const Range& range, Pred pred) -> decltype(&*range.begin()) {
    const auto it = std::find_if(range.begin(), range.end(), pred);
    return it == range.end() ? nullptr : &*it;
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

const QuerySchema::Type* QuerySchema::type(int32_t key) const {
    return findIn(types, [&](const Type& t) { return t.key == key; });
}

const QuerySchema::Type* QuerySchema::typeByPrefix(const QString& prefix) const {
    return findIn(types, [&](const Type& t) { return same(t.prefix, prefix); });
}

const QuerySchema::Type* QuerySchema::typeByGuid(const QString& guid) const {
    return findIn(types, [&](const Type& t) { return same(t.guid, guid); });
}

const QuerySchema::Attr* QuerySchema::attr(int32_t key) const {
    return findIn(attrs, [&](const Attr& a) { return a.key == key; });
}

const QuerySchema::Attr* QuerySchema::attrByLabel(const QString& label) const {
    return findIn(attrs, [&](const Attr& a) { return same(a.label, label); });
}

const QuerySchema::Attr* QuerySchema::attrByGuid(const QString& guid) const {
    return findIn(attrs, [&](const Attr& a) { return same(a.guid, guid); });
}

const QuerySchema::Related* QuerySchema::relatedByKey(int32_t pointerKey) const {
    return findIn(related, [&](const Related& r) { return r.pointerKey == pointerKey; });
}

const QuerySchema::Related* QuerySchema::relatedByPrefix(const QString& prefix) const {
    return findIn(related, [&](const Related& r) { return same(r.prefix, prefix); });
}

const QuerySchema::Related* QuerySchema::relatedByGuid(const QString& guid) const {
    return findIn(related, [&](const Related& r) { return same(r.guid, guid); });
}

// Null has two causes: no related project has this key, or it has one whose schema is empty. The
// raw pointer does not keep the schema alive; the shared_ptr in `related` does.
const QuerySchema* QuerySchema::scope(int32_t pointerKey) const {
    if (pointerKey == 0)
        return this;
    const Related* r = relatedByKey(pointerKey);
    return r ? r->schema.get() : nullptr;
}

const QuerySchema::Item* QuerySchema::item(const Attr& attr, int32_t key) {
    return findIn(attr.items, [&](const Item& i) { return i.key == key; });
}

const QuerySchema::Item* QuerySchema::itemByText(const Attr& attr, const QString& text) {
    return findIn(attr.items, [&](const Item& i) { return same(i.text, text); });
}

const QuerySchema::Item* QuerySchema::itemByGuid(const Attr& attr, const QString& guid) {
    return findIn(attr.items, [&](const Item& i) { return same(i.guid, guid); });
}

}  // namespace repository
