/*
 * Runs the dialog in which a Calder use case is associated with, or created for, either one
 * requirement or a whole document. The mode is never stored: requirementMode reads the shared
 * AddinContext::useCaseList on each call, so that state has to be filled before the dialog loads.
 * Loading empties the controls, LoadCalderModelName then finds a model and fills the tree, and the
 * buttons act on the nodes selected there. Work in the model goes through the Calder mediator and
 * work on the project through the Veltra mediator. The child forms are modal and report back
 * through m_bCloseMe, which is cleared before each showing and read after it.
 */
#include "frmusecaselist.h"

#include "addincontext.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "frmnewucbyreq.h"
#include "frmnewusecase.h"
#include "frmusecaseasso.h"
#include "modaddincontroller.h"
#include "usecaselist.h"
#include "veltramediator.h"

#include "com/error.h"
#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/controlerror.h"
#include "ui/fileopenservice.h"
#include "ui/frame.h"
#include "ui/imagelist.h"
#include "ui/keys.h"
#include "ui/listbox.h"
#include "ui/services.h"
#include "ui/textbox.h"
#include "ui/treenode.h"
#include "ui/treeview.h"

#include <QPainter>
#include <QPixmap>

namespace calderaddin {

namespace id = dispid;
using modAddinController::ShowMessage;

namespace {

constexpr int kMaxModelLength = 255;
constexpr qint32 kBrowseFlags = 2621444;
constexpr int kBrowseFilterIndex = 2;
// The qint32 numbers from here to kAssociatedText are keys for the context's text lookup.
// kFileHeading, kFromRequirementsQuestion and kAssociatedText each take one insert, a file,
// document or use case name, and so go through texts().text with a list.
constexpr qint32 kBrowseTitle = 141;
constexpr qint32 kModelFilter = 146;
constexpr qint32 kRealTimeFilter = 147;
constexpr qint32 kFileHeading = 905;
constexpr qint32 kNoModelText = 925;
constexpr qint32 kTitle = 930;
constexpr qint32 kSaveFirstQuestion = 935;
constexpr qint32 kNewUseCaseCaption = 940;
constexpr qint32 kFromRequirementsQuestion = 945;
constexpr qint32 kFromRequirementsCaption = 955;
constexpr qint32 kAssociatedText = 965;
// 35 is 3 for the Yes, No and Cancel buttons plus 32 for the question icon.
constexpr int kYesNoCancelQuestion = 35;
constexpr int kAnswerCancel = 2;
constexpr int32_t kRequirementHelp = 30;
constexpr int32_t kDocumentHelp = 33;
constexpr int kSpaceKey = 32;
constexpr int kIconSize = 16;

// The number is stored as text because a tag is a string; 900 on Frame2 is the same number
// LoadUseCaseTree looks up as kDocumentHeading.
void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

// A small box, ticked or not, for the document mode's use cases.
QIcon tickBox(bool ticked) {
    QPixmap pixmap(kIconSize, kIconSize);
    // A new QPixmap has undefined content, so without this fill the margin around the box could
    // show stray pixels.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // The outline runs from pixel 2 to pixel 13, since drawRect with a width of 11 covers 12
    // pixels; that leaves two free pixels on every side of the 16. A new kIconSize moves the box
    // but not the tick, whose points are fixed.
    painter.drawRect(2, 2, kIconSize - 5, kIconSize - 5);
    if (ticked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(4, 8, 7, 11);
        painter.drawLine(7, 11, 12, 4);
    }
    return QIcon(pixmap);
}

// The keys are the link to the rest of the form: the collapse and expand handlers set images by
// these names, and nodeClick compares a node's image with them to tell ticked from unticked.
void fillImages(ui::ImageList& images, QStyle& style) {
    images.add(QLatin1String(usecasetree::kClosedImage), style.standardIcon(QStyle::SP_DirClosedIcon));
    images.add(QLatin1String(usecasetree::kOpenImage), style.standardIcon(QStyle::SP_DirOpenIcon));
    images.add(QLatin1String(usecasetree::kUseCaseImage), style.standardIcon(QStyle::SP_FileIcon));
    images.add(QLatin1String(usecasetree::kCheckedImage), tickBox(true));
    images.add(QLatin1String(usecasetree::kUncheckedImage), tickBox(false));
    images.add(QLatin1String(usecasetree::kLinkImage), style.standardIcon(QStyle::SP_ArrowRight));
}

}  // namespace

// Builds the controls and connects them once; what must be fresh for a showing is set in onLoad
// instead. The captions here are English defaults, and the tagged ones carry a text number.
// Positions inside a frame count from that frame: the tree's top of 360 lies in Frame2, which
// itself starts at 1560.
frmUseCaseList::frmUseCaseList(AddinContext& context) : Form(QStringLiteral("frmUseCaseList")), m_context(context) {
    setDesignSize(6735, 4590);
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Lets the form see keys typed in its controls, so that F1 reaches onKeyUp while the text box
    // or the tree has the focus.
    setKeyPreview(true);
    clearIcon();
    setCaption(QStringLiteral("Calder Use Case Association For ......."));
    auto* modelFrame = add<ui::Frame>(QStringLiteral("Frame1"), {240, 120, 6255, 1335});
    modelFrame->setCaption(QStringLiteral("Calder &Model File"));
    tagged(modelFrame, 890);
    m_model = add<ui::TextBox>(QStringLiteral("txtCalderModel"), {120, 360, 4575, 315}, modelFrame);
    m_model->setMaxLength(kMaxModelLength);
    auto* browse = add<ui::CommandButton>(QStringLiteral("cmdBrowse"), {4800, 360, 1215, 375}, modelFrame);
    browse->setCaption(QStringLiteral("&Browse..."));
    tagged(browse, 165);
    m_apply = add<ui::CommandButton>(QStringLiteral("cmdApply"), {2400, 840, 1095, 375}, modelFrame);
    m_apply->setCaption(QStringLiteral("&Apply"));
    tagged(m_apply, 172);
    m_items = add<ui::Frame>(QStringLiteral("Frame2"), {240, 1560, 6255, 2415});
    m_items->setCaption(QStringLiteral("&Select Calder Item(s)"));
    tagged(m_items, 900);
    m_tree = add<ui::TreeView>(QStringLiteral("TreeUseCases"), {120, 360, 4575, 1815}, m_items);
    m_tree->setLabelEditEnabled(false);
    m_associate = add<ui::CommandButton>(QStringLiteral("cmdAssociate"), {4800, 360, 1215, 375}, m_items);
    m_associate->setCaption(QStringLiteral("A&ssociate"));
    tagged(m_associate, 291);
    m_create = add<ui::CommandButton>(QStringLiteral("cmdCreate"), {4800, 960, 1215, 375}, m_items);
    m_create->setCaption(QStringLiteral("&Create..."));
    tagged(m_create, 173);
    m_refresh = add<ui::CommandButton>(QStringLiteral("cmdRefresh"), {4800, 1560, 1215, 375}, m_items);
    m_refresh->setCaption(QStringLiteral("&Refresh"));
    tagged(m_refresh, 174);
    auto* cancelButton = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {2160, 4080, 975, 375});
    cancelButton->setCaption(QStringLiteral("Cancel"));
    tagged(cancelButton, 160);
    auto* help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {3720, 4080, 975, 375});
    help->setCaption(QStringLiteral("&Help"));
    tagged(help, 170);
    m_images = addComponent<ui::ImageList>(QStringLiteral("imlSmallIcons"));
    fillImages(*m_images, *style());
    setCancelButton(cancelButton);

    connect(m_model, &ui::TextBox::changed, this, [this] { txtCalderModel_Change(); });
    connect(m_apply, &ui::CommandButton::clicked, this, [this] { cmdApply_Click(); });
    connect(browse, &ui::CommandButton::clicked, this, [this] { cmdBrowse_Click(); });
    // Only package nodes swap between the closed and open folder; a use case must keep its image,
    // because that image holds its tick.
    connect(m_tree, &ui::TreeView::nodeCollapse, this, [](const ui::TreeNode& node) {
        if (node.tag() == QLatin1String(usecasetree::kPackageTag))
            const_cast<ui::TreeNode&>(node).setImage(QLatin1String(usecasetree::kClosedImage));
    });
    connect(m_tree, &ui::TreeView::nodeExpand, this, [](const ui::TreeNode& node) {
        if (node.tag() == QLatin1String(usecasetree::kPackageTag))
            const_cast<ui::TreeNode&>(node).setImage(QLatin1String(usecasetree::kOpenImage));
    });
    connect(m_tree, &ui::TreeView::nodeClick, this, [this](const ui::TreeNode& node) { nodeClick(node); });
    // Space can change the selection without the mouse, so Associate is worked out anew here. Only
    // the returned truth matters; the id is dropped.
    connect(ui::ControlEvents::of(m_tree), &ui::ControlEvents::keyDown, this, [this](int keyCode, int) {
        QString selected;
        if (keyCode == kSpaceKey)
            m_associate->setEnabled(GetSelectedUseCaseId(selected));
    });
    connect(m_associate, &ui::CommandButton::clicked, this, [this] { cmdAssociate_Click(); });
    connect(m_create, &ui::CommandButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(m_refresh, &ui::CommandButton::clicked, this, [this] { LoadUseCaseTree(); });
    connect(cancelButton, &ui::CommandButton::clicked, this, [this] { unload(); });
    connect(help, &ui::CommandButton::clicked, this, [this] { showHelp(); });
}

// Worked out at each call, so a change to m_oDocument in the shared state switches mode at once.
// Every mode-dependent step in this class asks here.
bool frmUseCaseList::requirementMode() const { return !m_context.useCaseList.m_oDocument; }

// Reads from the one object that the current mode fills; the other may be empty.
com::LateBound frmUseCaseList::project() const {
    const UseCaseListState& state = m_context.useCaseList;
    return (requirementMode() ? state.m_oRequirement : state.m_oDocument).object("Project");
}

// Brings the form back to its starting state: no model, an empty tree and nothing to act on until
// LoadCalderModelName or Apply supplies a model.
void frmUseCaseList::onLoad() {
    setMousePointer(ui::MousePointer::Hourglass);
    m_context.utilities.localizeForm(*this);
    m_context.utilities.setFormFont(*this);
    m_tree->setImageList(m_images);
    m_tree->clear();
    m_model->setText(QString());
    m_applied.clear();
    m_browseFolder.clear();
    // Comes after the text box is emptied: that change can reach txtCalderModel_Change while
    // m_applied still holds an earlier name, which would enable Apply.
    for (ui::CommandButton* button : {m_apply, m_associate, m_create})
        button->setEnabled(false);
    setMousePointer(ui::MousePointer::Default);
}

// Entering and at once leaving the top-most band brings the dialog to the front without keeping it
// above all other windows.
void frmUseCaseList::onActivate() {
    modAddinController::SetWindowOnTop(hwnd());
    modAddinController::SetWindowNotOnTop(hwnd());
}

// Takes F1 only without Shift, Ctrl or Alt; true marks the key as handled, and any other key is
// left to its control.
bool frmUseCaseList::onKeyUp(int keyCode, int shift) {
    if (keyCode != ui::Keys::F1 || shift != 0)
        return false;
    showHelp();
    return true;
}

void frmUseCaseList::showHelp() {
    modAddinController::CallHelp(m_context.texts(), hwnd(), requirementMode() ? kRequirementHelp : kDocumentHelp, false);
}

// Tries the model now current in Calder first and the one recorded for the project second. False
// comes only from Cancel on the save question; finding no model at all still gives true, with an
// empty box.
bool frmUseCaseList::LoadCalderModelName() {
    CalderMediator& mediator = *m_context.calderMediator;
    CalderObject model;
    mediator.getCalderModel(model);
    if (model) {
        QString name = model.get(id::kElementName).toString();
        m_create->setEnabled(true);
        m_refresh->setEnabled(true);
        // A model without a name, in a Calder that the add-in started itself, counts as no model:
        // Create and Refresh go off again and the recorded model below gets its turn.
        if (name.isEmpty() && m_context.useCaseList.m_bLaunchedCalder) {
            m_create->setEnabled(false);
            m_refresh->setEnabled(false);
        } else if (name.isEmpty() && model.get(id::kModelIsModified).toBool()) {
            // An unnamed model with changes could lose work, so the user is asked first. No leaves
            // the box empty and goes on to the recorded model.
            const int answer = ShowMessage(m_context.text(kSaveFirstQuestion), kYesNoCancelQuestion, m_context.text(kTitle));
            if (answer == kAnswerCancel)
                return false;
            if (answer == modAddinController::kAnswerYes) {
                model.call(id::kModelSave);
                // The name is read again because saving is what gives the model one; if it is
                // still empty, the tree is not loaded from it.
                name = model.get(id::kElementName).toString();
                if (!name.isEmpty()) {
                    m_model->setText(name);
                    LoadUseCaseTree();
                }
            }
        } else {
            // Also reached by an unnamed model without changes: the box then stays empty and the
            // recorded model is tried next.
            m_model->setText(name);
            LoadUseCaseTree();
        }
    }
    if (!m_model->text().isEmpty())
        return true;
    // Only reached with an empty box, so a recorded name never replaces that of a model already
    // found.
    const QString recorded = m_context.veltraMediator->GetCalderModelFromRePo(project());
    if (!recorded.isEmpty()) {
        m_model->setText(recorded);
        cmdApply_Click();
        LoadUseCaseTree();
    }
    return true;
}

// Sets the frame's heading and refills the tree. For "C:\m\shop.mdl" the heading is the mode's
// text, a blank and text 905 with "shop.mdl" inserted, the extension kept; with an empty box it is
// the mode's text alone.
void frmUseCaseList::LoadUseCaseTree() {
    const QString heading = m_context.text(requirementMode() ? kRequirementHeading : kDocumentHeading);
    const QString file = modAddinController::GetFileNamePart(m_model->text(), false);
    m_items->setCaption(file.isEmpty() ? heading
                                       : heading + u' ' + m_context.texts().text(kFileHeading, {file}));
    m_context.calderMediator->LoadParentsInList(*m_tree, project().get("GUID").toString());
}

// Letter case is ignored, so "SHOP.mdl" after "shop.mdl" does not enable Apply. This handler never
// disables the button; cmdApply_Click does that.
void frmUseCaseList::txtCalderModel_Change() {
    if (m_model->text().toUpper() != m_applied.toUpper())
        m_apply->setEnabled(true);
}

// Makes the typed model the one the dialog works in. An empty box changes nothing, and a name that
// gives no model leaves m_applied, the tree and the buttons as they were.
void frmUseCaseList::cmdApply_Click() {
    setMousePointer(ui::MousePointer::Hourglass);
    try {
        const QString wanted = m_model->text();
        if (wanted == m_applied) {
            m_apply->setEnabled(false);
        } else if (!wanted.isEmpty()) {
            const CalderObject model = m_context.calderMediator->getCalderModelByName(wanted);
            if (!model) {
                ShowMessage(m_context.text(kNoModelText), modAddinController::kExclamation, m_context.text(kTitle));
                m_model->setFocus();
            } else {
                const QString name = model.get(id::kElementName).toString();
                // The model's own name is kept, not the typed text. m_applied is set before the
                // box, so that the change this raises finds both equal and does not enable Apply.
                m_applied = name;
                m_model->setText(name);
                LoadUseCaseTree();
                m_refresh->setEnabled(true);
                m_create->setEnabled(true);
                m_apply->setEnabled(false);
            }
        }
    } catch (const com::Error&) {
    }
    // Stands after the catch so that the hourglass also ends when a call into Calder fails.
    setMousePointer(ui::MousePointer::Default);
}

// Only puts the chosen path in the box, which enables Apply through the change handler; the model
// is not opened until Apply is pressed.
void frmUseCaseList::cmdBrowse_Click() {
    try {
        ui::FileOpenRequest request;
        request.filterIndex = kBrowseFilterIndex;
        request.flags = kBrowseFlags;
        // Descriptions and patterns alternate between the bars. With two pairs, filter index 2 is
        // the second, "*.mdl".
        request.filter = m_context.text(kRealTimeFilter) + QStringLiteral("|*.rtmdl|") + m_context.text(kModelFilter) +
                         QStringLiteral("|*.mdl|");
        request.title = m_context.text(kBrowseTitle);
        request.ownerHwnd = hwnd();
        if (m_browseFolder.isEmpty())
            m_browseFolder = modAddinController::GetDirectoryPart(project().get("VLSFilepath").toString());
        request.initialFolder = m_browseFolder;
        const QString chosen = services().fileOpen().choose(request, true);
        // Remembers the folder for the next browse. An empty choice gives an empty folder, and the
        // next browse then starts from the project's folder again.
        m_browseFolder = modAddinController::GetDirectoryPart(chosen);
        if (!chosen.isEmpty())
            m_model->setText(chosen);
    } catch (const ui::ControlError&) {
    } catch (const com::Error&) {
    }
}

// Finds the first selected use case in the tree's order and passes over selected nodes of other
// kinds. Without one, id is left as it was.
bool frmUseCaseList::GetSelectedUseCaseId(QString& id) const {
    for (const ui::TreeNode& node : m_tree->nodes()) {
        if (node.selected() && node.tag() == QLatin1String(usecasetree::kUseCaseTag)) {
            id = node.key();
            return true;
        }
    }
    return false;
}

// The first selected node decides: a package gives its own key, another node that of its parent
// when this is a package, and otherwise the result is empty. Later selected nodes are not looked
// at.
QString frmUseCaseList::GetSelectedPackageId() const {
    for (const ui::TreeNode& node : m_tree->nodes()) {
        if (!node.selected())
            continue;
        if (node.tag() == QLatin1String(usecasetree::kPackageTag))
            return node.key();
        const ui::TreeNode parent = node.parent();
        return parent && parent.tag() == QLatin1String(usecasetree::kPackageTag) ? parent.key() : QString();
    }
    return {};
}

void frmUseCaseList::nodeClick(const ui::TreeNode& clicked) {
    QString id;
    if (!GetSelectedUseCaseId(id)) {
        m_associate->setEnabled(false);
        return;
    }
    m_associate->setEnabled(true);
    ui::TreeNode node = clicked;
    // The image is the tick's only record. A node with neither tick image, such as a package,
    // passes both tests unchanged.
    const QString image = node.image().toString();
    if (image == QLatin1String(usecasetree::kCheckedImage)) {
        node.setImage(QLatin1String(usecasetree::kUncheckedImage));
        node.setSelected(false);
    } else if (image == QLatin1String(usecasetree::kUncheckedImage)) {
        node.setImage(QLatin1String(usecasetree::kCheckedImage));
        node.setSelected(true);
    }
}

// Requirement mode associates one use case here and now; document mode hands the tree to a second
// form, where each ticked use case gets a requirement.
void frmUseCaseList::cmdAssociate_Click() {
    setMousePointer(ui::MousePointer::Hourglass);
    UseCaseListState& state = m_context.useCaseList;
    if (requirementMode()) {
        CalderMediator& mediator = *m_context.calderMediator;
        CalderObject model;
        mediator.getCalderModel(model);
        QString id;
        if (GetSelectedUseCaseId(id)) {
            // An id the model does not know gives an empty use case; the test then skips
            // AssociateReq, and the dialog stays open without a message.
            const CalderObject useCase = mediator.getCalderUseCaseByID(id, model);
            if (useCase && m_context.veltraMediator->AssociateReq(project().get("VLSFilepath").toString(),
                                                                  state.m_oRequirement, useCase, true)) {
                ShowMessage(m_context.texts().text(kAssociatedText, {useCase.get(id::kElementName).toString()}),
                            modAddinController::kOkOnly, m_context.text(kTitle));
                setMousePointer(ui::MousePointer::Default);
                unload();
                return;
            }
        }
        setMousePointer(ui::MousePointer::Default);
        return;
    }
    // Cleared first, so that a true left by an earlier form cannot close this dialog.
    state.m_bCloseMe = false;
    frmUseCaseAsso& association = m_context.useCaseAssoForm();
    association.load();
    // The document goes in before LoadUseCases, because the rows built there offer that document's
    // unmapped requirements.
    association.m_oDocument = state.m_oDocument;
    association.LoadUseCases(*m_tree);
    setMousePointer(ui::MousePointer::Default);
    // Has to precede showModal, which returns only when the form has closed.
    modAddinController::SetWindowOnTop(association.hwnd());
    association.showModal();
    if (state.m_bCloseMe)
        unload();
}

// Opens the form for a single new use case, proposing the requirement's text or the document's
// name as its name.
void frmUseCaseList::createOne(const QString& packageId) {
    const UseCaseListState& state = m_context.useCaseList;
    frmNewUseCase& form = m_context.newUseCaseForm();
    form.load();
    form.setMousePointer(ui::MousePointer::Hourglass);
    form.setCaption(m_context.text(kNewUseCaseCaption));
    form.m_sPackageId = packageId;
    if (requirementMode()) {
        form.txtUseCaseName().setText(state.m_oRequirement.get("Text").toString());
        form.chkReqCreate().setVisible(false);
        form.m_oRequirement = state.m_oRequirement;
        // The object of the other mode is emptied in both branches, so that the form cannot act on
        // one left from an earlier use.
        form.m_oDocument = {};
    } else {
        form.txtUseCaseName().setText(state.m_oDocument.get("Name").toString());
        form.m_oDocument = state.m_oDocument;
        form.m_oRequirement = {};
    }
    // Follows m_sPackageId, so the chosen package is known when the list is filled.
    form.FillPackagelist();
    form.setMousePointer(ui::MousePointer::Default);
    modAddinController::SetWindowOnTop(form.hwnd());
    form.showModal();
}

void frmUseCaseList::cmdCreate_Click() {
    UseCaseListState& state = m_context.useCaseList;
    state.m_bCloseMe = false;
    const QString packageId = GetSelectedPackageId();
    setMousePointer(ui::MousePointer::Hourglass);
    VeltraMediator& veltra = *m_context.veltraMediator;
    // The order of the tests matters: requirement mode has no document to ask about, and the
    // question appears only when the document has unmapped requirements. Any answer but Yes,
    // including the 0 of a failed box, leads to createOne.
    if (!requirementMode() && veltra.UnMappedReqsInDoc(state.m_oDocument) &&
        ShowMessage(m_context.texts().text(kFromRequirementsQuestion, {state.m_oDocument.get("Name").toString()}),
                    modAddinController::kYesNoQuestion, m_context.text(kTitle)) == modAddinController::kAnswerYes) {
        frmNewUCByReq& form = m_context.newUCByReqForm();
        form.load();
        form.setMousePointer(ui::MousePointer::Hourglass);
        form.setCaption(m_context.text(kFromRequirementsCaption));
        form.m_sPackageId = packageId;
        form.m_oDocument = state.m_oDocument;
        form.FillPackagelist();
        veltra.LoadUnMappedReqsInList(state.m_oDocument, form.lstReqs());
        form.setMousePointer(ui::MousePointer::Default);
        modAddinController::SetWindowOnTop(form.hwnd());
        form.showModal();
    } else {
        createOne(packageId);
    }
    setMousePointer(ui::MousePointer::Default);
    if (state.m_bCloseMe)
        unload();
}

}  // namespace calderaddin
