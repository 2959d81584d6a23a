// MorvaneMediator: external documents, the diagrams showing an element, and the model-file
// dialog.
#include "morvanemediator.h"

#include "addincontext.h"
#include "frmassociatetoveltra.h"
#include "modaddincontroller.h"

#include "com/error.h"
#include "ui/commondialog.h"
#include "ui/controlerror.h"
#include "win/path.h"

#include <QFileInfo>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

constexpr int32_t kExternalDocumentKind = 1;
constexpr int kBrowseFilterIndex = 1;
constexpr int32_t kBrowseFlags = 0x280004;
constexpr qint32 kModelFilter = 148;
constexpr qint32 kModelFileTitle = 746;
constexpr char kModelPattern[] = "*.mdx";

}  // namespace

bool MorvaneMediator::AddExternalDocument(const QString& sPath, const Item& oElement) {
    if (!oElement)
        return false;
    try {
        const auto documents = oElement->ExternalDocuments();
        // The collection counts from 1. A path already listed in another letter case is a success
        // without a second entry: with C:\Docs\a.doc present, adding c:\docs\A.DOC returns true
        // and changes nothing.
        for (int32_t i = documents->count(); i >= 1; --i) {
            if (documents->GetAt(static_cast<int16_t>(i))->Path().toUpper() == sPath.toUpper())
                return true;
        }
        oElement->AddExternalDocument(sPath, com::Variant(kExternalDocumentKind));
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

bool MorvaneMediator::RemoveExternalDocument(const Item& oElement, const QString& sText) {
    if (!oElement)
        return false;
    try {
        // An empty text is contained in every path, so without this return the last document would
        // be deleted.
        if (sText.isEmpty())
            return true;
        const auto documents = oElement->ExternalDocuments();
        // Walks from the end and stops at the first hit, so at most one document goes: if the
        // first and third of three match, the third is deleted. The break also ends the walk
        // before the changed collection is indexed again.
        for (int32_t i = documents->count(); i >= 1; --i) {
            const auto document = documents->GetAt(static_cast<int16_t>(i));
            if (document->Path().toUpper().contains(sText.toUpper())) {
                oElement->DeleteExternalDocument(document);
                break;
            }
        }
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

std::optional<MorvaneMediator::Diagrams> MorvaneMediator::getClassDiagrams(const Model& oModel, Item oElement) {
    if (!oModel)
        return std::nullopt;
    // An error midway drops the diagrams found so far, so an empty list means that none shows the
    // element, while nullopt means it could not be determined.
    try {
        const auto diagrams = oModel->GetAllDiagrams();
        Diagrams shown;
        const int32_t count = diagrams->count();
        for (int32_t i = 1; i <= count; ++i) {
            const auto diagram = diagrams->GetAt(static_cast<int16_t>(i));
            if (diagram->Exists(oElement))
                shown.append(diagram);
        }
        return shown;
    } catch (const com::Error&) {
        return std::nullopt;
    }
}

bool MorvaneMediator::PathExists(const QString& sPath) {
    // True for a folder as well as for a file.
    return !sPath.isEmpty() && QFileInfo::exists(win::Path::normalize(sPath));
}

bool MorvaneMediator::BrowseForModelFile(QString& sPath) {
    try {
        // A hidden association window owns the dialog and is raised above the environment, so
        // that the dialog opens in front of it. Its native window is made, but it is neither
        // shown nor loaded (loading copies the open projects for the association's Cancel).
        frmAssociateToVeltra owner(m_context);
        // Called for its effect, as the returned id is not used: Qt creates the native window when
        // the id is asked for.
        owner.winId();
        ui::CommonDialog dialog(&owner);
        dialog.setFilterIndex(kBrowseFilterIndex);
        // Makes a cancelled dialog arrive as ui::ControlError, which the handler below turns into
        // false with sPath untouched.
        dialog.setCancelError(true);
        dialog.setFlags(kBrowseFlags);
        dialog.setFilter(m_context.text(kModelFilter));
        dialog.setFileName(QLatin1String(kModelPattern));
        dialog.setDialogTitle(m_context.text(kModelFileTitle));
        // Has to follow the creation of the window and precede showOpen, which returns only when
        // the dialog has been closed.
        modAddinController::SetWindowOnTop(owner.hwnd());
        dialog.showOpen();
        const QString chosen = dialog.fileName();
        if (chosen.isEmpty())
            return false;
        sPath = chosen;
        return true;
    } catch (const ui::ControlError&) {
        return false;  // cancelled
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace morvaneaddin
