// AddinEventController: the use case of a requirement or a document shown in the modeller, on its
// class diagram (the one the user picks when there are several).
#include "addineventcontroller.h"

#include "addincontext.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "selectucdiagform.h"
#include "toolproperties.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "com/error.h"
#include "ui/label.h"
#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

namespace calderaddin {

namespace id = dispid;
using modAddinController::ShowMessage;

namespace {

// Passed to a requirement's Refresh before its text is compared with the name of the use case.
constexpr int32_t kRefreshAll = 30;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;

// Numbers of texts in the resources, so a change here needs the same change there. 310, 312, 810,
// 820 and 825 are fetched with one value to fill in: a model's name or path, a requirement's text
// or a document's name.
constexpr qint32 kUseCaseGoneText = 310;
constexpr qint32 kItemGoneText = 312;
constexpr qint32 kRemoveLinkQuestion = 315;
constexpr qint32 kUseCaseGoneTitle = 316;
constexpr qint32 kDocumentTitle = 606;
constexpr qint32 kNoModelPathText = 810;
constexpr qint32 kDisplayTitle = 815;
constexpr qint32 kNoModelText = 820;
constexpr qint32 kNoItemText = 825;
constexpr qint32 kPackageNotLoadedText = 880;
constexpr qint32 kNonTextDataText = 1050;
constexpr qint32 kNonTextDataHint = 1051;

const QString kLineBreak = QStringLiteral("\r\n");
// Compared with a kind name turned to upper case, so it must stay in capitals.
const QString kCategoryKind = QStringLiteral("CATEGORY");

// Only the first text takes the value; the second is appended as it stands after a line break.
QString lineOf(const AddinContext& context, qint32 first, const QString& value, qint32 second) {
    return context.texts().text(first, {value}) + kLineBreak + context.text(second);
}

}  // namespace

// Scans the model's use cases in order and returns the first whose stored requirement id equals
// guid, ignoring case, or an empty object when there is none. guid must not be empty, because a
// use case without a link would match it.
CalderObject AddinEventController::useCaseOfRequirement(const CalderObject& model, const QString& guid) {
    const CalderObject useCases = model.object(id::kModelUseCasesOfModel);
    const int32_t count = useCases.count();
    for (int32_t i = 1; i <= count; ++i) {
        const CalderObject useCase = useCases.item(i);
        if (useCaseProperty(useCase, toolproperty::kRequirementId).toLower() == guid.toLower())
            return useCase;
    }
    return {};
}

// Goes from the requirement's back link to the model, then to the use case by the requirement's
// GUID, settles a name difference and shows the use case. Returns true only when something was
// shown; sReqTextChanged is filled only when the name conflict changed the requirement's text.
bool AddinEventController::ProcessDisplayCalderUseCase(const com::LateBound& oReq, QString& sReqTextChanged) {
    // Cleared before the first exit, so a caller that reuses its string never reads the text of an
    // earlier call.
    sReqTextChanged.clear();
    if (!oReq)
        return false;
    try {
        CalderMediator& mediator = *m_context.calderMediator;
        const QString guid = oReq.get("GUID").toString();
        const QString modelPath = m_context.veltraMediator->ModelNameFromReq(oReq);
        // Comes before the first message, so the paths that only tell the user something raise the
        // window too.
        raiseCalderWindow();
        if (modelPath.isEmpty()) {
            ShowMessage(m_context.texts().text(kNoModelPathText, {oReq.get("Text").toString()}),
                        modAddinController::kInformation, m_context.text(kDisplayTitle));
            return false;
        }
        // This can ask the user and open another model. An empty object means the model was not
        // had, for instance because the user keeps the open one.
        const CalderObject model = mediator.getCalderModelByName(modelPath);
        if (!model) {
            ShowMessage(m_context.texts().text(kNoModelText, {modelPath}), modAddinController::kInformation,
                        m_context.text(kDisplayTitle));
            return false;
        }
        const CalderObject useCase = useCaseOfRequirement(model, guid);
        // A use case that is not found may sit in a package that is not loaded. The units are
        // therefore checked first, and removing the link is offered only when every package is
        // loaded.
        if (!useCase) {
            const CalderObject units = CalderObject::of(model.call(id::kModelGetAllUnits));
            for (int32_t i = 1; i <= units.count(); ++i) {
                const CalderObject unit = units.item(i);
                if (unit.get(id::kElementKindName).toString().toUpper() == kCategoryKind &&
                    !unit.get(id::kUnitIsLoaded).toBool()) {
                    ShowMessage(m_context.text(kPackageNotLoadedText), modAddinController::kExclamation, QString());
                    // One unloaded package is enough to stop, and the back link stays untouched.
                    return false;
                }
            }
            // Any answer but Yes keeps the back link. The result is false either way, since no use
            // case was shown.
            if (ShowMessage(lineOf(m_context, kUseCaseGoneText, model.get(id::kElementName).toString(), kRemoveLinkQuestion),
                            modAddinController::kYesNoQuestion,
                            m_context.text(kUseCaseGoneTitle)) == modAddinController::kAnswerYes)
                m_context.veltraMediator->RemoveReqBackLink(oReq);
            return false;
        }
        // Brings in the stored text first; otherwise the comparison could report a conflict that
        // is already settled, or miss a new one.
        oReq.call("Refresh", kRefreshAll);
        QString text = oReq.get("Text").toString();
        // Case is ignored: "Pay" and "pay" count as the same name and open no conflict window.
        if (useCase.get(id::kElementName).toString().toLower() != text.toLower()) {
            // Such a text is not offered for renaming. The user is told, both names stay as they
            // are, and the use case is still shown.
            if (oReq.get("TextContainsNonTextData").toBool()) {
                ShowMessage(m_context.text(kNonTextDataText) + kLineBreak + m_context.text(kNonTextDataHint),
                            modAddinController::kExclamation, m_context.text(kDisplayTitle));
            } else {
                QString updated;
                ProcessUseCaseNameConflict(oReq, useCase, oReq.object("Project").get("VLSFilepath").toString(), true,
                                           updated);
                sReqTextChanged = updated;
                // The conflict may have changed the text.
                text = oReq.get("Text").toString();
            }
        }
        return showOnDiagrams(model, useCase, text, false);
    } catch (const com::Error&) {
        // A COM error counts as not shown. A text handed back before the error stays in
        // sReqTextChanged, so it can come together with false.
        return false;
    }
}

// Works from the document's item, which holds the model file and the key of the use case, so the
// use case is found by its id and not by a scan. The requirement matters only for the name check,
// and its key, not its text, is handed back after a change.
bool AddinEventController::ProcessDisplayCalderUseCaseByDoc(const com::LateBound& oDoc, QString& sReqTextChanged) {
    sReqTextChanged.clear();
    if (!oDoc)
        return false;
    try {
        CalderMediator& mediator = *m_context.calderMediator;
        raiseCalderWindow();
        const QString documentName = oDoc.get("Name").toString();
        // Returns false after the message, so an exit can be written as one return statement.
        const auto noItem = [&] {
            ShowMessage(m_context.texts().text(kNoItemText, {documentName}), modAddinController::kInformation,
                        m_context.text(kDisplayTitle));
            return false;
        };
        const com::LateBound item = m_context.veltraMediator->GetCalderItemFromDoc(oDoc);
        // The message is for a document with no items at all. When it has items but none was
        // returned, the method ends without a word.
        if (!item)
            return oDoc.object("CalderItems").get("Count").toLong() == 0 ? noItem() : false;
        const QString modelFile = item.get("CtlUnitFile").toString();
        const QString itemKey = item.get("ItemKey").toString();
        // An item needs both the file and the key to lead to a use case; with one of them empty it
        // is treated as no item.
        if (modelFile.isEmpty() || itemKey.isEmpty())
            return noItem();
        const CalderObject model = mediator.getCalderModelByName(modelFile);
        if (!model) {
            ShowMessage(m_context.texts().text(kNoModelText, {modelFile}), modAddinController::kInformation,
                        m_context.text(kDisplayTitle));
            return false;
        }
        const CalderObject useCase = mediator.getCalderUseCaseByID(itemKey, model);
        if (!useCase) {
            if (ShowMessage(lineOf(m_context, kItemGoneText, model.get(id::kElementName).toString(), kRemoveLinkQuestion),
                            modAddinController::kYesNoQuestion, QString()) == modAddinController::kAnswerYes)
                m_context.veltraMediator->RemoveDocBackLink(itemKey, oDoc);
            return false;
        }
        // A use case without a requirement id has no name to compare with, so it goes straight to
        // the diagrams.
        const QString requirementId = useCaseProperty(useCase, toolproperty::kRequirementId);
        if (!requirementId.isEmpty()) {
            const com::LateBound requirement = oDoc.object("Project").object("GetRequirement", requirementId,
                                                                             kRequirementByGuid, kLookupWeight, 0);
            requirement.call("Refresh", kRefreshAll);
            if (useCase.get(id::kElementName).toString().toLower() != requirement.get("Text").toString().toLower()) {
                if (requirement.get("TextContainsNonTextData").toBool()) {
                    ShowMessage(m_context.text(kNonTextDataText) + kLineBreak + m_context.text(kNonTextDataHint),
                                modAddinController::kExclamation, m_context.text(kDocumentTitle));
                } else {
                    QString updated;
                    ProcessUseCaseNameConflict(requirement, useCase,
                                               requirement.object("Project").get("VLSFilepath").toString(), true, updated);
                    // Here updated only tells whether the requirement's text changed.
                    if (!updated.isEmpty())
                        sReqTextChanged = requirement.get("Key").toString().trimmed();
                }
            }
        }
        return showOnDiagrams(model, useCase, QString(), true);
    } catch (const com::Error&) {
        return false;
    }
}

// No diagram: the use case itself is presented. One: that diagram is shown with the use case
// selected. Several: the user picks one. By requirement, the diagram is also updated and the use
// case presented; by document, both steps are left out.
bool AddinEventController::showOnDiagrams(const CalderObject& model, const CalderObject& useCase,
                                          const QString& requirementText, bool byDocument) {
    // A look-up without a result is treated like an empty list, so the use case is still
    // presented.
    const std::vector<CalderObject> diagrams =
        m_context.calderMediator->getClassDiagrams(model, useCase).value_or(std::vector<CalderObject>());
    if (diagrams.empty()) {
        useCase.call(id::kUseCasePresent);
        return true;
    }
    if (diagrams.size() == 1) {
        const CalderObject& diagram = diagrams.front();
        diagram.put(id::kDiagramVisible, true);
        diagram.call(id::kDiagramActivate);
        if (!byDocument)
            diagram.call(id::kDiagramUpdate);
        diagram.call(id::kDiagramSelectElement, useCase.variant());
        if (!byDocument)
            useCase.call(id::kUseCasePresent);
        return true;
    }
    SelectUCDiagForm form(m_context);
    // The form is loaded before its controls are touched and shown only once the tree is filled.
    form.load();
    if (byDocument) {
        // By document there is no requirement text to show, so its box and label are hidden.
        form.ReqNameText().setVisible(false);
        form.lblType().setVisible(false);
    } else {
        form.ReqNameText().setText(requirementText);
    }
    for (const CalderObject& diagram : diagrams) {
        const com::LateBound named(diagram.ptr());
        ui::TreeNode node = form.UCDiagTV().addNode(QString(), ui::TreeView::Relationship::Last, QString(),
                                                    named.call("GetQualifiedName").toString());
        // The tag carries the diagram's unique id, which is what the picked key is compared with
        // after the window closes.
        node.setTag(named.call("GetUniqueID").toString());
    }
    // Must come before showModal, which returns only when the window has closed.
    modAddinController::SetWindowOnTop(form.hwnd());
    form.showModal();
    const QString chosen = form.selectedKey().toLower();
    // Cancelling, or OK with nothing picked, leaves the modeller's diagrams as they were.
    if (!form.OKBtnPressed || chosen.isEmpty())
        return false;
    // Once a picked diagram is active, later failures no longer undo the showing.
    bool activated = false;
    // An error before activation is thrown on to the calling method, which turns it into false.
    // For example, a failing Update on the picked diagram is dropped and the use case is still
    // presented.
    const auto afterActivation = [&](const auto& step) {
        try {
            step();
        } catch (const com::Error&) {
            if (!activated)
                throw;
        }
    };
    for (const CalderObject& diagram : diagrams) {
        afterActivation([&] {
            // Leaves only the lambda, so the loop goes on with the next diagram.
            if (com::LateBound(diagram.ptr()).call("GetUniqueID").toString().toLower() != chosen)
                return;
            diagram.put(id::kDiagramVisible, true);
            diagram.call(id::kDiagramActivate);
            // Set right after Activate and before Update, so that a failing Update already counts
            // as a later failure.
            activated = true;
            if (!byDocument)
                diagram.call(id::kDiagramUpdate);
        });
        // By document the search ends at the picked diagram; by requirement the loop runs through
        // the rest before the use case is presented.
        if (byDocument && activated)
            return true;
    }
    // Reached by document only when no diagram carried the chosen id.
    if (byDocument)
        return false;
    afterActivation([&] { useCase.call(id::kUseCasePresent); });
    return true;
}

}  // namespace calderaddin
