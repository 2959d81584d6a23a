#include "clskeys.h"

#include "com/error.h"
#include "win/textkey.h"

namespace datatransport {

clsKeys::clsKeys() : m_items(vb::Collection::create()) {}

com::Ptr<clsKeyMap> clsKeys::add(int32_t oldKey, int32_t newKey, const QString& sKey) {
    auto mapping = com::makeObject<clsKeyMap>();
    mapping->setOldKey(oldKey);
    mapping->setNewKey(newKey);
    if (sKey.isEmpty())
        m_items->add(com::Variant(mapping));
    else {
        m_items->add(com::Variant(mapping), com::Variant(sKey));
        m_byText.insert(win::caseFoldedKey(sKey), mapping);
    }
    if (!m_oldKeyByNewKey.contains(newKey))
        m_oldKeyByNewKey.insert(newKey, oldKey);
    return mapping;
}

com::Ptr<clsKeyMap> clsKeys::item(const com::Variant& vntIndexKey) const {
    const com::Variant& index = vntIndexKey.value();
    if (index.isString())
        return m_byText.value(win::caseFoldedKey(index.toString()));
    // A position outside the map is an absence; any other failure (an index that is no
    // position) is raised with its reason.
    const int32_t position = index.isNumeric() ? index.toLong() : 0;
    if (index.isNumeric() && (position < 1 || position > m_items->count()))
        return {};
    try {
        return com::objectAs<clsKeyMap>(m_items->item(vntIndexKey));
    } catch (const com::Error& e) {
        throw com::Error(e.number(), QStringLiteral("clsKeys"),
                         QStringLiteral("The key map cannot be read by the index given (%1).").arg(e.description()));
    }
}

void clsKeys::remove(const com::Variant& vntIndexKey) {
    m_items->remove(vntIndexKey);
    forgetRemoved();
}

void clsKeys::forgetRemoved() {
    for (auto it = m_byText.begin(); it != m_byText.end();) {
        try {
            m_items->item(com::Variant(it.key()));
            ++it;
        } catch (const com::Error&) {
            it = m_byText.erase(it);
        }
    }
    rebuildReverseIndex();
}

void clsKeys::truncate(int32_t count) {
    if (count >= m_items->count())
        return;
    while (m_items->count() > count)
        m_items->remove(com::Variant(m_items->count()));
    forgetRemoved();
}

std::optional<int32_t> clsKeys::firstOldKeyFor(int32_t newKey) const {
    const auto it = m_oldKeyByNewKey.constFind(newKey);
    if (it == m_oldKeyByNewKey.constEnd())
        return std::nullopt;
    return it.value();
}

void clsKeys::rebuildReverseIndex() {
    m_oldKeyByNewKey.clear();
    forEach([this](const clsKeyMap& mapping) {
        if (!m_oldKeyByNewKey.contains(mapping.newKey()))
            m_oldKeyByNewKey.insert(mapping.newKey(), mapping.oldKey());
    });
}

}  // namespace datatransport
