#include "guidmap.h"

namespace createprojfrombl {

std::optional<QUuid> writtenGuid(const QString& text) {
    const QUuid guid = QUuid::fromString(text);
    if (guid.isNull() || guid.toString(QUuid::WithBraces).toUpper() != text)
        return std::nullopt;
    return guid;
}

GuidMap::Kept GuidMap::kept(const QString& text) {
    if (const std::optional<QUuid> guid = writtenGuid(text))
        return {*guid, QString()};
    return {QUuid(), text};
}

QString GuidMap::text(const Kept& kept) {
    return kept.guid.isNull() ? kept.other : kept.guid.toString(QUuid::WithBraces).toUpper();
}

bool GuidMap::add(const QString& oldGuid, const QString& newGuid) {
    const Kept key = kept(oldGuid);
    if (m_entries.contains(key))
        return false;
    m_entries.insert(key, kept(newGuid));
    m_order.push_back(key);
    return true;
}

QString GuidMap::item(const QString& oldGuid) {
    const Kept key = kept(oldGuid);
    const auto found = m_entries.constFind(key);
    if (found != m_entries.cend())
        return text(*found);
    m_entries.insert(key, Kept{});
    m_order.push_back(key);
    return QString();
}

QString GuidMap::find(const QString& oldGuid) const {
    const auto found = m_entries.constFind(kept(oldGuid));
    return found == m_entries.cend() ? QString() : text(*found);
}

void GuidMap::forEachInOrder(const std::function<void(const QString&, const QString&)>& visit) const {
    for (const Kept& key : m_order)
        visit(text(key), text(m_entries.value(key)));
}

QStringList GuidMap::keys() const {
    QStringList out;
    out.reserve(qsizetype(m_order.size()));
    for (const Kept& key : m_order)
        out << text(key);
    return out;
}

}  // namespace createprojfrombl
