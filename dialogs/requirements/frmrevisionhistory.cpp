/*
 * Builds a window that lists the revisions of a requirement and splits the version reason of the
 * chosen one into a change description and the requirement text. The constructor creates the
 * controls before it connects their signals. populateRevisions adds a list row and a version
 * number together for each revision it finds. A click or a released key stores the row, counted
 * from 1, in m_selectedRevision; showSelectedRevision turns it into a version number and looks
 * that revision up in the requirement kept by populateRevisions.
 */
#include "requirements/frmrevisionhistory.h"

#include "requirements/component.h"
#include "utilities/objectmodel.h"

#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/frame.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/textbox.h"
#include "utilities/currenterror.h"

#include <QHeaderView>

namespace vlrequirementgui {

namespace {

constexpr int32_t kTextNotRecorded = 16028;
// The requirement text of a revision follows this marker in its version reason.
constexpr QStringView kTextMarker = u"REQTEXT: ";
// Shared by the list and its first heading label, so the headings stay in line with the columns
// when it changes.
constexpr double kListLeft = 240;

struct Column {
    const char* text;
    double width;
};
// Each text is used twice: as the caption of a heading label and as the title of the list column
// below it. The 750 of the first entry is not applied, because both loops put kFirstColumnWidth in
// its place.
constexpr Column kColumns[] = {
    {"&Revision #", 750}, {"Version Label", 2000}, {"Date", 1250}, {"Time", 1050}, {"User", 1050}};
// The labels above the list head its columns; the first column is as wide as
// its label needs.
constexpr double kFirstColumnWidth = 1020;

}  // namespace

FrmRevisionHistory::FrmRevisionHistory() : ui::Form(QStringLiteral("frmRevisionHistory")) {
    design();
    // Entry 0 of m_revisionNumbers is unused, so a click on row 0 stores 1.
    connect(lRevisions, &ui::ListView::itemClick, this, [this](int row) { m_selectedRevision = row + 1; });
    connect(lRevisions, &ui::ListView::click, this, &FrmRevisionHistory::showSelectedRevision);
    connect(ui::ControlEvents::of(lRevisions), &ui::ControlEvents::keyUp, this, [this](int, int) {
        if (lRevisions->itemCount() == 0)
            return;
        m_selectedRevision = lRevisions->selectedItem() + 1;
        showSelectedRevision();
    });
    // Refuses every edit the list announces, whatever its edit mode, so the row texts keep
    // matching the revisions they were read from.
    connect(lRevisions, &ui::ListView::beforeLabelEdit, this, [](int, bool& cancel) { cancel = true; });
    connect(cmdClose, &ui::CommandButton::clicked, this, [this] {
        hide();
        unload();
    });
    connect(cmdHelp, &ui::CommandButton::clicked, this, &FrmRevisionHistory::onHelp);
}

void FrmRevisionHistory::design() {
    setDesignSize(7080, 5055);
    setBorderStyle(BorderStyle::FixedDialog);
    setKeyPreview(true);
    setCaption(QStringLiteral("Revision History"));
    ui::Control::setTag(this, QStringLiteral("16016"));

    frmRevisions = add<ui::Frame>(QStringLiteral("frmRevisions"), {120, 120, 6840, 4245});
    frmRevisions->setCaption(QStringLiteral("Revisions"));
    ui::Control::setTag(frmRevisions, QStringLiteral("16017"));
    // The labels head the list's columns.
    ui::Label** headers[] = {&lblRevisionNumber, &lblVersionLabel, &lblDate, &lblTime, &x};
    // The label, name, tag and kColumns entry of a heading share one index. A new column needs an
    // entry in each array and a higher loop bound.
    const char* names[] = {"lblRevisionNumber", "lblVersionLabel", "lblDate", "lblTime", "x"};
    const char* tags[] = {"16018", "16022", "16023", "16024", "16027"};
    double left = kListLeft;
    for (int i = 0; i < 5; ++i) {
        // The labels start at 300, 1320, 3320, 4570 and 5620: the running left edge plus 60. The
        // widths add up to 6370, which fits in the list's 6480.
        const double width = i == 0 ? kFirstColumnWidth : kColumns[i].width;
        *headers[i] = add<ui::Label>(QString::fromLatin1(names[i]), {left + 60, 300, width - 60, 255}, frmRevisions);
        (*headers[i])->setCaption(QString::fromUtf8(kColumns[i].text));
        ui::Control::setTag(*headers[i], QString::fromLatin1(tags[i]));
        left += width;
    }
    lRevisions = add<ui::ListView>(QStringLiteral("lRevisions"), {kListLeft, 585, 6480, 1575}, frmRevisions);
    lRevisions->header()->hide();
    lRevisions->setLabelEdit(ui::ListView::LabelEdit::Manual);
    lblRevisionNumber->setBuddyControl(lRevisions);

    lblChangeDescription = add<ui::Label>(QStringLiteral("lblChangeDescription"), {240, 2280, 3090, 255}, frmRevisions);
    lblChangeDescription->setCaption(QStringLiteral("Change &description:"));
    ui::Control::setTag(lblChangeDescription, QStringLiteral("16025"));
    txtChangeDescription = add<ui::TextBox>(QStringLiteral("txtChangeDescription"), {240, 2550, 3090, 1530}, frmRevisions,
                                            true, ui::TextBox::ScrollBars::Vertical);
    txtChangeDescription->setReadOnlyLook(true);
    lblReqText = add<ui::Label>(QStringLiteral("lblReqText"), {3510, 2280, 3090, 255}, frmRevisions);
    lblReqText->setCaption(QStringLiteral("Requirement &text:"));
    ui::Control::setTag(lblReqText, QStringLiteral("16026"));
    txtReqText = add<ui::TextBox>(QStringLiteral("txtReqText"), {3510, 2550, 3090, 1530}, frmRevisions, true,
                                  ui::TextBox::ScrollBars::Vertical);
    txtReqText->setReadOnlyLook(true);

    cmdClose = add<ui::CommandButton>(QStringLiteral("cmdClose"), {4560, 4515, 1095, 375});
    cmdClose->setCaption(QStringLiteral("Close"));
    ui::Control::setTag(cmdClose, QStringLiteral("16020"));
    cmdHelp = add<ui::CommandButton>(QStringLiteral("cmdHelp"), {5760, 4515, 1095, 375});
    cmdHelp->setCaption(QStringLiteral("&Help"));
    ui::Control::setTag(cmdHelp, QStringLiteral("16021"));
    setHelpButton(cmdHelp);
}

void FrmRevisionHistory::onLoad() {
    clearIcon();
    setupRevisionColumns();
    component().localizeForm(*this);
    component().setFormFont(*this);
}

void FrmRevisionHistory::setupRevisionColumns() {
    bool first = true;
    for (const Column& column : kColumns) {
        // Must use the same widths as the label loop in design(), since the list's own header is
        // hidden and the labels stand in for it.
        lRevisions->addColumn(QString::fromUtf8(column.text), first ? kFirstColumnWidth : column.width);
        first = false;
    }
}

void FrmRevisionHistory::onActivate() {
    setBusy(false);
    component().setTopMost(hwnd());
}

void FrmRevisionHistory::onUnload() {
    // Lets go of the requirement, so the closed window no longer holds on to it.
    m_requirement = dialogs::LateBound();
}

void FrmRevisionHistory::populateRevisions(const dialogs::LateBound& revisions, const dialogs::LateBound& requirement) {
    if (!m_requirement)
        m_requirement = requirement;
    const int32_t n = revisions.get("Count").toLong();
    // Positions in the collection count from 1, while the list rows count from 0.
    for (int32_t position = 1; position <= n; ++position) {
        const dialogs::LateBound revision = revisions.object("Item", position, dialogs::lookup::kRevisionByPosition);
        // A revision that is not found adds neither a row nor a number, which keeps the two in
        // step. If position 2 of 3 is missing, position 3 becomes row 1 and entry 2.
        if (!revision)
            continue;
        const QString number = revision.get("VersionNumber").toString();
        const com::Variant savedAt = revision.get("VersionDateTime");
        const int row = lRevisions->addItem(QString(), number);
        lRevisions->setSubItem(row, 1, revision.get("VersionLabel").toString());
        lRevisions->setSubItem(row, 2, formatDate(savedAt));
        lRevisions->setSubItem(row, 3, formatTime(savedAt));
        lRevisions->setSubItem(row, 4, revision.object("VersionUser").get("Name").toString());
        m_revisionNumbers.append(number);
    }
}

void FrmRevisionHistory::showSelectedRevision() {
    if (lRevisions->itemCount() == 0)
        return;
    txtChangeDescription->setText(QString());
    // Nothing chosen yet counts as the first row.
    if (m_selectedRevision == 0)
        m_selectedRevision = 1;
    // The number list is one longer than the rows: three rows give a size of 4 and valid choices 1
    // to 3.
    if (m_selectedRevision >= m_revisionNumbers.size())
        return;
    // The lookup goes by version number, not by position, so skipped revisions do not shift the
    // result.
    const dialogs::LateBound revision = m_requirement.object("Revisions").object(
        "Item", m_revisionNumbers.at(m_selectedRevision), dialogs::lookup::kRevisionByNumber);
    if (!revision)
        return;
    const QString reason = revision.get("VersionReason").toString();
    // The first marker decides. In "Clarified the wordingREQTEXT: Orders are kept." it is found at
    // 21 and is 9 long, so the description is the first 21 characters and the text starts at 30. A
    // marker at 0 leaves the description empty.
    const qsizetype marker = reason.indexOf(kTextMarker);
    // Without a marker the whole reason is the description, and a resource text takes the place of
    // the requirement text.
    if (marker < 0) {
        txtReqText->setText(resourceText(kTextNotRecorded));
        txtChangeDescription->setText(reason);
        return;
    }
    txtReqText->setText(reason.mid(marker + kTextMarker.size()));
    txtChangeDescription->setText(reason.left(marker));
}

void FrmRevisionHistory::onHelp() {
    // Qt does not support exceptions that leave a slot, so a failure ends here in the error box.
    try {
        component().callHelp(hwnd(), *this,
                             QStringLiteral("com.kordan.veltra.help/reference/r_revision_history_dialog_box.html"));
    } catch (...) {
        component().showError(QStringLiteral("frmRevisionHistory - cmdHelp_Click"), dialogs::currentError(), hwnd());
    }
}

}  // namespace vlrequirementgui
