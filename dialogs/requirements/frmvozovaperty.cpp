/*
 * Assembles the requirement properties window and passes its work on to the parts that own each
 * tab, the attribute editing and the saving. The constructor builds the panes, then the parts on
 * them, then the connections. populateVozOvaperties fills four of the tabs, while the attribute
 * rows are built whenever the window is activated. The skipActivate flag in the shared members
 * holds back one such rebuild after a message box. Requirement data comes through the owner, so
 * the activation and tab switch handlers return early while there is none.
 */
#include "requirements/frmvozovaperty.h"

#include "requirements/attributeeditor.h"
#include "requirements/attributepanel.h"
#include "requirements/requirementlog.h"
#include "requirements/component.h"
#include "requirements/generaltab.h"
#include "requirements/hierarchytab.h"
#include "requirements/revisiontab.h"
#include "requirements/savesequence.h"
#include "requirements/traceabilitytab.h"
#include "requirements/vozovaperty.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/pane.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"
#include "utilities/currenterror.h"
#include "vlguiservices/idialog.h"

namespace vlrequirementgui {

namespace {

// Serves both as the tag of the tab control and as the number of the resource text that onLoad
// splits into captions.
constexpr int32_t kTabCaptions = 16001;
// The caption of the Revision tab as the tab switch recognises it.
constexpr char16_t kRevisionTabCaption[] = u"Re&vision";
// Objects the window's project drops before types and documents are read.
constexpr int32_t kDropTypesAndDocuments = 12;

// Indexed by the tab shown, so the order has to follow TabIndex: entry 1 is the Revision tab's
// topic.
const char* const kHelpTopics[] = {
    "com.kordan.veltra.help/reference/r_requirement_general_tab_dialog_box.html",
    "com.kordan.veltra.help/reference/r_requirement_revision_tab_dialog_box.html",
    "com.kordan.veltra.help/reference/r_requirement_attributes_tab_dialog_box.html",
    "com.kordan.veltra.help/reference/r_requirement_traceability_tab_dialog_box.html",
    "com.kordan.veltra.help/reference/r_hierarchy_tab_dialog_box.html",
    "com.kordan.veltra.help/reference/r_requirement_discussions_tab_dialog_box.html",
};

}  // namespace

FrmVozOvaperty::FrmVozOvaperty() : ui::Form(QStringLiteral("frmVozOvaperty")) {
    design();
}

// Defined here because the header only declares the part classes, and unique_ptr needs their full
// definitions to delete them.
FrmVozOvaperty::~FrmVozOvaperty() = default;

void FrmVozOvaperty::design() {
    // Taller than the 4065 twips of the design: the tab bar takes more room here.
    setDesignSize(7035, 4245);
    setBorderStyle(BorderStyle::FixedDialog);
    setKeyPreview(true);
    setCaption(QStringLiteral("Form1"));

    vsTab1 = add<ui::TabControl>(QStringLiteral("vsTab1"), {120, 120, 6795, 3555});
    ui::Control::setTag(vsTab1, QString::number(kTabCaptions));
    vsElasticText = vsTab1->addPane(QStringLiteral("vsElasticText"));
    vsElasticRevision = vsTab1->addPane(QStringLiteral("vsElasticRevision"));
    vsElasticAttribs = vsTab1->addPane(QStringLiteral("vsElasticAttribs"));
    vsElasticTrace = vsTab1->addPane(QStringLiteral("vsElasticTrace"));
    vsElasticHierarchy = vsTab1->addPane(QStringLiteral("vsElasticHierarchy"));
    // The captions are in the order the panes were added. That order also has to match TabIndex
    // and the help topics.
    vsTab1->setCaption(QStringLiteral("General|Re&vision|Attributes|Traceability|Hierarchy"));

    auto button = [&](const char* name, double left, const char* caption, const char* tag) {
        auto* b = add<ui::CommandButton>(QString::fromLatin1(name), {left, 3780, 1095, 375});
        b->setCaption(QString::fromLatin1(caption));
        ui::Control::setTag(b, QString::fromLatin1(tag));
        return b;
    };
    // Each part receives the pane it works on, so the panes must exist before this point.
    m_general = std::make_unique<GeneralTab>(*this, *vsElasticText);
    m_revision = std::make_unique<RevisionTab>(*this, *vsElasticRevision);
    m_attributes = std::make_unique<AttributePanel>(*this, *vsElasticAttribs);
    m_traceability = std::make_unique<TraceabilityTab>(*this, *vsElasticTrace);
    m_hierarchy = std::make_unique<HierarchyTab>(*this, *vsElasticHierarchy);
    cmdOK = button("cmdOK", 3360, "OK", "16005");
    cmdCancel = button("cmdCancel", 4560, "Cancel", "16006");
    cmdHelp = button("cmdHelp", 5760, "&Help", "16007");
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpButton(cmdHelp);
    m_editor = std::make_unique<AttributeEditor>(*this);
    m_saving = std::make_unique<SaveSequence>(*this);

    connect(vsTab1, &ui::TabControl::switched, this, &FrmVozOvaperty::onTabSwitch);
    connect(cmdHelp, &ui::CommandButton::clicked, this, &FrmVozOvaperty::onHelp);
    for (ui::CommandButton* b : {cmdOK, cmdCancel, cmdHelp}) {
        // The pointer moving over a button counts, not only a drag.
        b->setMouseTracking(true);
        // Moving the focus to one of these buttons closes any floating attribute list that is
        // still open.
        connect(ui::ControlEvents::of(b), &ui::ControlEvents::gotFocus, this, &FrmVozOvaperty::hideAttrLists);
        // True for Cancel and Help, false for OK. Passing over Cancel sets overButton, and passing
        // over OK afterwards clears it again, so the last button touched by the pointer decides.
        const bool leavesBoxesUnchecked = b != cmdOK;
        connect(ui::ControlEvents::of(b), &ui::ControlEvents::mouseMove, this,
                [this, leavesBoxesUnchecked](int, int, double, double) { m.overButton = leavesBoxesUnchecked; });
    }
    // A press on the window's own surface closes the floating lists too.
    connect(ui::ControlEvents::of(this), &ui::ControlEvents::mouseDown, this, &FrmVozOvaperty::hideAttrLists);
    // Enter in the change description starts a new line instead of pressing OK.
    ui::TextBox* description = m_revision->txtChangeDescription;
    // The default mark is taken from OK only while the description has the focus; the handler for
    // losing the focus gives it back.
    connect(ui::ControlEvents::of(description), &ui::ControlEvents::gotFocus, this,
            [this] { cmdOK->setDefaultButton(false); });
    connect(ui::ControlEvents::of(description), &ui::ControlEvents::lostFocus, this,
            [this] { cmdOK->setDefaultButton(true); });
}

// Throws an object-not-set error instead of following a null link. Code that may run without an
// owner tests m_owner or hasOwner() first.
VozOvaperty& FrmVozOvaperty::owner() const {
    if (!m_owner)
        throw com::Error(com::kErrObjectNotSet);
    return *m_owner;
}

QStringList FrmVozOvaperty::splitTabCaptions(const QString& text) {
    QStringList captions = text.split(u'|');
    // At most one empty piece is dropped: "A|B||" splits into A, B and two empty pieces, and one
    // of the empty ones stays. An empty text gives an empty list.
    if (!captions.isEmpty() && captions.back().isEmpty())
        captions.removeLast();
    return captions;
}

void FrmVozOvaperty::onLoad() {
    clearIcon();
    component().localizeForm(*this);
    // Emptied before the read, so a failure there leaves no captions from an earlier load.
    m_tabCaptions.clear();
    passingOver(QStringLiteral("frmVozOvaperty - Form_Load"), [&] { m_tabCaptions = splitTabCaptions(resourceText(kTabCaptions)); });
    component().setFormFont(*this);
    dialogs::DialogUtilities::setFormPlacement(*this);
}

void FrmVozOvaperty::onActivate() {
    component().setTopMost(hwnd());
    // Works once: the activation that follows a message box uses the flag up, and the next one
    // rebuilds the rows again.
    if (m.skipActivate) {
        m.skipActivate = false;
        return;
    }
    if (!m_owner)
        return;
    // A value typed in a box that still has the focus is written before the
    // rows are built again, not lost with them.
    if (!m_editor->commitFocusedValue())
        return;
    // The rebuild runs on every activation that gets this far, with the busy state covering just
    // the rebuild.
    setBusy(true);
    m_attributes->displayAttributes();
    setBusy(false);
}

bool FrmVozOvaperty::onQueryUnload(UnloadMode mode) {
    // The save sequence decides whether the window may close.
    return m_saving->queryUnload(mode);
}

void FrmVozOvaperty::onUnload() {
    // Only the new requirement is released here; the link to the owner stays as it is.
    m_newRequirement = dialogs::LateBound();
}

// The Attributes tab is not filled here, since onActivate builds its rows. The steps share one try
// block, so the first failure skips the remaining ones.
void FrmVozOvaperty::populateVozOvaperties() {
    try {
        const dialogs::LateBound project = owner().project();
        // A named variable is needed because the call takes its argument by reference.
        com::Variant kinds(kDropTypesAndDocuments);
        // Comes before the tabs are filled, so that they read types and documents after the
        // project has dropped the objects it held.
        project.call("DropObjects", com::Variant::byRef(kinds));
        m_general->populate();
        m_revision->populate();
        m_traceability->populate();
        m_hierarchy->populate();
        m_general->populatePackage();
    } catch (...) {
        reportError(QStringLiteral("PopulateVozOvaperties"));
    }
}

void FrmVozOvaperty::setReqType(int32_t typeKey) {
    m_general->setReqType(typeKey);
}

int16_t FrmVozOvaperty::activeTab() const {
    return int16_t(vsTab1->currentTab());
}

int32_t FrmVozOvaperty::getHiddenAttrCount(const dialogs::LateBound& attrValues) const {
    return m_attributes->getHiddenAttrCount(attrValues);
}

void FrmVozOvaperty::applyTabReadOnly(int captionEntry, bool readOnly) {
    // The entry number is taken as a tab index, so the captions in the resource text must be in
    // TabIndex order. A number outside 0 to 4 matches no case and changes nothing.
    switch (TabIndex(captionEntry)) {
    case TabIndex::Attributes: m_attributes->applyReadOnly(readOnly); break;
    case TabIndex::General: m_general->applyReadOnly(readOnly); break;
    case TabIndex::Traceability: m_traceability->applyReadOnly(readOnly); break;
    case TabIndex::Hierarchy: m_hierarchy->applyReadOnly(readOnly); break;
    // The Revision tab has nothing that follows the flag.
    case TabIndex::Revision: break;
    }
}

void FrmVozOvaperty::hideAttrLists() {
    m_attributes->hideAttrLists();
}

int FrmVozOvaperty::messageBoxKeepingRows(const QString& prompt, int style, const QString& title) {
    // Set before the box opens, because this window can be activated again as soon as the box
    // closes, and the rows would then be rebuilt.
    m.skipActivate = true;
    return messageBox(prompt, style, title);
}

void FrmVozOvaperty::reportError(const QString& source) {
    // Reads the exception being handled before anything else runs, so this belongs inside a catch
    // block, as in the callers here.
    const com::Error error = dialogs::currentError();
    m.skipActivate = true;
    component().showError(source, error, hwnd());
}

void FrmVozOvaperty::onTabSwitch() {
    // For a new object a tab switch does nothing at all; the floating lists are not hidden either.
    if (!m_owner || m_owner->displayType() == vlguiservices::display::kNewObject)
        return;
    hideAttrLists();
    // The tab is recognised by its caption, including the "&" of the access key, and not by its
    // index. A caption that differs in any character means onShown is not called.
    if (vsTab1->tabCaption(vsTab1->currentTab()) != QStringView(kRevisionTabCaption))
        return;
    try {
        m_revision->onShown();
    } catch (...) {
        reportError(QStringLiteral("frmVozOvaperty - vsTab1_Switch"));
    }
}

void FrmVozOvaperty::onHelp() {
    hideAttrLists();
    const int index = vsTab1->currentTab();
    // An index outside the table, such as -1, still calls the help, with an empty topic.
    const QString topic = index >= 0 && index < int(std::size(kHelpTopics)) ? QString::fromLatin1(kHelpTopics[index])
                                                                             : QString();
    component().callHelp(hwnd(), *this, topic);
}

}  // namespace vlrequirementgui
