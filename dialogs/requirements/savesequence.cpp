/*
 * Ends the requirement properties window and decides what is kept. On OK the values pass from the
 * controls to the requirement object, from there to the repository through Save, and only then do
 * the package, the parent and the desktop application follow. The result is set just before the
 * window is hidden, so an OK that stops midway leaves it as it was and the window open. Exceptions
 * from writing and saving meet in one handler, which picks the message by error number. The
 * window's parentChanged flag carries a chosen parent from one attempt to the next.
 */
#include "requirements/savesequence.h"

#include "requirements/attributeeditor.h"
#include "requirements/requirementlog.h"
#include "requirements/attributepanel.h"
#include "requirements/component.h"
#include "requirements/frmvozovaperty.h"
#include "requirements/generaltab.h"
#include "requirements/hierarchytab.h"
#include "utilities/objectmodel.h"
#include "requirements/revisiontab.h"
#include "requirements/traceabilitytab.h"
#include "requirements/vozovaperty.h"

#include "com/error.h"
#include "com/runningobjects.h"
#include "ui/commandbutton.h"
#include "ui/msgboxstyle.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"
#include "utilities/currenterror.h"
#include "vlguiservices/idialog.h"

namespace vlrequirementgui {

namespace {

constexpr int32_t kTitle = 16615;
constexpr int32_t kNewRequirementNeedsNameOrText = 16637;
constexpr int32_t kChangedByAnotherUser = 16638;
constexpr int32_t kRequirementNeedsNameOrText = 16639;
constexpr int32_t kMustContainMissing = 16646;
constexpr int32_t kMustContainRule = 16647;
constexpr int32_t kMustContainTitle = 16648;

// Save refusals with messages of their own.
constexpr int32_t kSaveConflict = com::objectError(1146);
constexpr int32_t kNameRuleRefused = com::objectError(2221);
constexpr int32_t kTextRuleRefused = com::objectError(2229);

// Package element kinds: the requirement is given as an object, and it is a requirement.
constexpr int32_t kElementAsObject = 5;
constexpr int32_t kElementRequirement = 8;

}  // namespace

// Needs the window's two buttons to exist already. The window owns this object as its QObject
// parent.
SaveSequence::SaveSequence(FrmVozOvaperty& window) : QObject(&window), m_window(window) {
    connect(m_window.cmdOK, &ui::CommandButton::clicked, this, &SaveSequence::ok);
    connect(m_window.cmdCancel, &ui::CommandButton::clicked, this, &SaveSequence::cancel);
}

// The tab changes before the focus is set, since a box on a page that is not in front cannot take
// the keyboard focus at once.
void SaveSequence::refuseEmpty(int32_t messageId) {
    m_window.messageBoxKeepingRows(resourceText(messageId), ui::msgbox::Information, resourceText(kTitle));
    m_window.vsTab1->setCurrentTab(int(TabIndex::General));
    m_window.general().txtReqText->setFocus();
}

void SaveSequence::ok() {
    VozOvaperty& owner = m_window.owner();
    if (owner.isReadOnlyDisplay()) {
        // A read-only dialog writes nothing, whatever reached its controls.
        m_window.hideAttrLists();
        owner.setResult(vlguiservices::DialogResult::OKButton);
        m_window.hide();
        return;
    }
    // A typed attribute value is written before anything is saved.
    if (!m_window.editor().commitFocusedValue())
        return;
    m_window.hideAttrLists();
    // Spaces and line breaks alone count as nothing: a text of three spaces trims to an empty
    // string.
    const bool nothingTyped = m_window.general().txtReqName->text().trimmed().isEmpty() &&
                              m_window.general().txtReqText->text().trimmed().isEmpty();
    if (nothingTyped) {
        refuseEmpty(owner.displayType() == vlguiservices::display::kNewObject ? kNewRequirementNeedsNameOrText
                                                                              : kRequirementNeedsNameOrText);
        return;
    }
    try {
        writeGeneralValues();
        if (owner.autoSave()) {
            save();
            // Saved: the trace changes stay, whatever follows.
            m_window.traceability().keepChanges();
            // The requirement is saved by now, so stopping here keeps the save and leaves only the
            // parent open.
            if (!assignChosenParent()) {
                setBusy(false);
                return;
            }
            refreshDesktopApplication();
        }
    } catch (...) {
        handleFailure(dialogs::currentError());
        setBusy(false);
        return;
    }
    // Needed for the path with AutoSave off, which has not kept the trace changes yet.
    m_window.traceability().keepChanges();
    owner.setResult(vlguiservices::DialogResult::OKButton);
    m_window.hide();
    setBusy(false);
}

void SaveSequence::writeGeneralValues() {
    const dialogs::LateBound requirement = m_window.owner().requirement();
    const RevisionTab& revision = m_window.revision();
    const GeneralTab& general = m_window.general();
    // A locked box still shows the last saved revision, which must not be written as the next
    // one's description; an empty box leaves the requirement's own value alone.
    if (!revision.txtChangeDescription->text().isEmpty() && !revision.txtChangeDescription->isLocked())
        requirement.let("VersionReason", revision.txtChangeDescription->text());
    if (!revision.txtRevisionLabel->text().isEmpty() && !revision.txtRevisionLabel->isLocked())
        requirement.let("VersionLabel", revision.txtRevisionLabel->text());
    // Only what the user changed is written; a refused write stops OK.
    if (!general.txtReqName->isLocked() && general.txtReqName->text() != requirement.get("Name").toString())
        requirement.let("Name", general.txtReqName->text());
    if (!general.txtReqText->isLocked() && general.txtReqText->text() != requirement.get("Text").toString())
        requirement.let("Text", general.txtReqText->text());
    // Runs after the writes because it reads the requirement, not the boxes; a value whose box is
    // locked is checked as well.
    warnWhenMustContainIsMissing();
}

// Nothing is returned, so the warning cannot stop OK; it is shown with AutoSave off too.
void SaveSequence::warnWhenMustContainIsMissing() {
    const dialogs::LateBound requirement = m_window.owner().requirement();
    const dialogs::LateBound type = requirement.object("ReqType");
    const QString mustContain = type ? type.get("MustContain").toString() : QString();
    if (mustContain.isEmpty())
        return;
    // Either one is enough: with "shall" required, the name "It SHALL export" passes whatever the
    // text says.
    if (requirement.get("Name").toString().contains(mustContain, Qt::CaseInsensitive) ||
        requirement.get("Text").toString().contains(mustContain, Qt::CaseInsensitive))
        return;
    m_window.messageBoxKeepingRows(resourceText(kMustContainMissing, {mustContain}) + QStringLiteral("\r\n") +
                                       resourceText(kMustContainRule, {mustContain}),
                                   ui::msgbox::Exclamation, resourceText(kMustContainTitle));
}

void SaveSequence::save() {
    const dialogs::LateBound requirement = m_window.owner().requirement();
    requirement.call("Save");
    // Comes after Save, so a refused save adds nothing to the package.
    if (const dialogs::LateBound& package = m_window.m.package)
        package.call("AddElement", requirement.ptr(), kElementAsObject, kElementRequirement);
}

bool SaveSequence::assignChosenParent() {
    if (!m_window.m.parentChanged)
        return true;
    // "No parent" or the picker entry chosen after a parent: the parent stays.
    const std::optional<int32_t> parentKey = m_window.hierarchy().chosenParentKey();
    // On true the flag stays set as well, so the next OK tries the assignment again.
    if (parentKey && m_window.hierarchy().addChildrenRequirement(*parentKey))
        return false;  // the window stays open with the choice
    // Assigned (or refused and reported): a later OK of the same window assigns nothing again.
    m_window.m.parentChanged = false;
    return true;
}

void SaveSequence::refreshDesktopApplication() {
    // The save is done by now, so a failure to reach the desktop application is logged and does
    // not fail OK.
    passingOver(QStringLiteral("frmVozOvaperty - cmdOK_Click"), [&] {
        const dialogs::LateBound desktop(com::getActiveObject(u"veltra40.guiapp"));
        if (desktop)
            desktop.call("RefreshRequirement", m_window.owner().requirement().get("Key"));
    });
}

void SaveSequence::handleFailure(const com::Error& error) {
    switch (error.number()) {
    // The requirement is read again and the window filled from it, so a name or text typed before
    // is replaced and has to be entered again.
    case kSaveConflict: {
        setBusy(true);
        m_window.messageBoxKeepingRows(resourceText(kChangedByAnotherUser), ui::msgbox::Information,
                                       resourceText(kTitle));
        try {
            m_window.owner().requirement().call("Refresh", dialogs::refresh::kEverything);
        } catch (...) {
            // This already runs inside ok's handler, where no other catch would take a second
            // exception.
            m_window.reportError(QStringLiteral("frmVozOvaperty - cmdOK_Click"));
            return;
        }
        m_window.populateVozOvaperties();
        m_window.attributes().displayAttributes();
        break;
    }
    // The repository's description is the whole message here, shown without an error number.
    case kNameRuleRefused:
    case kTextRuleRefused:
        setBusy(true);
        m_window.messageBoxKeepingRows(error.description(), ui::msgbox::Information, resourceText(kTitle));
        break;
    default:
        m_window.m.skipActivate = true;
        component().showError(error.description(), error, m_window.hwnd());
        break;
    }
}

void SaveSequence::endAsCancelled() {
    VozOvaperty& owner = m_window.owner();
    m_window.traceability().undoChangedTraceability(owner.requirement());
    // A parent chosen in the picker is forgotten: a later OK must not assign it.
    if (m_window.m.parentChanged)
        m_window.hierarchy().displayChildren();
    owner.setResult(vlguiservices::DialogResult::CancelButton);
}

void SaveSequence::cancel() {
    m_window.hideAttrLists();
    endAsCancelled();
    m_window.hide();
}

bool SaveSequence::queryUnload(ui::Form::UnloadMode mode) {
    // Only the close box counts as Cancel; other ways of unloading leave result and traces alone.
    // Without an owner there is no dialog to give a result to.
    if (mode == ui::Form::UnloadMode::ControlMenu && m_window.hasOwner())
        endAsCancelled();
    return true;
}

}  // namespace vlrequirementgui
