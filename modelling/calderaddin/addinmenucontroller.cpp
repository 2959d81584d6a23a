/*
 * Carries out the menu commands that link a use case to a project document, open that document,
 * remove the link or create a new document for it. The commands that change a link test for a
 * locked package first and ask the Veltra mediator to change the project's side before they touch
 * the model's list of external documents. The link is therefore held in several places, the use
 * case's tool properties among them, and these have to be kept in step. A com::Error ends a
 * command with its "not done" answer and no message, and nothing done before it is rolled back
 * here.
 */
#include "addinmenucontroller.h"

#include "addincontext.h"
#include "addinmenucontroller_commands_p.h"
#include "caldermediator.h"
#include "calderdispids.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "veltramediator.h"

namespace calderaddin {

using namespace menucommand;
using namespace modAddinController;

namespace {

// These three go last in the late-bound Document and Item calls and tell how the key before them
// is read: 7 for a GUID, 1 for a number key, 2 for a position. Key and selector must be changed
// together.
constexpr int32_t kDocumentByGuid = 7;
constexpr int32_t kDocumentByKey = 1;
constexpr int32_t kItemByPosition = 2;
constexpr int32_t kHelpContext = 20;
constexpr qsizetype kDocumentNameLength = 64;
constexpr char kDocumentPicker[] = "VlDocumentGUI.DocBrowser";
// Message box styles are sums of a button set and an icon: 1 (OK and Cancel) + 48 (exclamation) =
// 49, and 3 (Yes, No and Cancel) + 32 (question) = 35 below.
constexpr int kOkCancelExclamation = 49;
constexpr int kYesNoCancelQuestion = 35;

// Numbers of texts in the add-in's catalogue, fetched through text() or textWith(). A number
// changed here without the catalogue shows the wrong text.
constexpr qint32 kTextAssociateTitle = 340;
constexpr qint32 kTextNewTitle = 425;
constexpr qint32 kTextReplace = 320;
constexpr qint32 kTextReplace2 = 325;
constexpr qint32 kTextReplaceTitle = 330;
constexpr qint32 kTextPickerCaption = 350;
constexpr qint32 kTextNoName = 355;
constexpr qint32 kTextNoPicker = 360;
constexpr qint32 kTextPickerTitle = 365;
constexpr qint32 kTextNoWriteRight = 831;
constexpr qint32 kTextRights = 835;
constexpr qint32 kTextNotEditable = 1112;
constexpr qint32 kTextOpenProjectTitle = 606;
constexpr qint32 kTextDocumentMissing = 1005;
constexpr qint32 kTextDocumentMissingTitle = 605;
constexpr qint32 kTextCopiedUseCase = 1087;
constexpr qint32 kTextRemoveTitle = 395;
constexpr qint32 kTextNoDocument = 405;
constexpr qint32 kTextRemoved = 390;
constexpr qint32 kTextNotRemoved = 400;
constexpr qint32 kTextAlreadyLinked = 415;
constexpr qint32 kTextAlreadyLinkedTitle = 420;
constexpr qint32 kTextNoType = 435;
constexpr qint32 kTextNoCreateRight = 830;

// The name of the project's document of that GUID; "" when there is none.
QString documentName(const com::LateBound& project, const QString& guid) {
    // A use case that was never linked has no GUID, so the project is not asked at all.
    if (guid.isEmpty())
        return {};
    try {
        const com::LateBound document = project.object("Document", guid, kDocumentByGuid);
        return document ? document.get("Name").toString() : QString();
    } catch (const com::Error&) {
        // A failed look-up gives the same empty name as a missing document, so callers treat both
        // as "no document linked".
        return {};
    }
}

}  // namespace

// Lets the user pick a document and links it to the selected use case, replacing an older link
// after a question. All questions, rights and state tests come before the first change, so a
// refusal or a cancelled picker leaves the old link as it was.
int16_t AddinMenuController::AssociateDocument() {
    if (!m_context.calderMediator || !m_context.calderMediator->IsUseCaseSelected())
        return kFalse;
    try {
        CalderMediator& model = *m_context.calderMediator;
        const CalderObject useCase = selectedUseCase(m_context, kTextAssociateTitle);
        if (!useCase)
            return kFalse;
        if (packageLocked(m_context, useCase, kTextAssociateTitle))
            return kFalse;
        const OpenedProject opened = openProjectOf(m_context, *this, useCase, kTextAssociateTitle);
        if (!opened.project)
            return kFalse;
        const com::LateBound& project = opened.project;
        // Two names are in play: oldName is the file name stored on the use case and serves the
        // model's list, while linkedName below is the document's present name in the project and
        // serves the project's side.
        const QString oldName = property(m_context, useCase, toolproperty::kDocumentName);
        const QString oldGuid = property(m_context, useCase, toolproperty::kDocumentGuid);
        // The old association goes only once a document has been chosen.
        const QString linkedName = documentName(project, oldGuid);
        // The question is asked only when the old document can still be found; No and Cancel both
        // end the command.
        if (!linkedName.isEmpty() &&
            ShowMessage(textWith(m_context, kTextReplace, linkedName) + kLineBreak + m_context.text(kTextReplace2),
                        kYesNoCancelQuestion, m_context.text(kTextReplaceTitle)) != kAnswerYes)
            return kFalse;
        const QString requirementId = property(m_context, useCase, toolproperty::kRequirementId);
        const com::LateBound browser = modelling::unshownPicker(project, kDocumentPicker);
        if (!browser) {
            ShowMessage(m_context.text(kTextNoPicker), kOkCancelExclamation, m_context.text(kTextPickerTitle));
            return kFalse;
        }
        // The default type only presets the picker's filter, so a failure to find or set it is
        // swallowed and the user can still choose.
        try {
            const com::LateBound type = defaultType(m_context, project, TypeKind::Document, opened.docTypeGuid, useCase);
            if (type)
                browser.let("DocTypeKey", type.get("Key"));
        } catch (const com::Error&) {
        }
        browser.let("Caption", textWith(m_context, kTextPickerCaption, useCase.get(dispid::kElementName).toString()));
        browser.let("Multiselect", false);
        browser.let("HelpFile", HelpDir(m_context.texts()) + u'\\' + QLatin1String(kHelpFile));
        browser.let("HelpContextID", kHelpContext);
        // The window is brought to the top before it is shown, and the keys are read only after
        // Show has come back, when the choice has been made.
        const qint32 window = browser.get("hwnd").toLong();
        browser.call("RefreshProject");
        SetWindowOnTop(window);
        browser.call("Show", true);
        // No value means that nothing was chosen, and the command ends without a message.
        const std::optional<int32_t> key = firstChosenKey(browser.get("DocumentKeys"));
        if (!key)
            return kFalse;
        const com::LateBound document = project.object("Document", *key, kDocumentByKey);
        const QString name = document ? document.get("Name").toString() : QString();
        // An empty name covers a document that was not found as well as one without a name, so
        // past this test the object is known to be set.
        if (name.isEmpty()) {
            ShowMessage(m_context.text(kTextNoName), kOkCancelExclamation, m_context.text(kTextPickerTitle));
            return kFalse;
        }
        const int32_t typeKey = document.get("DocTypeKey").toLong();
        // The user is refreshed before the rights are asked; NewDocument keeps the same order.
        m_context.veltraMediator->RefreshLoggedInUser(project);
        if (!permitted(project, "OKToWrite", "PermissionsForDocType", typeKey)) {
            ShowMessage(textWith(m_context, kTextNoWriteRight, name) + kLineBreak + m_context.text(kTextRights),
                        kExclamation, m_context.text(kTextAssociateTitle));
            return kFalse;
        }
        // The last test before anything changes: the document's own project must allow text
        // editing and the document must not be offline.
        if (!document.object("Project").get("DocTextEditEnabled").toBool() || document.get("IsOffline").toBool()) {
            ShowMessage(m_context.text(kTextNotEditable), kExclamation, m_context.text(kTextAssociateTitle));
            return kFalse;
        }
        if (!linkedName.isEmpty()) {
            // The old link's project path is read from the use case, as opened.path is the project
            // of the new link. The old file leaves the model's list only if the project's side was
            // released.
            QString path = property(m_context, useCase, toolproperty::kProjectPath);
            if (m_context.veltraMediator->disassociateDoc(path, linkedName, useCase) && !oldName.isEmpty())
                model.RemoveExternalDocument(oldName, useCase);
        }
        if (!m_context.veltraMediator->AssociateDocument(name, opened.path, useCase, requirementId))
            return kFalse;
        // The link of a document deleted since is replaced, not doubled.
        if (linkedName.isEmpty() && !oldName.isEmpty())
            model.RemoveExternalDocument(oldName, useCase);
        // The file name is stored, not the document's name, because later commands hand this
        // property to RemoveExternalDocument. The GUID is what finds the document again after it
        // has been renamed.
        setProperty(m_context, useCase, toolproperty::kDocumentName, document.get("Filename").toString());
        setProperty(m_context, useCase, toolproperty::kDocumentGuid, document.get("GUID").toString());
        setProperty(m_context, useCase, toolproperty::kDocType, document.object("DocType").get("GUID").toString());
        model.AddExternalDocument(document.get("FullPath").toString(), useCase);
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// Works on the use case it is given, not on the selection, and ignores the first argument. The
// mediator's status is passed on unchanged; 1 means not opened and is also the answer when a
// precondition fails.
int16_t AddinMenuController::ProcessOpenDocument(const CalderObject&, const CalderObject& oUseCase) {
    constexpr int16_t kNotOpened = 1;
    if (!m_context.calderMediator || !oUseCase)
        return kNotOpened;
    try {
        const QString name = property(m_context, oUseCase, toolproperty::kDocumentName);
        const QString guid = property(m_context, oUseCase, toolproperty::kDocumentGuid);
        const QString requirementId = property(m_context, oUseCase, toolproperty::kRequirementId);
        if (!m_context.veltraMediator)
            return kNotOpened;
        const OpenedProject opened = openProjectOf(m_context, *this, oUseCase, kTextOpenProjectTitle);
        if (!opened.project)
            return kNotOpened;
        const int16_t status =
            m_context.veltraMediator->openDocument(opened.path, guid, requirementId, true, true, oUseCase);
        // Only a failed opening by the mediator brings up this message; the early returns above do
        // not come here.
        if (status == kNotOpened)
            ShowMessage(textWith(m_context, kTextDocumentMissing, name), kExclamation,
                        m_context.text(kTextDocumentMissingTitle));
        return status;
    } catch (const com::Error&) {
        return kNotOpened;
    }
}

// Removes the link between the selected use case and its document. Unlike the other commands it
// takes the project from the stored path alone, so a blank path ends it without a message.
int16_t AddinMenuController::disassociateDoc() {
    if (!m_context.calderMediator)
        return kFalse;
    try {
        CalderMediator& model = *m_context.calderMediator;
        CalderObject useCase;
        model.getSelectedCalderUseCase(useCase);
        if (!useCase)
            return kFalse;
        QString path = property(m_context, useCase, toolproperty::kProjectPath);
        com::LateBound project;
        if (!path.trimmed().isEmpty())
            m_context.veltraMediator->getVeltraProjectFromPath(path, project);
        if (!project)
            return kFalse;
        const QString guid = useCase.call(dispid::kElementGetToolProperty, QString::fromLatin1(toolproperty::kTool),
                                          QString::fromLatin1(toolproperty::kDocumentGuid))
                                 .toString();
        const com::LateBound document = project.object("Document", guid, kDocumentByGuid);
        if (!document)
            return kFalse;
        // Looks for a copied use case: the document records the same ID but another model file.
        // With the model at /b/shop.mdl and a record naming /a/shop.mdl, the link counts as
        // belonging to the other file. The paths are compared exactly, letter case included.
        const QString useCaseId = useCase.get(dispid::kElementGetUniqueID).toString();
        const QString modelFile = useCase.object(dispid::kElementModel).get(dispid::kModelFilePath).toString();
        const com::LateBound items = document.object("CalderItems");
        const int32_t count = items.get("Count").toLong();
        // Positions in the collection start at 1, so the loop runs up to and including count.
        for (int32_t i = 1; i <= count; ++i) {
            const com::LateBound item = items.object("Item", i, kItemByPosition);
            const QString recorded = item.get("CtlUnitFile").toString();
            if (item.get("ItemKey").toString() == useCaseId && recorded != modelFile) {
                ShowMessage(textWith(m_context, kTextCopiedUseCase, QString()) + recorded, kOkOnly, QString());
                // For a copy only the model's side is cleaned up and the project's record stays
                // for the other file. The name is read before clearUseCaseMapping is called, since
                // it comes from the use case's own properties. The answer is kFalse because no
                // association was removed from the project.
                const QString linked = property(m_context, useCase, toolproperty::kDocumentName);
                if (!linked.isEmpty())
                    model.RemoveExternalDocument(linked, useCase);
                model.clearUseCaseMapping(useCase, false);
                return kFalse;
            }
        }
        if (packageLocked(m_context, useCase, kTextRemoveTitle))
            return kFalse;
        const QString name = property(m_context, useCase, toolproperty::kDocumentName);
        if (name.isEmpty()) {
            ShowMessage(m_context.text(kTextNoDocument), kExclamation, m_context.text(kTextRemoveTitle));
            return kFalse;
        }
        // The project's side goes first; if it refuses, the model's list and the properties stay,
        // and the link is still whole.
        if (!m_context.veltraMediator->disassociateDoc(path, name, useCase)) {
            ShowMessage(m_context.text(kTextNotRemoved), kInformation, m_context.text(kTextRemoveTitle));
            return kFalse;
        }
        model.RemoveExternalDocument(name, useCase);
        // The project path serves the requirement link as well, so it is cleared only when no
        // requirement is left on the use case.
        if (property(m_context, useCase, toolproperty::kRequirementId).isEmpty())
            setProperty(m_context, useCase, toolproperty::kProjectPath, QString());
        ShowMessage(m_context.text(kTextRemoved), kInformation, m_context.text(kTextRemoveTitle));
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

// Creates a document of the default type, named after the selected use case. Where
// AssociateDocument offers to replace an existing document, this command refuses and names it.
int16_t AddinMenuController::NewDocument() {
    if (!m_context.calderMediator || !m_context.calderMediator->IsUseCaseSelected())
        return kFalse;
    try {
        CalderMediator& model = *m_context.calderMediator;
        const CalderObject useCase = selectedUseCase(m_context, kTextNewTitle);
        if (!useCase)
            return kFalse;
        if (packageLocked(m_context, useCase, kTextNewTitle))
            return kFalse;
        const OpenedProject opened = openProjectOf(m_context, *this, useCase, kTextNewTitle);
        if (!opened.project)
            return kFalse;
        const com::LateBound& project = opened.project;
        // A link to a document deleted since gives an empty name here, so it does not block the
        // new one.
        const QString linked = documentName(project, property(m_context, useCase, toolproperty::kDocumentGuid));
        if (!linked.isEmpty()) {
            ShowMessage(textWith(m_context, kTextAlreadyLinked, linked), kExclamation,
                        m_context.text(kTextAlreadyLinkedTitle));
            return kFalse;
        }
        QString requirementId = property(m_context, useCase, toolproperty::kRequirementId);
        // A longer name is cut: one of 70 characters loses its last 6. The short form is used for
        // both the document and its file.
        QString name = useCase.get(dispid::kElementName).toString().left(kDocumentNameLength);
        const com::LateBound type = defaultType(m_context, project, TypeKind::Document, opened.docTypeGuid, useCase);
        // Here the type is a must, not a preset as in the picker: the rights, the file extension
        // and the creation all depend on it.
        if (!type) {
            ShowMessage(m_context.text(kTextNoType), kExclamation, m_context.text(kTextNewTitle));
            return kFalse;
        }
        m_context.veltraMediator->RefreshLoggedInUser(project);
        if (!permitted(project, "OKToCreate", "PermissionsForDocType", type.get("Key").toLong())) {
            ShowMessage(m_context.text(kTextNoCreateRight) + kLineBreak + m_context.text(kTextRights), kExclamation,
                        m_context.text(kTextNewTitle));
            return kFalse;
        }
        // Puts the file beside the project: for /p/Shop.vls, the name Pay and the extension doc it
        // gives /p/Pay.doc. No separator is added, so GetDirectoryPart has to return one at its
        // end, and the extension has to come without its dot.
        QString path = GetDirectoryPart(opened.path) + name + u'.' + type.get("Extension").toString();
        if (!m_context.veltraMediator->CreateDocument(name, path, QString(), opened.path, useCase, type, requirementId))
            return kFalse;
        // Listed in the model only once the document exists. This method writes no tool properties
        // itself, as AssociateDocument does.
        model.AddExternalDocument(path, useCase);
        return kTrue;
    } catch (const com::Error&) {
        return kFalse;
    }
}

}  // namespace calderaddin
