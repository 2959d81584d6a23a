/*
 * Keeps the state the entry objects share and counts them, binding the texts for each new entry
 * and releasing them with the last.
 */
#include "packagecomponent.h"

#include "com/module.h"

#include <QDir>
#include <QFileInfo>

namespace vlpackagesgui {

namespace {
QString componentFolder() {
    // Its address lies inside this library, which leads libraryPath to this component's folder and
    // not the host program's.
    static const char anchor = 0;
    return QFileInfo(com::module::libraryPath(&anchor)).absolutePath();
}
}  // namespace

PackageComponent& PackageComponent::instance() {
    static PackageComponent component;
    return component;
}

PackageComponent::PackageComponent() : m_utilities(dialogs::UtilitySettings::package()) {}

void PackageComponent::entryCreated() {
    // The package picker's texts are those of the requirement component.
    m_utilities.texts().bind(QStringLiteral("VlRequirementGUI"),
                             QDir(componentFolder()).filePath(QStringLiteral("VlRequirementRes.dll")));
    ++m_entries;
}

void PackageComponent::entryEnded() noexcept {
    if (--m_entries <= 0) {
        // Keeps the count from going negative, so the next entry counts as one.
        m_entries = 0;
        m_utilities.texts().release();
    }
}

void PackageComponent::releaseSharedObjects() noexcept {
    m_dataServices = dialogs::LateBound();
}

}  // namespace vlpackagesgui
