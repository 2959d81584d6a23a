#include "guidmap.h"

namespace createprojfrombl {

bool GuidMap::add(const QString& oldGuid, const QString& newGuid) {
    if (m_entries.contains(oldGuid))
        return false;
    m_entries.insert(oldGuid, newGuid);
    return true;
}

QString GuidMap::item(const QString& oldGuid) {
    return m_entries[oldGuid];
}

}  // namespace createprojfrombl
