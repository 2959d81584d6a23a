// AddinEventController: the use-case list for a requirement or a document, and whether the
// selection is one linked use case.
#include "addineventcontroller.h"

#include "addincontext.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "frmusecaselist.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "veltramediator.h"
#include "veltramediator_p.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"

namespace calderaddin {

namespace id = dispid;
using modAddinController::ShowMessage;

namespace {

constexpr qint32 kLinkAnywayQuestion = 677;
constexpr qint32 kLinkedHereText = 700;
constexpr qint32 kRelinkQuestion = 710;
constexpr qint32 kAssociateTitle = 715;
constexpr qint32 kOtherModelText = 720;
constexpr qint32 kAttrTitle = 930;
constexpr char kEllipsis[] = "...";

const QString kLineBreak = QStringLiteral("\r\n");

// Shown when its model name is had (Apply off until the model box changes), else unloaded.
void showUseCaseList(frmUseCaseList& form) {
    // Without a model name the form is unloaded and never shown. The callers aren't told, since
    // nothing is returned.
    if (!form.LoadCalderModelName()) {
        form.unload();
        return;
    }
    form.cmdApply().setEnabled(false);
    form.showModal();
}

}  // namespace

// The answer is in bUCMapped; the return value only says whether the query went through. No
// selection, or several use cases, gives true with bUCMapped false.
bool AddinEventController::ProcessEnableContextMenuItems(const CalderObject& oCalderApp, bool& bUCMapped) {
    bUCMapped = false;
    if (!oCalderApp)
        return true;
    try {
        const CalderObject selected = oCalderApp.object(id::kApplicationCurrentModel).object(id::kModelSelectedUseCases);
        if (selected.count() != 1)
            return true;
        const CalderObject useCase = selected.item(1);
        const QString tool = QString::fromLatin1(toolproperty::kTool);
        const auto read = [&](const char* name) {
            return useCase.call(id::kElementGetToolProperty, tool, QString::fromLatin1(name)).toString();
        };
        // Both properties are needed. A use case with a project path but no requirement id, as one
        // linked only to a document would have, counts as not mapped.
        bUCMapped = !read(toolproperty::kProjectPath).isEmpty() && !read(toolproperty::kRequirementId).isEmpty();
        return true;
    } catch (const com::Error&) {
        bUCMapped = false;
        return false;
    }
}

// Asks before a requirement that already belongs to a model is linked again, then opens the list
// of use cases for it. The result is false on every path, also after the list was shown.
bool AddinEventController::ProcessUseCaseFromReq(const com::LateBound& oRequirement, bool bLaunchedCalder) {
    try {
        CalderMediator& mediator = *m_context.calderMediator;
        const QString guid = oRequirement.get("GUID").toString();
        if (!bLaunchedCalder)
            raiseCalderWindow();
        const QString modelPath = m_context.veltraMediator->ModelNameFromReq(oRequirement);
        // A requirement without a model name has no earlier link to ask about and goes straight to
        // the list.
        if (!modelPath.isEmpty()) {
            // Serves two cases: the requirement belongs to another model, or it names the current
            // one but no use case there carries its GUID.
            const auto goOnElsewhere = [&] {
                return ShowMessage(m_context.texts().text(kOtherModelText, {modelPath}) + kLineBreak +
                                       m_context.text(kLinkAnywayQuestion),
                                   modAddinController::kYesNoQuestion,
                                   m_context.text(kAttrTitle)) == modAddinController::kAnswerYes;
            };
            QString current;
            mediator.getCalderModelName(current);
            // Compared without regard to letter case, so "C:\Shop" and "c:\shop" are the same
            // model.
            if (modelPath.toLower() == current.toLower()) {
                CalderObject model;
                mediator.getCalderModel(model);
                if (model) {
                    const CalderObject linked = useCaseOfRequirement(model, guid);
                    if (!linked) {
                        if (!goOnElsewhere())
                            return false;
                    } else {
                        if (ShowMessage(m_context.texts().text(kLinkedHereText, {linked.get(id::kElementName).toString()}) +
                                            kLineBreak + m_context.text(kRelinkQuestion),
                                        modAddinController::kYesNoQuestion,
                                        m_context.text(kAssociateTitle)) != modAddinController::kAnswerYes)
                            return false;
                        // Takes effect once the user agrees, before the list opens, so that two
                        // use cases never carry the same requirement after a new choice. Only the
                        // requirement id is emptied; the project path stays.
                        mediator.setUseCasePropValue(linked, QString::fromLatin1(toolproperty::kRequirementId), QString());
                    }
                }
            } else if (!goOnElsewhere()) {
                return false;
            }
        }
        UseCaseListState& state = m_context.useCaseList;
        frmUseCaseList& form = m_context.useCaseListForm();
        // The list works for a requirement or a document, never both, so setting one clears the
        // other. Both are set before the form is loaded, so that it can't load with the last
        // call's object.
        state.m_oRequirement = oRequirement;
        state.m_oDocument = {};
        form.load();
        form.setCaption(m_context.text(frmUseCaseList::kRequirementCaption));
        form.cmdAssociate().setCaption(m_context.text(frmUseCaseList::kAssociateCaption));
        form.Frame2().setCaption(m_context.text(frmUseCaseList::kRequirementHeading));
        state.m_bLaunchedCalder = bLaunchedCalder;
        showUseCaseList(form);
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

// Opens the same list for a document, without asking about earlier links. True means only that no
// call failed: it also comes back when the list wasn't shown for want of a model name.
bool AddinEventController::ProcessUseCaseFromDoc(const com::LateBound& oDocument, bool bLaunchedCalder) {
    try {
        if (!bLaunchedCalder)
            raiseCalderWindow();
        UseCaseListState& state = m_context.useCaseList;
        frmUseCaseList& form = m_context.useCaseListForm();
        state.m_oDocument = oDocument;
        state.m_oRequirement = {};
        form.load();
        form.setCaption(m_context.text(frmUseCaseList::kDocumentCaption));
        form.cmdAssociate().setCaption(m_context.text(frmUseCaseList::kAssociateCaption) + QLatin1String(kEllipsis));
        state.m_bLaunchedCalder = bLaunchedCalder;
        showUseCaseList(form);
        return true;
    } catch (const com::Error& error) {
        // An error with number 0 carries nothing to report, so it ends quietly with false.
        if (error.number() != 0)
            modAddinController::ReportError(m_context.texts(), QStringLiteral("AddinEventController::ProcessUseCaseFromDoc"),
                                            error.number());
        return false;
    }
}

}  // namespace calderaddin
