// VeltraMediator: a requirement shown in its properties dialog, a use case's document link taken
// off, and the model item of a document the user wants to see.
#include "veltramediator.h"

#include "action.h"
#include "addincontext.h"
#include "addinprojectmanager.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "selectucdiagform.h"
#include "toolproperties.h"

#include "com/error.h"
#include "ui/label.h"
#include "ui/textbox.h"
#include "ui/treeview.h"

#include <memory>

namespace calderaddin {

namespace {

constexpr int32_t kDisplayMode = 2;
constexpr int32_t kDisplayEdit = 2;
constexpr int32_t kDisplayReadOnly = 1;
constexpr int32_t kGeneralTab = 1;
constexpr int32_t kActiveTab = 3;
constexpr int32_t kTagWithPrefix = 2;
constexpr int32_t kItemByPosition = 2;
constexpr int32_t kItemByKey = 1;
// Returned by DisplayReq after a COM error, in place of the dialog's own result.
constexpr int16_t kDisplayFailed = -1;

constexpr qint32 kCaptionText = 995;
constexpr qint32 kChooseCaption = 685;
constexpr qint32 kModelListLabel = 690;
constexpr qint32 kItemListLabel = 691;
constexpr qint32 kDocumentLabel = 695;

QString prop(const char* name) { return QString::fromLatin1(name); }

}  // namespace

// Shows the dialog for editing or for reading, depending on the user's rights to this requirement
// type, and returns the dialog's "Result" as a 16-bit number.
int16_t VeltraMediator::DisplayReq(const com::LateBound& oRequirement, const CalderObject& oUseCase) {
    try {
        const com::Variant typeKey = oRequirement.get("ReqTypeKey");
        const com::LateBound project = oRequirement.object("Project");
        // The user and the project are refreshed before the permissions are read, so that the
        // choice of mode does not rest on what was loaded earlier.
        RefreshLoggedInUser(project);
        project.call("Refresh", true);
        const com::LateBound server = project.object("Application").object("ServerInformation");
        const bool mayWrite = server.call("OKToWrite", project.call("PermissionsForReqType", typeKey)).toBool();
        const com::LateBound dialog =
            oRequirement.object("Display", kDisplayMode, mayWrite ? kDisplayEdit : kDisplayReadOnly);
        // The general tab is locked even for a user who may write, so edit mode opens only the
        // other tabs.
        dialog.object("Tabs").object("Item", kGeneralTab).let("ReadOnly", true);
        dialog.object("Tabs").object("Item", kActiveTab).let("ActiveTab", true);
        const QString name = oUseCase.get(dispid::kElementName).toString();
        // A use case without a name leaves the dialog's own caption. Otherwise the caption joins
        // the text, tag and name with spaces, as in "... REQ12 Log in".
        if (!name.isEmpty())
            dialog.let("Caption", m_context.text(kCaptionText) + u' ' + oRequirement.get("Tag", kTagWithPrefix).toString() +
                                      u' ' + name);
        dialog.call("RefreshProject");
        // "Result" has to be read after this call, as it belongs to the showing that has just
        // ended.
        dialog.call("Show", false);
        return int16_t(dialog.get("Result").toLong());
    } catch (const com::Error& e) {
        modAddinController::ReportError(m_context.texts(), QStringLiteral("VeltraMediator - DisplayReq"), e.number());
        return kDisplayFailed;
    }
}

// Clears the document's name and GUID on the use case, then takes off the back link on the
// document's side. The result reflects the first part: a project or document that can't be found
// still gives true.
bool VeltraMediator::disassociateDoc(QString& sProjectPath, const QString&, const CalderObject& oUseCase) {
    try {
        CalderMediator& model = *m_context.calderMediator;
        QString guid;
        // Read before the properties are cleared, because the GUID is needed afterwards to find
        // the document and to record the action.
        model.getUseCasePropValue(oUseCase, prop(toolproperty::kDocumentGuid), guid);
        model.setUseCasePropValue(oUseCase, prop(toolproperty::kDocumentName), QString());
        if (model.setUseCasePropValue(oUseCase, prop(toolproperty::kDocumentGuid), QString()) != 0)
            return false;
        com::LateBound project;
        getVeltraProjectFromPath(sProjectPath, project);
        com::LateBound document;
        // The tests run from left to right, so a document is looked up only with an open project
        // and a GUID to look for.
        if (project && !guid.isEmpty() && getVeltraDocument(sProjectPath, guid, document) == kFound) {
            const QString id = oUseCase.get(dispid::kElementGetUniqueID).toString();
            RemoveDocBackLink(id, document);
            m_context.projectManager->AddAction(sProjectPath, guid, kActionTypeDocument, kActionRemoved, id);
        }
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// The caller must have filled the tree already; this adds the labels and shows the form modally.
// True needs both the OK button and a selected key, so callers can use selectedKey() without a
// further test.
bool VeltraMediator::chooseItem(SelectUCDiagForm& form, const com::LateBound& document, qint32 listLabel) {
    form.setCaption(m_context.text(kChooseCaption));
    form.ReqNameText().setText(document.get("Name").toString());
    form.lblType().setCaption(m_context.text(kDocumentLabel));
    form.lblList().setCaption(m_context.text(listLabel));
    modAddinController::SetWindowOnTop(form.hwnd());
    form.showModal();
    return form.OKBtnPressed && !form.selectedKey().isEmpty();
}

// Lists each unit file once and carries the key of the first item that uses it. Items in A.mdl,
// A.mdl and B.mdl give two nodes, tagged with the keys of items 1 and 3. The chosen key leads back
// to an item, whose file is the result; an empty string means no choice or an error.
QString VeltraMediator::SelectModelFromDoc(const com::LateBound& oDocument) {
    try {
        const com::LateBound items = oDocument.object("CalderItems");
        const int32_t count = items.get("Count").toLong();
        const auto form = std::make_unique<SelectUCDiagForm>(m_context);
        ui::TreeView& tree = form->UCDiagTV();
        // Item positions start at 1, so the loop includes count itself.
        for (int32_t i = 1; i <= count; ++i) {
            const com::LateBound item = items.object("Item", int16_t(i), kItemByPosition);
            const QString model = item.get("CtlUnitFile").toString();
            bool listed = false;
            for (const ui::TreeNode& node : tree.nodes())
                listed = listed || node.text() == model;
            if (!listed)
                tree.addNode(QString(), ui::TreeView::Relationship::Last, QString(), model).setTag(item.get("ItemKey").toString());
        }
        // One model: its name as stored, since the modeller opens it by that name (the item choice
        // compares without case).
        if (tree.nodeCount() < 2)
            return items.object("Item", int16_t(1), kItemByPosition).get("CtlUnitFile").toString();
        if (!chooseItem(*form, oDocument, kModelListLabel))
            return {};
        return items.object("Item", form->selectedKey(), kItemByKey).get("CtlUnitFile").toString();
    } catch (const com::Error&) {
        return {};
    }
}

// Offers the document's items that belong to the given model and whose use case is found there. An
// empty object stands for no match, a cancelled choice or a COM error.
com::LateBound VeltraMediator::SelectItemFromDoc(const com::LateBound& oDocument, const QString& sModelName) {
    try {
        CalderMediator& mediator = *m_context.calderMediator;
        const CalderObject model = mediator.getCalderModelByName(sModelName);
        const com::LateBound items = oDocument.object("CalderItems");
        const int32_t count = items.get("Count").toLong();
        const auto form = std::make_unique<SelectUCDiagForm>(m_context);
        ui::TreeView& tree = form->UCDiagTV();
        for (int32_t i = 1; i <= count; ++i) {
            // The inner try block confines an error to its item, so the others can still be
            // listed.
            try {
                const com::LateBound item = items.object("Item", int16_t(i), kItemByPosition);
                // Case is ignored here, so an item stored as "a.mdl" is offered for the model
                // "A.mdl".
                if (item.get("CtlUnitFile").toString().toUpper() != sModelName.toUpper())
                    continue;
                const QString key = item.get("ItemKey").toString();
                const CalderObject useCase = mediator.getCalderUseCaseByID(key, model);
                if (!useCase)
                    continue;
                const QString name = useCase.get(dispid::kElementName).toString();
                // The user sees the use case's name while the key travels in the tag, so two use
                // cases with the same name remain distinct.
                tree.addNode(QString(), ui::TreeView::Relationship::Last, QString(), name).setTag(key);
            } catch (const com::Error&) {
            }
        }
        if (tree.nodeCount() == 0)
            return {};
        // A single match is returned without showing the form. Tree nodes count from 1, and the
        // tag holds the key set in the loop.
        if (tree.nodeCount() < 2)
            return items.object("Item", tree.nodeAt(1).tag(), kItemByKey);
        if (!chooseItem(*form, oDocument, kItemListLabel))
            return {};
        return items.object("Item", form->selectedKey(), kItemByKey);
    } catch (const com::Error&) {
        return {};
    }
}

// Settles the simple cases itself: no items give an empty object, and a single item is returned
// without looking for its use case in the model. From two items on, the model is chosen first and
// then an item within it.
com::LateBound VeltraMediator::GetCalderItemFromDoc(const com::LateBound& oDocument) {
    try {
        const int32_t count = oDocument.object("CalderItems").get("Count").toLong();
        if (count <= 0)
            return {};
        if (count == 1)
            return oDocument.object("CalderItems").object("Item", int16_t(1), kItemByPosition);
        const QString model = SelectModelFromDoc(oDocument);
        // An empty model name means the first choice was cancelled or failed, so the second one is
        // not offered.
        return model.isEmpty() ? com::LateBound() : SelectItemFromDoc(oDocument, model);
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace calderaddin
