#pragma once

#include "utilities/dialogutilities.h"

#include <QPointer>

namespace vldocumentgui {

class FrmOfflineInfo;

// The state the document component keeps on its thread: the window utilities
// with the resource object (bound anew by every entry object) and the help
// viewer, and the one offline information window all pickers share.
class DocumentComponent {
public:
    static DocumentComponent& instance();

    dialogs::DialogUtilities& utilities() { return m_utilities; }
    const dialogs::ResourceTexts& texts() const { return m_utilities.texts(); }

    // Creates "VlResourceServices.Resource" and binds it to the component's
    // resource library; a creation that fails raises.
    void bindResources();

    // The offline information window, created on first use.
    FrmOfflineInfo& offlineInfo();

    static constexpr const char* kHelpFileName = "Veltra.HLP >(w95sec)";

private:
    DocumentComponent();

    dialogs::DialogUtilities m_utilities;
    QPointer<FrmOfflineInfo> m_offlineInfo;
};

}  // namespace vldocumentgui
