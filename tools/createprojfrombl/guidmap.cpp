#include "guidmap.h"

namespace createprojfrombl {

bool GuidMap::add(const QString& oldGuid, const QString& newGuid) {
    if (m_entries.contains(oldGuid))
        return false;
    m_entries.insert(oldGuid, newGuid);
    m_order.append(oldGuid);
    return true;
}

QString GuidMap::item(const QString& oldGuid) {
    if (!m_entries.contains(oldGuid))
        m_order.append(oldGuid);
    return m_entries[oldGuid];
}

}  // namespace createprojfrombl
