/*
 * Fills a combo box with packages and translates between its entries and package ids. A running
 * index, kept by the caller, ties the two together: `add` stores the id under it and gives it to
 * the entry as item data, and the selection methods go back through that data. `reset` comes
 * first, because it drops the old ids and entries together.
 */
#include "newusecasepackages.h"

#include "morvanemediator.h"

#include "com/error.h"
#include "ui/combobox.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

void NewUseCasePackages::reset(int packageCount) {
    m_sPackageIds = QStringList(packageCount + 1);
    m_list.clear();
}

bool NewUseCasePackages::listed(const mc::Ptr<mc::IMorvanePkg>& package) {
    // PackageHasMappedElement runs for every package (it clears stale mappings on the way).
    const bool mapped = m_model.PackageHasMappedElement(package);
    const QString guid = package->GetPropertyValue(mc::VELTRAPROJECTGUID);
    const QString projectGuid = m_projectOwner ? m_projectOwner.object("Project").get("GUID").toString() : QString();
    // Leaves out only a mapped package with a non-empty project GUID that differs from the
    // owner's. With owner "A", a package mapped to "B" is hidden; one mapped to "A" or holding no
    // GUID is shown. Without an owner, a package mapped to "B" is hidden too.
    return !(mapped && !guid.isEmpty() && guid != projectGuid);
}

bool NewUseCasePackages::add(int& index, const mc::Ptr<mc::IMorvanePkg>& package, const QString& preselectedId) {
    bool preselected = false;
    if (listed(package)) {
        const int entry = m_list.addItem(package->Name(), index);
        const QString id = package->GetUniqueID();
        // The index may run past the size set by `reset`; the list then grows to fit.
        if (index >= m_sPackageIds.size())
            m_sPackageIds.resize(index + 1);
        m_sPackageIds[index] = id;
        if (id == preselectedId) {
            m_list.setListIndex(entry);
            preselected = true;
        }
    }
    // Counts packages left out as well, so an entry's position and its index can differ: if
    // package 2 of 3 is hidden, the entries 0 and 1 carry 1 and 3 when counting from 1.
    ++index;
    return preselected;
}

bool NewUseCasePackages::addAll(int& index, const mc::Ptr<mc::IMorvanePackageCollection>& packages,
                                const QString& preselectedId) {
    bool preselected = false;
    const int32_t count = packages->count();
    for (int32_t i = 1; i <= count; ++i) {
        // `add` stands left of `||` so that it still runs after the preselected package was found;
        // the other way round, the remaining packages would be missing.
        if (const mc::Ptr<mc::IMorvanePkg> package = packages->GetAt(static_cast<int16_t>(i)))
            preselected = add(index, package, preselectedId) || preselected;
    }
    return preselected;
}

bool NewUseCasePackages::select(const QString& packageId) {
    if (m_list.listCount() == 0)
        return false;
    for (int entry = 0; entry < m_list.listCount(); ++entry) {
        // `value()` gives an empty string for an index out of range, so an empty id must not be
        // compared: it could match such an entry.
        if (!packageId.isEmpty() && m_sPackageIds.value(m_list.itemData(entry)) == packageId) {
            m_list.setListIndex(entry);
            return true;
        }
    }
    m_list.setListIndex(0);
    return true;
}

QString NewUseCasePackages::selectedId() const {
    const int entry = m_list.listIndex();
    return entry < 0 ? QString() : m_sPackageIds.value(m_list.itemData(entry));
}

}  // namespace morvaneaddin
