/*
 * Builds the association dialog in code and keeps the behaviour that does not depend on the
 * add-in. The constructor lays out the controls in twips and wires their signals, partly to
 * handlers the derived form supplies; onLoad then localises the form and ends in the derived
 * form's own start. Callers empty the form, fill the lists and choose entries by text. Three flags
 * steer the rest: whether the path was changed, whether the controls are disabled and whether OK
 * was accepted. The path and the value box belong together, since a path in variable form is
 * expanded with the folder shown in that box.
 */
#include "associationform.h"

#include "addinhelpers.h"
#include "addinresources.h"

#include "utilities/dialogutilities.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/latebound.h"
#include "ui/colors.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlerror.h"
#include "ui/controlevents.h"
#include "ui/fileopenservice.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/services.h"
#include "ui/textbox.h"

namespace modelling {

namespace {

constexpr quint32 kLightGrey = 0x00C0C0C0;
constexpr int kMaxPathLength = 259;
constexpr double kFontSize = 9;
constexpr double kLoadedWidth = 8610;
constexpr double kLoadedHeight = 4410;
constexpr double kDisplayHeight = 3900;
constexpr double kNameRowHeight = 480;
constexpr int32_t kBrowseFilterIndex = 2;
constexpr qint32 kBrowseFlags = 2621444;

constexpr qint32 kBrowseTitle = 140;
constexpr qint32 kModelNameLabel = 560;
constexpr qint32 kPackageNameLabel = 562;
constexpr qint32 kElementNameLabel = 570;
constexpr qint32 kNoProjectText = 382;
constexpr qint32 kOpenTitle = 255;
constexpr qint32 kNoRightsText = 835;
constexpr qint32 kNoAttributesText = 836;
// These follow text 382 in noProjectPrompt, in this order, each on its own line.
constexpr qint32 kNoProjectLines[] = {383, 384, 385};
constexpr qint32 kBrowseFilter = 145;
constexpr qint32 kDocumentLabel = 108;
constexpr qint32 kRequirementLabel = 109;

void tagged(QObject* control, int32_t id) { ui::Control::setTag(control, QString::number(id)); }

// Locking leaves the box enabled; the grey back colour is what shows that it cannot be edited.
void lockGrey(ui::TextBox* box) {
    box->setLocked(true);
    ui::Colors::setBackColor(box, kLightGrey);
}

void lockGrey(ui::ComboBox* box) {
    box->setLocked(true);
    ui::Colors::setBackColor(box, kLightGrey);
}

// Tops grow downwards, so a positive amount is subtracted.
void moveUp(QWidget* control, double by) { ui::Control::setTop(control, ui::Control::geometry(control).top - by); }

}  // namespace

AssociationForm::AssociationForm(dialogs::DialogUtilities& utilities)
    : Form(QStringLiteral("frmAssociateToVeltra")), m_utilities(utilities) {
    // The design size is the loaded size less 120 in width and 420 in height, that is 8490 by
    // 3990; onLoad sets the full 8610 by 4410.
    setDesignSize(kLoadedWidth - 120, kLoadedHeight - 420);
    setBorderStyle(BorderStyle::FixedDialog);
    setKeyPreview(true);
    ui::Form::setCaption(QStringLiteral("Veltra Association"));
    tagged(this, kCaptionText);

    m_name = add<ui::Label>(QStringLiteral("lblName"), {240, 240, 1455, 255});
    m_assocName = add<ui::TextBox>(QStringLiteral("txtAssocName"), {1800, 240, 6615, 285});
    lockGrey(m_assocName);

    m_project = add<ui::Frame>(QStringLiteral("fraProject"), {120, 600, 8295, 1575});
    auto* label1 = add<ui::Label>(QStringLiteral("Label1"), {120, 140, 4095, 225}, m_project);
    label1->setCaption(QStringLiteral("&Project File:"));
    tagged(label1, 105);
    m_fullPath = add<ui::TextBox>(QStringLiteral("txtFullPath"), {120, 360, 6495, 285}, m_project);
    m_fullPath->setMaxLength(kMaxPathLength);
    m_browse = add<ui::CommandButton>(QStringLiteral("cmdBrowse"), {6720, 320, 1335, 375}, m_project);
    m_browse->setCaption(QStringLiteral("&Browse..."));
    tagged(m_browse, 165);
    m_label2 = add<ui::Label>(QStringLiteral("Label2"), {120, 840, 3615, 255}, m_project);
    m_label2->setCaption(QStringLiteral("Default &Document Type:"));
    tagged(m_label2, 110);
    m_docType = add<ui::ComboBox>(QStringLiteral("cboDocType"), {120, 1080, 3615, 315}, m_project);
    m_label3 = add<ui::Label>(QStringLiteral("Label3"), {3960, 840, 3735, 255}, m_project);
    m_label3->setCaption(QStringLiteral("Default &Requirement Type:"));
    tagged(m_label3, 120);
    m_reqType = add<ui::ComboBox>(QStringLiteral("cboReqType"), {3960, 1080, 4215, 315}, m_project);

    m_useCase = add<ui::Frame>(QStringLiteral("fraUseCase"), {120, 1920, 8295, 975});
    m_useCase->setBorder(false);
    // This frame covers 1920 to 2895 and the path-map frame 2280 to 3255, so they cannot be shown
    // together. DisableControls hides the other one before showing this.
    m_useCase->hide();
    auto* label4 = add<ui::Label>(QStringLiteral("Label4"), {120, 240, 1575, 255}, m_useCase);
    label4->setCaption(QStringLiteral("Document:"));
    tagged(label4, 111);
    m_document = add<ui::TextBox>(QStringLiteral("txtDocument"), {120, 480, 3615, 285}, m_useCase);
    m_document->setLocked(true);
    ui::Colors::setBackColor(m_document, ui::Colors::ButtonFace);
    auto* label5 = add<ui::Label>(QStringLiteral("Label5"), {3960, 240, 1575, 255}, m_useCase);
    label5->setCaption(QStringLiteral("Requirement:"));
    tagged(label5, 112);
    m_requirement = add<ui::TextBox>(QStringLiteral("txtRequirement"), {3960, 480, 4215, 285}, m_useCase);
    m_requirement->setLocked(true);
    ui::Colors::setBackColor(m_requirement, ui::Colors::ButtonFace);

    m_calderMap = add<ui::Frame>(QStringLiteral("fraCalderMap"), {120, 2280, 8295, 975});
    m_calderMap->setCaption(QStringLiteral("Select one of the modeller's path maps for the project"));
    tagged(m_calderMap, 130);
    m_envVar = add<ui::ComboBox>(QStringLiteral("cboCalderEnvVar"), {120, 360, 2775, 315}, m_calderMap);
    // Sorting means that an entry's position need not follow the order of adding, so entries are
    // chosen by text.
    m_envVar->setSorted(true);
    m_envVarPath = add<ui::TextBox>(QStringLiteral("txtCalderEnvVarPath"), {3120, 360, 5055, 315}, m_calderMap);
    lockGrey(m_envVarPath);

    m_ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {2640, 3480, 975, 375});
    m_ok->setCaption(QStringLiteral("OK"));
    tagged(m_ok, 150);
    m_cancel = add<ui::CommandButton>(QStringLiteral("cmdCancel"), {3840, 3480, 975, 375});
    m_cancel->setCaption(QStringLiteral("Cancel"));
    tagged(m_cancel, 160);
    m_help = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {5040, 3480, 975, 375});
    m_help->setCaption(QStringLiteral("&Help"));
    tagged(m_help, 170);
    setDefaultButton(m_ok);
    setCancelButton(m_cancel);
    setHelpButton(m_help);

    connect(m_ok, &ui::CommandButton::clicked, this, [this] { cmdOk_Click(); });
    connect(m_cancel, &ui::CommandButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(m_help, &ui::CommandButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(m_browse, &ui::CommandButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(m_envVar, &ui::ComboBox::click, this, [this] { cboCalderEnvVar_Click(); });
    // The signal does not say who changed the text, so setFullPath takes the flag back when its
    // caller asks for that.
    connect(m_fullPath, &ui::TextBox::changed, this, [this] { m_bFieldChanged = true; });
    m_cancel->setMouseTracking(true);  // passing over it, no button held
    // The pointer reaches Cancel before a click there takes the focus from the path, so the flag
    // is already up when the check on leaving the path runs. It stays up until the path gets the
    // focus again.
    connect(ui::ControlEvents::of(m_cancel), &ui::ControlEvents::mouseMove, this, [this] { m_bOverCancel = true; });
    connect(ui::ControlEvents::of(m_fullPath), &ui::ControlEvents::gotFocus, this, [this] {
        m_bOverCancel = false;
        if (!m_fullPath->text().isEmpty()) {
            // The whole path is selected on entry, so that typing replaces it.
            m_fullPath->setSelStart(0);
            m_fullPath->setSelLength(int(m_fullPath->text().size()));
        }
    });
    connect(ui::ControlEvents::of(m_fullPath), &ui::ControlEvents::lostFocus, this, [this] { txtFullPath_LostFocus(); });
}

// The order counts: the texts and the form font come first, then the fixed point size over that
// font, then the size of the form. The flags are cleared after all this, and loaded() runs last,
// so the derived form starts from a finished form.
void AssociationForm::onLoad() {
    m_utilities.localizeForm(*this);
    m_utilities.setFormFont(*this);
    for (QObject* control : controls()) {
        // controls() yields plain objects too; those that are not widgets have no font and are
        // passed over.
        if (auto* widget = qobject_cast<QWidget*>(control)) {
            QFont font = widget->font();
            font.setPointSizeF(kFontSize);
            widget->setFont(font);
        }
    }
    setWidthTwips(kLoadedWidth);
    setHeightTwips(kLoadedHeight);
    m_bFieldChanged = false;
    m_bControlsDisabled = false;
    loaded();
}

// Loads the form first, so that onLoad cannot run later over values already filled in. Only
// contents and the OK state are reset here; locks, hidden controls and positions stay as they are.
int AssociationForm::initializeAllControls() {
    load();
    m_bOKState = false;
    m_assocName->setText(QString());
    m_docType->clear();
    m_reqType->clear();
    m_envVar->clear();
    m_envVarPath->setText(QString());
    // With False the emptying does not count as a change of the path.
    setFullPath(QString(), false);
    m_name->setCaption(QString());
    return 0;
}

QString AssociationForm::getAssocName() const { return m_assocName->text(); }
int AssociationForm::setAssocName(const QString& name) {
    m_assocName->setText(name);
    return 0;
}
int AssociationForm::clearDocumentTypeItem() {
    m_docType->clear();
    return 0;
}
int AssociationForm::clearRequirementTypeItem() {
    m_reqType->clear();
    return 0;
}
int AssociationForm::clearCalderEnvVarItem() {
    m_envVar->clear();
    return 0;
}
int AssociationForm::setDocumentTypeItem(const QString& docType) {
    m_docType->addItem(docType);
    return 0;
}
int AssociationForm::setRequirementTypeItem(const QString& reqType) {
    m_reqType->addItem(reqType);
    return 0;
}
int AssociationForm::setCalderEnvVarItem(const QString& path) {
    m_envVar->addItem(path);
    return 0;
}

namespace {
// The match is exact, letter case included, and the first of equal entries wins. An empty or
// unknown text leaves the present choice alone rather than clearing it.
void selectText(ui::ComboBox& box, const QString& text) {
    if (text.isEmpty())
        return;
    for (int i = 0; i < box.listCount(); ++i) {
        if (box.list(i) == text) {
            box.setListIndex(i);
            return;
        }
    }
}
}  // namespace

int AssociationForm::setDocumentTypeText(const QString& docType) {
    selectText(*m_docType, docType);
    return 0;
}
int AssociationForm::setRequirementTypeText(const QString& reqType) {
    selectText(*m_reqType, reqType);
    return 0;
}
int AssociationForm::setCalderEnvVarText(const QString& path) {
    selectText(*m_envVar, path);
    return 0;
}
// A position outside the list is ignored. The choice goes by the entry's text, so with the entries
// A, B, A position 2 selects the first A, at 0.
int AssociationForm::setDocumentTypeToItemPosition(int position) {
    if (position >= 0 && position < m_docType->listCount())
        setDocumentTypeText(m_docType->list(position));
    return 0;
}
int AssociationForm::setRequirementTypeToItemPosition(int position) {
    if (position >= 0 && position < m_reqType->listCount())
        setRequirementTypeText(m_reqType->list(position));
    return 0;
}
QString AssociationForm::getDocumentTypeText() const { return m_docType->text(); }
QString AssociationForm::getRequirementTypeText() const { return m_reqType->text(); }
QString AssociationForm::getCalderEnvVarText() const { return m_envVar->text(); }
int AssociationForm::setCalderEnvVarPath(const QString& path) {
    m_envVarPath->setText(path);
    return 0;
}
QString AssociationForm::getCalderEnvVarPath() const { return m_envVarPath->text(); }
QString AssociationForm::getFullPath() const { return m_fullPath->text(); }

// The text is set before the flag is cleared, because the change handler raises the flag; the
// other order would leave it raised. With True the flag is not touched here.
int AssociationForm::setFullPath(const QString& path, bool fieldChanged) {
    m_fullPath->setText(path);
    if (!fieldChanged)
        m_bFieldChanged = false;
    return 0;
}

int AssociationForm::setDocumentName(const QString& name) {
    m_document->setText(name);
    m_document->setSelStart(0);  // the text's beginning in view
    return 0;
}
int AssociationForm::setRequirementName(const QString& name) {
    m_requirement->setText(name);
    m_requirement->setSelStart(0);  // the text's beginning in view
    return 0;
}
int AssociationForm::setCaption(const QString& text) {
    m_name->setCaption(text);
    return 0;
}

// Works from the window caption, compared with the resource texts, so the caption has to come from
// those same texts, as showKind sets it. A caption changed to anything else gives 0.
int16_t AssociationForm::kind() const {
    const QString shown = caption();
    if (shown == text(kModelCaption))
        return 1;
    if (shown == text(kPackageCaption))
        return 2;
    if (shown == text(kCaptionText))
        return 3;
    return 0;
}

// Takes 480 off the height and off each top: 4410 becomes 3930, the project frame goes from 600 to
// 120 and the buttons from 3480 to 3000. The shift is relative, so a second call would move
// everything up again.
void AssociationForm::hideNameRow() {
    m_assocName->hide();
    m_name->hide();
    setHeightTwips(heightTwips() - kNameRowHeight);
    for (QWidget* control : std::initializer_list<QWidget*>{m_project, m_calderMap, m_ok, m_cancel, m_help})
        moveUp(control, kNameRowHeight);
}

// Package wins when both flags are set. For an element the window caption is left as it is and
// only the name label is set. As a model or package hides the name row, this is to be called once
// per form.
void AssociationForm::showKind(bool isModel, bool isPackage) {
    if (isPackage) {
        ui::Form::setCaption(text(kPackageCaption));
        setCaption(text(kPackageNameLabel));
    } else if (isModel) {
        ui::Form::setCaption(text(kModelCaption));
        setCaption(text(kModelNameLabel));
    }
    if (isModel || isPackage)
        hideNameRow();
    else
        setCaption(text(kElementNameLabel));
}

QString AssociationForm::noProjectPrompt(const QString& path) const {
    QString prompt = text(kNoProjectText, {path});
    for (const qint32 line : kNoProjectLines)
        prompt += QStringLiteral("\r\n") + text(line);
    return prompt;
}

// The variable's name and the folder in the value box are handed over together, so the box has to
// hold that variable's folder by now, as the variable's click handler leaves it.
void AssociationForm::applyChosenVariable() {
    if (getCalderEnvVarText() != text(kNoneText))
        setFullPath(substitution(getFullPath(), getCalderEnvVarText(), getCalderEnvVarPath()), true);
}

// mayAdd is asked only when the attributes are missing, and add runs only after it agrees. With
// the attributes present both branches are skipped and the form is accepted at once.
void AssociationForm::acceptWhenLinkable(bool attributesExist, const std::function<bool()>& mayAdd,
                                         const std::function<void()>& add) {
    if (!attributesExist && mayAdd())
        add();
    else if (!attributesExist) {
        helpers::ShowMessage(text(kNoAttributesText, {m_fullPath->text()}) + QStringLiteral("\r\n") + text(kNoRightsText),
                             helpers::kExclamation, text(kOpenTitle));
        m_fullPath->setFocus();
        // Leaves before the OK state is set, so the form stays open and the user can choose
        // another project.
        return;
    }
    // Set before hiding, so that whoever waited for the form finds the answer in getOKState().
    m_bOKState = true;
    hide();
}

// Turns the form into the read-only view: the path maps, Browse and Cancel go, and the document
// and requirement frame appears. OK and Help move to 3000, just below that frame's end at 1920 +
// 975 = 2895, and the form shrinks to 3900. Nothing in this class restores the earlier layout.
int AssociationForm::DisableControls() {
    m_project->setBorder(false);
    ui::Colors::setForeColor(m_assocName, ui::Colors::WindowText);
    lockGrey(m_fullPath);
    m_browse->hide();
    lockGrey(m_docType);
    lockGrey(m_reqType);
    m_calderMap->hide();
    m_label2->setCaption(text(kDocumentLabel));
    m_label3->setCaption(text(kRequirementLabel));
    ui::Control::setLeft(m_ok, 3120);
    ui::Control::setTop(m_ok, 3000);
    m_cancel->hide();
    m_useCase->show();
    ui::Control::setLeft(m_help, 4440);
    ui::Control::setTop(m_help, 3000);
    setHeightTwips(kDisplayHeight);
    m_bControlsDisabled = true;
    return 0;
}

// Fixes the path and the variable for a package, but leaves the two type lists open unless
// disableAll is set. Only then does the form count as disabled.
int AssociationForm::DisableForPackage(bool disableAll) {
    lockGrey(m_fullPath);
    m_browse->hide();
    if (disableAll) {
        lockGrey(m_docType);
        lockGrey(m_reqType);
        m_bControlsDisabled = true;
    } else {
        // The lists are unlocked explicitly, since an earlier call may have locked them.
        for (ui::ComboBox* box : {m_docType, m_reqType}) {
            box->setEnabled(true);
            box->setLocked(false);
        }
    }
    lockGrey(m_envVar);
    m_envVarPath->setLocked(true);
    m_cancel->show();
    m_useCase->hide();
    return 0;
}

// The translation is optional: when the service cannot be created or the call fails, the path
// comes back unchanged.
QString AssociationForm::translatedToUnc(const QString& path) const {
    try {
        const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
        return files.call("TranslatePathToUNC", path).toString();
    } catch (const com::Error&) {
        return path;
    }
}

QString AssociationForm::chooseProjectFile() {
    ui::FileOpenRequest request;
    request.filterIndex = kBrowseFilterIndex;
    request.filter = text(kBrowseFilter) + QStringLiteral("|*.vls");
    request.flags = kBrowseFlags;
    request.title = text(kBrowseTitle);
    request.ownerHwnd = hwnd();
    try {
        // The service reports a cancelled choice by throwing, which becomes an empty path here, so
        // callers test for "" and need no handler.
        return services().fileOpen().choose(request, true);
    } catch (const ui::ControlError&) {
        return {};  // cancelled
    }
}

QString AssociationForm::text(qint32 id, const QStringList& values) const {
    return addinText(m_utilities.texts(), id, values);
}

// A variable puts the path in that variable's form, and the none entry turns it back into a plain
// path. Both start from the folder still in the value box, so the box is updated only after the
// old path has been expanded.
void AssociationForm::cboCalderEnvVar_Click() {
    const QString variable = m_envVar->text();
    if (variable != text(kNoneText)) {
        if (!hasDriver())
            return;
        QString path = getFullPath();
        // Suppose the path is "$OLD\sub\a.vls" and the box holds "C:\Proj". It becomes
        // "C:\Proj\sub\a.vls" here, before the new variable's folder replaces "C:\Proj" in the
        // box.
        if (path.startsWith(u'$'))
            path = pathThroughValue(path);
        const QString folder = variableFolder(variable);
        setCalderEnvVarPath(folder);
        // False, because rewriting the same path in another form is not a change by the user.
        setFullPath(substitution(path, variable, folder), false);
        return;
    }
    // An empty box means no variable was in use. Without this test a plain "C:\a\b.vls" would lose
    // its first part and become "\a\b.vls".
    if (!m_envVarPath->text().isEmpty())
        m_fullPath->setText(pathThroughValue(m_fullPath->text()));
    m_envVarPath->setText(QString());
}

// Everything before the first backslash is replaced, whether it is a variable or not, so callers
// make sure that it is one. With "D:\W" in the box, "$P\x\y.vls" gives "D:\W\x\y.vls"; a path
// without a backslash gives "D:\W\".
QString AssociationForm::pathThroughValue(const QString& path) const {
    const qsizetype separator = path.indexOf(u'\\');
    return m_envVarPath->text() + u'\\' + (separator < 0 ? QString() : path.mid(separator + 1));
}

}  // namespace modelling
