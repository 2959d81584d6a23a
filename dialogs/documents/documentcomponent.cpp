/*
 * Keeps the document dialogs' shared state in one object made on first use, and looks for the
 * resource library in the folder of the module that holds this code.
 */
#include "documentcomponent.h"

#include "frmofflineinfo.h"

#include "com/module.h"

#include <QDir>
#include <QFileInfo>

namespace vldocumentgui {

namespace {
QString componentFolder() {
    static const char anchor = 0;
    return QFileInfo(com::module::libraryPath(&anchor)).absolutePath();
}
}  // namespace

DocumentComponent& DocumentComponent::instance() {
    static DocumentComponent component;
    return component;
}

DocumentComponent::DocumentComponent() : m_utilities(dialogs::UtilitySettings::document()) {}

void DocumentComponent::bindResources() {
    m_utilities.texts().bind(QStringLiteral("VlDocumentGUI"),
                             QDir(componentFolder()).filePath(QStringLiteral("VlDocumentRes.dll")));
}

FrmOfflineInfo& DocumentComponent::offlineInfo() {
    // QPointer becomes null when the window is destroyed, so the next call makes a new one.
    if (!m_offlineInfo)
        m_offlineInfo = new FrmOfflineInfo(*this);
    return *m_offlineInfo;
}

}  // namespace vldocumentgui
