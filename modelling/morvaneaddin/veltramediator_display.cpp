// VeltraMediator: a requirement shown in its properties dialog for a model element.
#include "veltramediator.h"

#include "addincontext.h"
#include "modaddincontroller.h"
#include "veltramediator_p.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace lookup;

namespace {

constexpr int32_t kDialogOnly = 2;
constexpr int32_t kEditable = 2;
constexpr int32_t kReadOnly = 1;
// The dialog's pages, counted from 1.
constexpr int32_t kGeneralPage = 1;
constexpr int32_t kElementPage = 4;
// Returned when an error interrupts the display; otherwise the caller gets the dialog's own
// Result.
constexpr int16_t kDisplayFailed = -1;

constexpr qint32 kCaptionText = 995;

}  // namespace

// Settles whether the requirement may be edited, then opens the dialog in that mode, picks the
// page, sets the caption and shows it. oElement may be null: the dialog then opens on the element
// page with its caption unchanged.
int16_t VeltraMediator::DisplayReq(const com::LateBound& oReq, const mc::Ptr<mc::IMorvaneItem>& oElement) {
    try {
        const com::LateBound project = oReq.object("Project");
        bool restricted = false;
        if (oReq.get("IsDocBased").toBool()) {
            const com::LateBound document = oReq.object("Document");
            // Refreshed first so that IsOffline reflects the document's present state.
            document.call("Refresh");
            // Either condition alone is enough to restrict a document-based requirement; others
            // skip this test.
            restricted = !project.get("DocTextEditEnabled").toBool() || document.get("IsOffline").toBool();
        }
        project.call("Refresh", true);
        // Both the user's right on this requirement type and the absence of a document restriction
        // are needed; a permitted user with an offline document still gets the read-only dialog.
        const bool writable = mayWrite(project, "PermissionsForReqType", oReq.get("ReqTypeKey")) && !restricted;
        const com::LateBound dialog = oReq.object("Display", kDialogOnly, writable ? kEditable : kReadOnly);
        const com::LateBound tabs = dialog.object("Tabs");
        // The general page stays read-only even when the dialog itself is editable.
        tabs.object("Item", kGeneralPage).let("ReadOnly", true);
        const bool useCase = oElement && oElement->IdentifyClass() == mc::ItemKind::UML_USECASE;
        tabs.object("Item", useCase ? kGeneralPage : kElementPage).let("ActiveTab", true);
        const QString name = oElement ? oElement->Name() : QString();
        // The caption joins the text, the prefixed tag and the element name with spaces, as in
        // "<text> ABC:UC7 Log in".
        if (!name.isEmpty())
            dialog.let("Caption", m_context.text(kCaptionText) + u' ' + oReq.get("Tag", kTagWithPrefix).toString() + u' ' +
                                      name);
        dialog.call("RefreshProject");
        dialog.call("Show");
        // Read after Show has returned, since the result depends on how the dialog was closed.
        return int16_t(dialog.get("Result").toLong());
    } catch (const com::Error& e) {
        modAddinController::ReportError(m_context, QStringLiteral("VeltraMediator - DisplayReq"), e.number());
        return kDisplayFailed;
    }
}

}  // namespace morvaneaddin
