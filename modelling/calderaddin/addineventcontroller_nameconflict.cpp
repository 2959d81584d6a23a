// AddinEventController: a use case's name and its requirement's text brought together.
#include "addineventcontroller.h"

#include "addincontext.h"
#include "calderdispids.h"
#include "frmresolvename.h"
#include "modaddincontroller.h"

#include "ui/textbox.h"

namespace calderaddin {

namespace {

constexpr int32_t kRefreshAll = 30;
constexpr qint32 kTextLockedText = 1113;
constexpr qint32 kResolveNameTitle = 970;

}  // namespace

// Lets the user settle the two texts in a modal window. The window and this controller share
// m_sUseCaseName, which is emptied first and read after closing. False means cancelled, refused or
// failed, and sUpdatedText is then empty.
bool AddinEventController::ProcessUseCaseNameConflict(const com::LateBound& oRequirement, const CalderObject& oUseCase,
                                                      const QString&, bool bDontUpdateReq, QString& sUpdatedText) {
    m_sUseCaseName.clear();
    sUpdatedText.clear();
    try {
        oRequirement.call("Refresh", kRefreshAll);
        if (oRequirement.get("IsDocBased").toBool()) {
            const com::LateBound document = oRequirement.object("Document");
            // Both conditions must hold for a requirement kept in a document: the project allows
            // editing document text and the document isn't offline. Without a document object only
            // the first counts.
            const bool editable = oRequirement.object("Project").get("DocTextEditEnabled").toBool() &&
                                  !(document && document.get("IsOffline").toBool());
            if (!editable) {
                modAddinController::ShowMessage(m_context.text(kTextLockedText), modAddinController::kExclamation,
                                                m_context.text(kResolveNameTitle));
                return false;
            }
        }
        frmResolveName& form = resolveNameForm();
        form.load();
        form.m_oUseCase = oUseCase;
        form.m_oRequirement = oRequirement;
        form.txtUseCase().setText(oUseCase.get(dispid::kElementName).toString());
        form.txtReq().setText(oRequirement.get("Text").toString());
        form.m_bDontUpdateReq = bDontUpdateReq;
        // Reset before each showing, so that an earlier Cancel can't decide this one.
        form.m_bDontAssociateReq = false;
        modAddinController::SetWindowOnTop(form.hwnd());
        form.showModal();
        // Releases both objects, so that the form doesn't hold them after the window has closed.
        form.m_oUseCase = {};
        form.m_oRequirement = {};
        if (form.m_bDontAssociateReq)
            return false;
        sUpdatedText = m_sUseCaseName;
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
