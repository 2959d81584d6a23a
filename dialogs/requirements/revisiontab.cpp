/*
 * Builds the Revision tab's controls, fills them from the requirement and opens its revision
 * history. The constructor lays the controls out, populate shows the last saved revision, and
 * onShown turns the boxes over to the next revision once the requirement counts as modified. The
 * lock on the two text boxes is shared state: onShown uses it to see whether the switch was made,
 * and the window's OK reads it to tell typed values from displayed ones.
 */
#include "requirements/revisiontab.h"

#include "requirements/component.h"
#include "requirements/frmrevisionhistory.h"
#include "requirements/frmvozovaperty.h"
#include "utilities/objectmodel.h"
#include "requirements/vozovaperty.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/pane.h"
#include "ui/tabcontrol.h"
#include "ui/textbox.h"
#include "vlguiservices/idialog.h"

namespace vlrequirementgui {

namespace {

constexpr int32_t kNextRevision = 16029;

}  // namespace

// The window is the QObject parent, so it deletes this tab and the reference to it stays valid.
// design has to run before connect, which needs cmdHistory to exist.
RevisionTab::RevisionTab(FrmVozOvaperty& window, ui::Pane& pane) : QObject(&window), m_window(window) {
    design(pane);
    connect(cmdHistory, &ui::CommandButton::clicked, this, &RevisionTab::openHistory);
}

void RevisionTab::design(ui::Pane& pane) {
    fraLastSaved = m_window.add<ui::Frame>(QStringLiteral("fraLastSaved"), {240, 120, 6165, 2775}, &pane);
    fraLastSaved->setCaption(QStringLiteral("Last Saved"));
    ui::Control::setTag(fraLastSaved, QStringLiteral("16008"));
    auto label = [&](const char* name, double top, const char* caption, const char* tag, double height = 255) {
        auto* l = m_window.add<ui::Label>(QString::fromLatin1(name), {240, top, 1455, height}, fraLastSaved);
        l->setCaption(QString::fromUtf8(caption));
        ui::Control::setTag(l, QString::fromLatin1(tag));
        return l;
    };
    // A value in a frame of its own, as the revision, date, time and author are shown.
    auto value = [&](const char* frameName, const char* labelName, double top, double width, ui::Frame*& frame) {
        frame = m_window.add<ui::Frame>(QString::fromLatin1(frameName), {1800, top, width, 330}, fraLastSaved);
        // The label keeps 90 twips free on each side: in a frame 2055 wide it is 1875 wide, and 45
        // + 240 leaves 45 of the 330 below.
        return m_window.add<ui::Label>(QString::fromLatin1(labelName), {90, 45, width - 180, 240}, frame);
    };
    lblRevisionLabel = label("lblRevisionLabel", 345, "Revision:", "16009");
    lblRevisionValue = value("FraRevision", "lblRevisionValue", 300, 2055, FraRevision);
    cmdHistory = m_window.add<ui::CommandButton>(QStringLiteral("cmdHistory"), {4560, 285, 1365, 375}, fraLastSaved);
    cmdHistory->setCaption(QStringLiteral("Hi&story..."));
    ui::Control::setTag(cmdHistory, QStringLiteral("16015"));
    lblLabelLabel = label("lblLabelLabel", 750, "&Label:", "16010");
    txtRevisionLabel = m_window.add<ui::TextBox>(QStringLiteral("txtRevisionLabel"), {1800, 705, 4125, 315}, fraLastSaved);
    txtRevisionLabel->setReadOnlyLook(true);
    lblDateLabel = label("lblDateLabel", 1125, "Date:", "16011");
    lblDateValue = value("FraDate", "lblDateValue", 1080, 2055, FraDate);
    lblTimeLabel = label("lblTimeLabel", 1500, "Time:", "16012");
    lblTimeValue = value("fraTime", "lblTimeValue", 1455, 2055, fraTime);
    lblAUthorLabel = label("lblAUthorLabel", 1875, "Author:", "16013");
    lblAuthorValue = value("fraAuthor", "lblAuthorValue", 1830, 4125, fraAuthor);
    lblChangeDescLabel = label("lblChangeDescLabel", 2250, "Change Description:", "16014", 435);
    txtChangeDescription = m_window.add<ui::TextBox>(QStringLiteral("txtChangeDescription"), {1800, 2205, 4125, 495},
                                                     fraLastSaved, true, ui::TextBox::ScrollBars::Vertical);
    txtChangeDescription->setReadOnlyLook(true);
}

void RevisionTab::populate() {
    const dialogs::LateBound requirement = m_window.owner().requirement();
    requirement.call("Refresh", dialogs::refresh::kRevisions);
    lblRevisionValue->setCaption(requirement.get("VersionNumber").toString());
    txtRevisionLabel->setText(requirement.get("VersionLabel").toString());
    // Read once, so that the date and the time shown come from the same value.
    const com::Variant savedAt = requirement.get("VersionDateTime");
    lblDateValue->setCaption(formatDate(savedAt));
    lblTimeValue->setCaption(formatTime(savedAt));
    // A requirement not saved yet has no author.
    const dialogs::LateBound author = requirement.object("VersionUser");
    lblAuthorValue->setCaption(author ? author.get("Name").toString() : QString());
    txtChangeDescription->setText(requirement.get("VersionReason").toString());
    requirement.call("Refresh", dialogs::refresh::kEverything);
}

void RevisionTab::onShown() {
    const dialogs::LateBound requirement = m_window.owner().requirement();
    if (!requirement.get("IsModified").toBool()) {
        txtRevisionLabel->setReadOnlyLook(true);
        txtChangeDescription->setReadOnlyLook(true);
        return;
    }
    // An unlocked label box means the switch was made on an earlier visit; going on would erase
    // what the user has typed since.
    if (!txtRevisionLabel->isLocked())
        return;
    txtRevisionLabel->setReadOnlyLook(false);
    txtChangeDescription->setReadOnlyLook(false);
    fraLastSaved->setCaption(resourceText(kNextRevision));
    lblRevisionValue->setCaption(requirement.get("NextVersionNumber").toString());
    // Emptied because the old label belongs to the saved revision; OK writes a box only when it is
    // unlocked and not empty.
    txtRevisionLabel->setText(QString());
    txtChangeDescription->setText(QString());
}

void RevisionTab::openHistory() {
    VozOvaperty& owner = m_window.owner();
    // A requirement still being created has no saved revision to list.
    if (owner.displayType() == vlguiservices::display::kNewObject)
        return;
    m_window.m.skipActivate = true;
    setBusy(true);
    try {
        // Local to the try block, so the history window is gone before the busy state ends, after
        // an exception too.
        FrmRevisionHistory history;
        history.load();
        // Each top is relative to its container, so the offsets are added down to the button; the
        // frame's 120 and the button's 285 give 405 twips of the sum.
        history.setTopTwips(m_window.topTwips() + ui::Control::top(m_window.vsTab1) +
                            ui::Control::top(m_window.vsElasticRevision) + ui::Control::top(fraLastSaved) +
                            ui::Control::top(cmdHistory));
        history.setLeftTwips(m_window.leftTwips() + ui::Control::left(m_window.vsTab1));
        const dialogs::LateBound requirement = owner.requirement();
        history.populateRevisions(requirement.object("Revisions"), requirement);
        history.showModal();
    } catch (...) {
        // Qt does not support exceptions passing through a signal into its sender, so the failure
        // is reported here.
        setBusy(false);
        m_window.reportError(QStringLiteral("frmVozOvaperty - cmdHistory_Click"));
        return;
    }
    setBusy(false);
}

}  // namespace vlrequirementgui
