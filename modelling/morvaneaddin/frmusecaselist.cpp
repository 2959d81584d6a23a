/*
 * Shows the use cases of a model as a tree and associates a picked one with a requirement, or
 * creates new ones for a requirement or a document. The model is the mediator's current one, taken
 * up by LoadMorvaneModelName, or a file chosen through browse and apply; loadTree then refills the
 * tree and its caption. The selected node decides whether Associate is available, while Create and
 * Refresh wait for an accepted model. The window closes itself after a successful association or
 * when a child window reports success through m_bCloseUCList.
 */
#include "frmusecaselist.h"

#include "addincontext.h"
#include "formparts.h"
#include "frmnewucbyreq.h"
#include "frmnewusecase.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "usecaseassociation.h"
#include "usecasedocumentprops.h"

#include "modelling/shared/usecasetree.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/commondialog.h"
#include "ui/control.h"
#include "ui/controlerror.h"
#include "ui/controlevents.h"
#include "ui/frame.h"
#include "ui/imagelist.h"
#include "ui/listbox.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"
#include "ui/waitcursor.h"

#include <QApplication>
#include <QStyle>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
namespace usecasetree = modelling::usecasetree;

namespace {

using formparts::tagged;
using formparts::uncOf;

constexpr qint32 kRequirementFrame = 901;
constexpr qint32 kDocumentFrame = 900;
constexpr qint32 kModelFileSuffix = 905;
constexpr qint32 kNotFound = 925;
constexpr qint32 kAttributesTitle = 930;
constexpr qint32 kSaveFirst = 935;
constexpr qint32 kNewUseCaseCaption = 940;
constexpr qint32 kCreateFromRequirements = 945;
constexpr qint32 kNewUseCasesCaption = 955;
constexpr qint32 kAssociated = 965;
constexpr qint32 kModelNotModifiable = 1140;
constexpr qint32 kNoProfile = 1146;
constexpr qint32 kCurrentNotModifiable = 1148;
constexpr qint32 kDocumentRemoved = 1155;
constexpr qint32 kDocumentAssociated = 1156;
constexpr qint32 kVeltraTitle = 255;
constexpr qint32 kModelFilter = 148;
constexpr qint32 kModelFileTitle = 141;
constexpr int kBrowseFilterIndex = 2;
constexpr int32_t kBrowseFlags = 0x280004;
constexpr int kYesNoCancelQuestion = 35;
constexpr int kAnswerCancel = 2;
constexpr int kSpaceKey = 32;
constexpr char kRequirementHelp[] = "tembu_dialog_requirement_use_case_association_dialog_box.htm";
constexpr char kDocumentHelp[] = "tembu_dialog_document_use_case_association_dialog_box.htm";

}  // namespace

frmUseCaseList::frmUseCaseList(AddinContext& context, UseCaseAssociation& association)
    : Form(QStringLiteral("frmUseCaseList")), m_context(context), m_association(association) {
    setDesignSize(6735, 4590);
    formparts::setFixedWindow(*this, false);
    setCaption(QStringLiteral("Calder Use Case Association For ......."));
    auto* modelFrame = add<ui::Frame>(QStringLiteral("Frame1"), {240, 120, 6255, 1335});
    modelFrame->setCaption(QStringLiteral("Calder &Model File"));
    tagged(modelFrame, 890);
    m_modelBox = add<ui::TextBox>(QStringLiteral("txtCalderModel"), {120, 360, 4575, 315}, modelFrame);
    m_modelBox->setMaxLength(255);
    auto* browseButton = add<ui::CommandButton>(QStringLiteral("cmdBrowse"), {4800, 360, 1215, 375}, modelFrame);
    browseButton->setCaption(QStringLiteral("&Browse..."));
    tagged(browseButton, 165);
    m_apply = add<ui::CommandButton>(QStringLiteral("cmdApply"), {2400, 840, 1095, 375}, modelFrame);
    m_apply->setCaption(QStringLiteral("&Apply"));
    // Apply, Associate and Create start disabled. The first waits for a changed model name, the
    // second for a selected use case and the third for a model that can be modified.
    m_apply->setEnabled(false);
    tagged(m_apply, 172);
    m_treeFrame = add<ui::Frame>(QStringLiteral("Frame2"), {240, 1560, 6255, 2415});
    m_treeFrame->setCaption(QStringLiteral("&Select Calder Item(s)"));
    tagged(m_treeFrame, 900);
    m_tree = add<ui::TreeView>(QStringLiteral("TreeUseCases"), {120, 360, 4575, 1815}, m_treeFrame);
    m_tree->setLabelEditEnabled(false);
    m_associate = add<ui::CommandButton>(QStringLiteral("cmdAssociate"), {4800, 360, 1215, 375}, m_treeFrame);
    m_associate->setCaption(QStringLiteral("A&ssociate"));
    m_associate->setEnabled(false);
    tagged(m_associate, 291);
    m_create = add<ui::CommandButton>(QStringLiteral("cmdCreate"), {4800, 960, 1215, 375}, m_treeFrame);
    m_create->setCaption(QStringLiteral("&Create..."));
    m_create->setEnabled(false);
    tagged(m_create, 173);
    m_refresh = add<ui::CommandButton>(QStringLiteral("cmdRefresh"), {4800, 1560, 1215, 375}, m_treeFrame);
    m_refresh->setCaption(QStringLiteral("&Refresh"));
    tagged(m_refresh, 174);
    auto* cancelButton = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2160, 4080, 975, 375});
    cancelButton->setCaption(QStringLiteral("Cancel"));
    tagged(cancelButton, 160);
    auto* helpButton = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {3720, 4080, 975, 375});
    helpButton->setCaption(QStringLiteral("&Help"));
    tagged(helpButton, 170);
    setCancelButton(cancelButton);
    setHelpButton(helpButton);
    // The dialog lives as long as the window, because it carries state between calls: apply reads
    // the path that browse left in it, and the next browse starts in the directory of the last
    // pick.
    m_dialog = addComponent<ui::CommonDialog>(QStringLiteral("VCCD"), services());
    m_images = addComponent<ui::ImageList>(QStringLiteral("imlSmallIcons"));
    QStyle* style = QApplication::style();
    // The images are stored under the keys that packageImage below hands to the nodes, so the two
    // must stay in step.
    m_images->add(QLatin1String(usecasetree::kClosedImage), style->standardIcon(QStyle::SP_DirClosedIcon));
    m_images->add(QLatin1String(usecasetree::kOpenImage), style->standardIcon(QStyle::SP_DirOpenIcon));
    m_images->add(QLatin1String(usecasetree::kUseCaseImage), style->standardIcon(QStyle::SP_FileIcon));

    connect(browseButton, &ui::CommandButton::clicked, this, [this] { browse(); });
    connect(m_apply, &ui::CommandButton::clicked, this, [this] { apply(); });
    connect(m_associate, &ui::CommandButton::clicked, this, [this] { associate(); });
    connect(m_create, &ui::CommandButton::clicked, this, [this] { create(); });
    connect(m_refresh, &ui::CommandButton::clicked, this, [this] { loadTree(); });
    connect(cancelButton, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(helpButton, &ui::CommandButton::clicked, this, [this] { help(); });
    // Apply is on only while the box differs from the name stored in the tree's tag, with case
    // ignored. Once "Orders" has been applied, "orders" leaves it off and "Orders2" turns it on.
    connect(m_modelBox, &ui::TextBox::changed, this, [this] {
        m_apply->setEnabled(m_modelBox->text().compare(ui::Control::tag(m_tree), Qt::CaseInsensitive) != 0);
    });
    // Takes the node by value because setImage is called on it, while the signals deliver a const
    // reference. Only package nodes switch between the open and the closed image; a use case keeps
    // its own.
    const auto packageImage = [](ui::TreeNode node, const char* image) {
        if (node.tag() == QLatin1String(usecasetree::kPackageTag))
            node.setImage(QLatin1String(image));
    };
    connect(m_tree, &ui::TreeView::nodeCollapse, this,
            [packageImage](const ui::TreeNode& node) { packageImage(node, usecasetree::kClosedImage); });
    connect(m_tree, &ui::TreeView::nodeExpand, this,
            [packageImage](const ui::TreeNode& node) { packageImage(node, usecasetree::kOpenImage); });
    connect(m_tree, &ui::TreeView::nodeClick, this, [this] { followSelection(); });
    // The space bar counts as a click on the selected node. Other keys do not run the check.
    connect(ui::ControlEvents::of(m_tree), &ui::ControlEvents::keyDown, this, [this](int keyCode, int) {
        if (keyCode == kSpaceKey)
            followSelection();
    });
}

void frmUseCaseList::onLoad() {
    ui::WaitCursor wait(services().cursor());
    formparts::loadTexts(m_context, *this);
    m_tree->setImageList(m_images);
}

// Going on top and straight back brings the window to the front on activation without keeping it
// above other windows for good.
void frmUseCaseList::onActivate() {
    modAddinController::SetWindowOnTop(hwnd());
    modAddinController::SetWindowNotOnTop(hwnd());
}

// Follows the mode, because only the object of the current mode can be relied on to be set.
com::LateBound frmUseCaseList::project() const {
    return documentMode() ? m_oDocument.object("Project") : m_oRequirement.object("Project");
}

// Both commands need an accepted model, so they change together. Associate is left to
// followSelection, since it depends on the node as well.
void frmUseCaseList::enableModelCommands(bool enabled) {
    m_create->setEnabled(enabled);
    m_refresh->setEnabled(enabled);
}

// No selection, a package or any other kind of node turns Associate off; only a use case turns it
// on.
void frmUseCaseList::followSelection() {
    const ui::TreeNode node = m_tree->selectedItem();
    m_associate->setEnabled(node && node.tag() == QLatin1String(usecasetree::kUseCaseTag));
}

// Finds the starting model in two steps: the mediator's current model, then, if the box is still
// empty, the one listed for the project in the repository. Returns false only when the user
// cancels the question about saving. Errors and a missing model still return true, with the box
// possibly empty.
bool frmUseCaseList::LoadMorvaneModelName() {
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    MorvaneMediator::Model model;
    try {
        if (mediator.getMorvaneModel(model) == MorvaneMediator::kDelivered && model) {
            QString name = model->Name();
            if (!model->IsModfiable()) {
                // A model that cannot be modified is named in the box and reported, but its tree
                // is not loaded and Create and Refresh are not enabled. The filled box also keeps
                // the repository lookup below from running.
                if (!name.isEmpty()) {
                    m_modelBox->setText(name);
                    modAddinController::ShowMessage(m_context.text(kCurrentNotModifiable), modAddinController::kOkOnly,
                                                    m_context.text(kVeltraTitle));
                }
            } else {
                enableModelCommands(true);
                // With m_bLaunchedMorvane set, a nameless model is passed over: the commands go
                // off again, and the empty box leads on to the repository lookup.
                if (name.isEmpty() && m_bLaunchedMorvane) {
                    enableModelCommands(false);
                } else if (name.isEmpty() && model->IsModified()) {
                    // A nameless model with changes needs saving before it has a name to show.
                    // Cancel gives up the whole load, Yes saves, and No goes on with the box as it
                    // is.
                    const int answer = modAddinController::ShowMessage(
                        m_context.text(kSaveFirst), kYesNoCancelQuestion, m_context.text(kAttributesTitle));
                    if (answer == kAnswerCancel)
                        return false;
                    if (answer == modAddinController::kAnswerYes) {
                        model->Save();
                        // Read again because saving can have given the model a name. If it is
                        // still empty, nothing is loaded from it.
                        name = model->Name();
                        if (!name.isEmpty()) {
                            m_modelBox->setText(name);
                            loadTree();
                        }
                    }
                } else {
                    // A nameless model without changes also ends up here. The tree is loaded, but
                    // the box stays empty, so the repository is asked as well.
                    m_modelBox->setText(name);
                    loadTree();
                }
            }
        }
    } catch (const com::Error&) {
        // Skipped; the repository's model is asked for below.
    }
    try {
        if (m_modelBox->text().isEmpty()) {
            const QString listed = m_association.getMorvaneModelFromRePo(project());
            if (!listed.isEmpty()) {
                m_modelBox->setText(listed);
                apply();
                loadTree();
            }
        }
    } catch (const com::Error&) {
    }
    return true;
}

void frmUseCaseList::loadTree() {
    const QString frame = m_context.text(documentMode() ? kDocumentFrame : kRequirementFrame);
    const QString file = modAddinController::GetFileNamePart(m_modelBox->text(), false);
    // The file part is added only if the box yields a name; with an empty box the caption is the
    // mode's text alone.
    m_treeFrame->setCaption(file.isEmpty() ? frame : frame + u' ' + m_context.text(kModelFileSuffix, file));
    m_context.g_oMorvaneMediator->LoadParentsInList(*m_tree);
    // The refill can take away the node that was selected, so Associate is judged anew instead of
    // keeping the state of the old node.
    followSelection();
}

void frmUseCaseList::browse() {
    try {
        // Only the first browse starts in the project's directory. After a pick the line below
        // showOpen has stored that file's directory, and it is kept from then on.
        if (m_dialog->initDir().isEmpty())
            m_dialog->setInitDir(modAddinController::GetDirectoryPart(uncOf(project().get("VLSFilepath").toString())));
        m_dialog->setFilterIndex(kBrowseFilterIndex);
        m_dialog->setFilter(m_context.text(kModelFilter) + QStringLiteral("|*.mdx|"));
        // Makes Cancel arrive as a ControlError, which skips everything after showOpen: the box
        // and the starting directory keep their values.
        m_dialog->setCancelError(true);
        m_dialog->setFlags(kBrowseFlags);
        // The previous pick is cleared before the dialog opens. apply takes an empty path as
        // nothing to do.
        m_dialog->setFileName(QString());
        m_dialog->setDialogTitle(m_context.text(kModelFileTitle));
        m_dialog->showOpen();
        m_dialog->setInitDir(modAddinController::GetDirectoryPart(m_dialog->fileName()));
        const QString title = m_dialog->fileTitle();
        // The box gets the title up to its first dot, so "Orders.mdx" is shown as "Orders". A
        // title without a dot leaves the box alone. The full path stays in the dialog for apply.
        const qsizetype dot = title.indexOf(u'.');
        if (dot >= 0)
            m_modelBox->setText(title.left(dot));
    } catch (const ui::ControlError&) {
        // Cancelled.
    } catch (const com::Error&) {
    }
}

void frmUseCaseList::apply() {
    ui::WaitCursor wait(services().cursor());
    try {
        // The path comes from the dialog and not from the box, which holds only a short name.
        // Without a picked file it is empty, and the method ends without a message.
        const QString path = m_dialog->fileName();
        if (path.isEmpty())
            return;
        if (path == ui::Control::tag(m_tree)) {
            m_apply->setEnabled(false);
            return;
        }
        const MorvaneMediator::Model model = m_context.g_oMorvaneMediator->getMorvaneModelByPath(path);
        // Holds the text id of the reason for a refusal, with 0 for an accepted model. The order
        // of the tests matters: a null model has to be ruled out before its properties are read,
        // and only the first reason that applies is shown.
        qint32 refusal = 0;
        int style = modAddinController::kOkOnly;
        qint32 title = kVeltraTitle;
        if (!model) {
            refusal = kNotFound;
            style = modAddinController::kExclamation;
            title = kAttributesTitle;
        } else if (!model->IsModfiable()) {
            refusal = kModelNotModifiable;
        } else if (!model->IsProfileApplied()) {
            refusal = kNoProfile;
        }
        if (refusal != 0) {
            modAddinController::ShowMessage(m_context.text(refusal), style, m_context.text(title));
            // After a refusal the tree and its tag are left as they were, and Apply stays on so
            // the user can try again.
            m_modelBox->setFocus();
            m_apply->setEnabled(true);
            return;
        }
        m_modelBox->setText(model->Name());
        loadTree();
        ui::Control::setTag(m_tree, model->Name());
        enableModelCommands(true);
        // Has to come after setText. That call can fire the changed handler while the tag still
        // holds the old name, which would turn Apply back on.
        m_apply->setEnabled(false);
    } catch (const com::Error&) {
    }
}

void frmUseCaseList::associate() {
    // Document mode associates through Create.
    if (documentMode())
        return;
    ui::WaitCursor wait(services().cursor());
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    MorvaneMediator::Model model;
    // Tested again although the button is enabled only for a use case, because the model can have
    // gone since the tree was filled.
    const ui::TreeNode node = m_tree->selectedItem();
    if (mediator.getMorvaneModel(model) != MorvaneMediator::kDelivered || !model || !node ||
        node.tag() != QLatin1String(usecasetree::kUseCaseTag))
        return;
    const MorvaneMediator::Item useCase = mediator.getMorvaneElementByID(node.key());
    if (!useCase)
        return;
    const com::LateBound requirementProject = m_oRequirement.object("Project");
    const QString projectFile = requirementProject.get("VLSFilepath").toString();
    // The GUID of the document the use case is already tied to; blank means none.
    const QString recorded = useCase->GetPropertyValue(mc::VELTRADOCUMENTGUID);
    // A use case tied to another document moves to the requirement's own. With "A" recorded and
    // the requirement in document "B", A is detached first, then B is associated, and its
    // properties are written only if that succeeded. A blank or matching GUID needs no step here.
    if (m_oRequirement.get("IsDocBased").toBool()) {
        const com::LateBound document = m_oRequirement.object("Document");
        if (!recorded.trimmed().isEmpty() && recorded != document.get("GUID").toString()) {
            m_association.disassociateDoc(useCase, true, requirementProject);
            if (m_association.AssociateDocSilent(projectFile, useCase, m_oRequirement)) {
                writeDocumentProperties(mediator, useCase, document);
                modAddinController::ShowMessage(m_context.text(kDocumentAssociated), modAddinController::kOkOnly,
                                                m_context.text(kAttributesTitle));
            }
        }
    } else if (!recorded.trimmed().isEmpty()) {
        // The requirement does not belong to a document, so a document recorded on the use case is
        // detached and the user is told.
        m_association.disassociateDoc(useCase, true, requirementProject);
        modAddinController::ShowMessage(m_context.text(kDocumentRemoved), modAddinController::kOkOnly,
                                        m_context.text(kAttributesTitle));
    }
    // Only a reported success closes the window. Otherwise it stays open with the tree as it is,
    // so another use case can be tried.
    if (m_association.AssociateReq(uncOf(projectFile), m_oRequirement, useCase, true)) {
        modAddinController::ShowMessage(m_context.text(kAssociated, useCase->Name()), modAddinController::kOkOnly,
                                        m_context.text(kAttributesTitle));
        unload();
    }
}

void frmUseCaseList::create() {
    ui::TreeNode node = m_tree->selectedItem();
    // Looks for the package at the selection or at most two levels above it. A selected package
    // takes no step, a use case directly inside one takes one step, and a child of that use case
    // takes two.
    for (int up = 0; node && node.tag() != QLatin1String(usecasetree::kPackageTag) && up < 2; ++up)
        node = node.parent();
    // The walk can end on no node at all or on one that is still not a package, so both are
    // tested.
    if (!node || node.tag() != QLatin1String(usecasetree::kPackageTag))
        return;
    ui::WaitCursor wait(services().cursor());
    const QString packageId = node.key();
    // The order of the conditions matters. Requirement mode never asks about the document, and the
    // question appears only if the document has requirements without a use case. Any answer but
    // Yes leads on to the window for a single use case.
    if (documentMode() && m_association.UnMappedReqsInDoc(m_oDocument) &&
        modAddinController::ShowMessage(m_context.text(kCreateFromRequirements, m_oDocument.get("Name").toString()),
                                        modAddinController::kYesNoQuestion,
                                        m_context.text(kAttributesTitle)) == modAddinController::kAnswerYes) {
        frmNewUCByReq window(m_context, m_association);
        window.load();
        window.setCaption(m_context.text(kNewUseCasesCaption));
        window.m_sPackageId = packageId;
        window.m_oDocument = m_oDocument;
        window.FillPackagelist();
        m_association.LoadUnMappedReqsInList(m_oDocument, window.lstReqs());
        modAddinController::SetWindowOnTop(window.hwnd());
        window.showModal();
        // showModal returns once the child has closed. A true flag closes this window too; after a
        // cancel it stays open for another choice.
        if (window.m_bCloseUCList)
            unload();
        return;
    }
    frmNewUseCase window(m_context, m_association);
    // Loading runs onLoad, which puts in the translated texts, so the caption follows it.
    window.load();
    window.setCaption(m_context.text(kNewUseCaseCaption));
    window.m_sPackageId = packageId;
    if (documentMode()) {
        // Only a proposal, which the user can edit. A name of more than 128 characters keeps OK
        // off in the child window until it is shortened.
        window.txtUseCaseName().setText(m_oDocument.get("Name").toString());
        window.m_oDocument = m_oDocument;
    } else {
        window.txtUseCaseName().setText(m_oRequirement.get("Name").toString());
        // The requirement already exists in this mode, so the offer to create one is hidden.
        window.chkReqCreate().setVisible(false);
        window.m_oRequirement = m_oRequirement;
    }
    // Comes after the members and the name box are set: the package list takes its owner and its
    // preselection from the members, and OK is judged by the name already in the box.
    window.FillPackagelist();
    modAddinController::SetWindowOnTop(window.hwnd());
    window.showModal();
    if (window.m_bCloseUCList)
        unload();
}

void frmUseCaseList::help() {
    modAddinController::CallHelp(m_context, hwnd(), modAddinController::TembuHelpDir(m_context),
                                 QLatin1String(documentMode() ? kDocumentHelp : kRequirementHelp));
}

}  // namespace morvaneaddin
