/*
 * Shows the traces from and to a requirement in two list boxes and lets the user add and remove
 * them. Both directions run through the same code on a TraceList, which pairs its box rows with
 * the relationship objects behind them. Additions and removals go to the repository at once and
 * are noted in m_changes, so undoChangedTraceability can reverse them later. Event handlers catch
 * their errors and report them through the window. populate fills both lists and then applies the
 * user's rights to the buttons.
 */
#include "requirements/traceabilitytab.h"

#include "requirements/component.h"
#include "requirements/requirementlog.h"
#include "requirements/frmvozovaperty.h"
#include "utilities/objectmodel.h"
#include "requirements/tabs.h"
#include "requirements/vozovaperty.h"

#include "com/error.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/frame.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/pane.h"
#include "ui/tabcontrol.h"
#include "utilities/currenterror.h"
#include "vlguiservices/idialog.h"

#include <cmath>

namespace vlrequirementgui {

namespace {

// These ids are looked up through resourceText. The first three are parts of a single question
// that onRemove puts together around the tags.
constexpr int32_t kRemoveTracesBetween = 16034;
constexpr int32_t kAndTheseRequirements = 16035;
constexpr int32_t kRemoveThem = 16036;
constexpr int32_t kPickTracesFrom = 16500;
constexpr int32_t kPickTracesTo = 16512;
constexpr int32_t kRequirementTitle = 16621;
constexpr int32_t kAddFailedTitle = 16900;
constexpr int32_t kRemovalRefused = 16901;
constexpr int32_t kRemovalRefusedTitle = 16902;
constexpr int32_t kNotAvailable = 16903;
constexpr int32_t kInExternalProject = 16904;

// The repository refused to remove a trace.
constexpr int32_t kTraceRemovalRefused = com::objectError(1149);
// Pins the number removeTraces compares with: 1149 is 0x47D, added to the base 0x80040000.
static_assert(kTraceRemovalRefused == int32_t(0x8004047D));

// Relationships::Add makes a trace; a new trace is not suspect.
constexpr int32_t kTraceKind = 0;
constexpr bool kNotSuspect = false;
// What the picker fetches: requirements by keys, data and values, at most this many.
constexpr int32_t kFetchWeight = 1;
constexpr int32_t kNoRefresh = 0;
constexpr int32_t kFetchLimit = 1000;
constexpr int32_t kFetchOptions = 2;
// The requirement the other end of a row is read for: weight of the fetch.
constexpr int32_t kRelatedWeight = 1;

const char* suffix(TraceDirection direction) {
    return direction == TraceDirection::From ? "From" : "To";
}

// Names the routine for error reports by direction: "AddTraces" with From gives "AddTracesFrom".
QString source(const char* routine, TraceDirection direction) {
    return QString::fromLatin1(routine) + QString::fromLatin1(suffix(direction));
}

QString handler(const ui::CommandButton* button) {
    return QStringLiteral("frmVozOvaperty - ") + button->objectName() + QStringLiteral("_Click");
}

}  // namespace

// design has to run first, as it creates the controls connected here. The lambdas capture a
// pointer to the member list m_from or m_to, and with this object as context the connections end
// when it does.
TraceabilityTab::TraceabilityTab(FrmVozOvaperty& window, ui::Pane& pane) : QObject(&window), m_window(window) {
    design(pane);
    for (TraceList* l : {&m_from, &m_to}) {
        connect(l->add, &ui::CommandButton::clicked, this, [this, l] { addTraces(*l); });
        connect(l->remove, &ui::CommandButton::clicked, this, [this, l] { onRemove(*l); });
        connect(l->box, &ui::ListBox::click, this, [this, l] { onListClick(*l); });
    }
}

void TraceabilityTab::design(ui::Pane& pane) {
    // Lays out one direction; the two frames differ only in list, names, tags, caption and top.
    // The direction must already be set in the list, since the control names are derived from it,
    // such as lstTracesFrom.
    auto build = [&](TraceList& l, const char* frameName, double top, const char* caption, const char* tag,
                     const char* addTag, const char* removeTag) {
        const QString name = QString::fromLatin1(suffix(l.direction));
        l.frame = m_window.add<ui::Frame>(QString::fromLatin1(frameName), {120, top, 6360, 1425}, &pane);
        l.frame->setCaption(QString::fromLatin1(caption));
        ui::Control::setTag(l.frame, QString::fromLatin1(tag));
        l.box = m_window.add<ui::ListBox>(QStringLiteral("lstTraces") + name, {120, 270, 4920, 1035}, l.frame,
                                          ui::ListBox::MultiSelect::Extended);
        l.add = m_window.add<ui::CommandButton>(QStringLiteral("cmdAddTrace") + name, {5160, 270, 1080, 375}, l.frame);
        l.add->setCaption(QStringLiteral("&Add..."));
        ui::Control::setTag(l.add, QString::fromLatin1(addTag));
        l.remove = m_window.add<ui::CommandButton>(QStringLiteral("cmdRemoveTrace") + name, {5160, 735, 1080, 375}, l.frame);
        l.remove->setCaption(QStringLiteral("&Remove"));
        ui::Control::setTag(l.remove, QString::fromLatin1(removeTag));
        // Nothing is selected yet; onListClick enables the button once a row is.
        l.remove->setEnabled(false);
    };
    build(m_from, "FraTraceFrom", 90, "&From", "16030", "16032", "16033");
    // The first frame starts at 90 and is 1425 high, so it ends at 1515; 1605 leaves a gap of 90.
    build(m_to, "fraTraceTo", 1605, "T&o", "16031", "16037", "16038");
    // Second names for the controls held in the two lists, valid only once build has created them.
    FraTraceFrom = m_from.frame;
    lstTracesFrom = m_from.box;
    cmdAddTraceFrom = m_from.add;
    cmdRemoveTraceFrom = m_from.remove;
    fraTraceTo = m_to.frame;
    lstTracesTo = m_to.box;
    cmdAddTraceTo = m_to.add;
    cmdRemoveTraceTo = m_to.remove;
}

void TraceabilityTab::populate() {
    addTracesFrom();
    addTracesTo();
    const dialogs::LateBound requirement = m_window.owner().requirement();
    // Rights only disable buttons here. Remove is enabled again by selecting a row, which is why
    // mayRemove asks for the same right at each click.
    if (!requirement.call("IsPermittedFor", dialogs::rights::kRemove, dialogs::rights::kItemTraceability).toBool()) {
        cmdRemoveTraceFrom->setEnabled(false);
        cmdRemoveTraceTo->setEnabled(false);
    }
    if (!requirement.call("IsPermittedFor", dialogs::rights::kCreate, dialogs::rights::kItemTraceability).toBool()) {
        cmdAddTraceFrom->setEnabled(false);
        cmdAddTraceTo->setEnabled(false);
    }
}

void TraceabilityTab::addTracesFrom() {
    fill(m_from);
}

void TraceabilityTab::addTracesTo() {
    fill(m_to);
}

// The own requirement is passed along so that the relationship can tell which end is the other
// one. The result is empty after a com::Error, so callers must test it before use; other
// exceptions go on to the caller.
dialogs::LateBound TraceabilityTab::relatedRequirement(const dialogs::LateBound& relationship) const {
    // One that cannot be read is shown as not available; the log says why.
    try {
        return relationship.object("RelatedRequirement", m_window.owner().requirement().ptr(), kRelatedWeight);
    } catch (const com::Error& error) {
        dialogs::logResumedFailure(lcRequirementGui(), QStringLiteral("AddTraces"),
                                   QStringLiteral("shows the trace's other end as not available"), error);
        return {};
    }
}

// Row n of the box belongs to relationships[n]. Rows must be added and removed in both together,
// and the box must not sort them, or a removal would hit the wrong trace.
void TraceabilityTab::appendRow(TraceList& l, const QString& text, dialogs::LateBound relationship) {
    l.box->addItem(text);
    l.relationships.push_back(std::move(relationship));
}

// Rebuilds one list from the repository. An error partway is reported and leaves the rows read so
// far, still paired with their relationships.
void TraceabilityTab::fill(TraceList& l) {
    l.box->clear();
    l.relationships.clear();
    // No row is selected now.
    l.remove->setEnabled(false);
    try {
        const dialogs::LateBound traces =
            m_window.owner().requirement().object(l.direction == TraceDirection::From ? "TracesFrom" : "TracesTo");
        if (!traces)
            return;
        const int32_t n = traces.get("Count").toLong();
        // Positions in the collection count from 1, while rows count from 0; skipped entries make
        // the two drift apart further, so a position can't serve as a row.
        for (int32_t position = 1; position <= n; ++position) {
            dialogs::LateBound relationship = traces.object("Item", position, dialogs::lookup::kRelationshipByPosition);
            if (!relationship)
                continue;
            const dialogs::LateBound related = relatedRequirement(relationship);
            QString text;
            if (related)
                text = buildTraceEntry(related, relationship, true);
            else if (relationship.get("IsCrossProject").toBool())
                text = buildUnresolvedTraceEntry(relationship, l.direction, true);
            else
                continue;  // a trace within the project whose other end cannot be got is not listed
            // The text is made before this line because the relationship is moved away here.
            appendRow(l, text, std::move(relationship));
        }
    } catch (...) {
        m_window.reportError(source("AddTraces", l.direction));
    }
}

// Builds the label of a trace whose other end could be read. A cross-project trace gets the
// project's prefix, so tag SR1 with prefix AB becomes "AB.SR1"; the long form for the list goes on
// with ": " and the name, the short form for messages stops at the tag.
QString TraceabilityTab::buildTraceEntry(const dialogs::LateBound& related, const dialogs::LateBound& relationship,
                                         bool longForm) const {
    QString entry;
    if (relationship.get("IsCrossProject").toBool()) {
        const QString prefix = related.object("Project").get("Prefix").toString();
        if (!prefix.isEmpty())
            entry = prefix + u'.';
    }
    entry += related.get("Tag", 2).toString();
    if (!longForm)
        return entry;
    const QString name = related.get("Name").toString();
    entry += u':';
    if (name.isEmpty())
        entry += QStringLiteral(": ") + related.get("Text").toString();
    else
        entry += u' ' + name;
    return entry;
}

QString TraceabilityTab::buildUnresolvedTraceEntry(const dialogs::LateBound& relationship, TraceDirection direction,
                                                   bool longForm) const {
    // The other end is the source for a trace from it and the destination for a trace to it. Its
    // key stands in for the tag, which can't be read.
    const int32_t key =
        relationship.get(direction == TraceDirection::From ? "SourceKey" : "DestinationKey").toLong();
    QString entry = u'<' + resourceText(kNotAvailable) + u'>' + QString::number(key);
    if (longForm)
        entry += QStringLiteral(": ") + resourceText(kInExternalProject);
    return entry;
}

// Lists the short labels of the selected rows for the removal messages. Each label is followed by
// ", ", so "SR1, SR2, " is trimmed to "SR1, SR2," and then loses its last comma. After an error
// the labels gathered so far are returned with their trailing separator.
QString TraceabilityTab::buildReqTagString(TraceDirection direction) const {
    const TraceList& l = list(direction);
    QString tags;
    try {
        for (int row = 0; row < l.box->listCount(); ++row) {
            if (!l.box->isSelected(row))
                continue;
            // at() throws if the box ever has more rows than relationships, and the handler below
            // reports it.
            const dialogs::LateBound& relationship = l.relationships.at(size_t(row));
            const dialogs::LateBound related = relatedRequirement(relationship);
            tags += (related ? buildTraceEntry(related, relationship, false)
                             : buildUnresolvedTraceEntry(relationship, direction, false)) +
                    QStringLiteral(", ");
        }
    } catch (...) {
        m_window.reportError(QStringLiteral("BuildReqTagString"));
        return tags;
    }
    tags = tags.trimmed();
    if (tags.endsWith(u','))
        tags.chop(1);
    return tags;
}

// Runs the picker and adds what was chosen. Without a picker object nothing is added and just the
// busy state is taken back.
void TraceabilityTab::addTraces(TraceList& l) {
    m_window.m.skipActivate = true;
    setBusy(true);
    try {
        VozOvaperty& owner = m_window.owner();
        const dialogs::LateBound picker = dialogs::LateBound::of(dialogs::LateBound(owner.application())
                                                                      .call("DisplayBrowser", owner.projectObject(),
                                                                            vlguiservices::display::kUnshown,
                                                                            vlguiservices::display::kEdit));
        if (picker) {
            // A control's position is relative to its container, so the offsets of window, tab
            // control, pane and frame are added to place the picker over the frame.
            const float top = float(ui::Control::top(m_window.vsTab1)) + float(m_window.topTwips()) +
                              float(ui::Control::top(m_window.vsElasticTrace)) + float(ui::Control::top(l.frame));
            const float left = float(ui::Control::left(m_window.vsTab1)) + float(m_window.leftTwips()) +
                               float(ui::Control::left(m_window.vsElasticTrace)) + float(ui::Control::left(l.frame));
            // nearbyint follows the current rounding mode, by default halves to even, so 2.5 gives
            // 2 where a plain cast of 2.7 would also give 2.
            picker.let("Top", int32_t(std::nearbyint(top)));
            picker.let("Left", int32_t(std::nearbyint(left)));
            picker.let("Caption", resourceText(l.direction == TraceDirection::From ? kPickTracesFrom : kPickTracesTo));
            picker.let("Multiselect", int32_t(2));
            // The chosen keys are read right after this call, so it must not return before the
            // user has finished with the picker.
            picker.call("Show", true);
            setBusy(true);
            addChosen(l, picker);
        }
    } catch (...) {
        // Traces added before the failure stay in the list and in m_changes; only the remaining
        // choices are dropped.
        const com::Error error = dialogs::currentError();
        m_window.messageBoxKeepingRows(error.description(), ui::msgbox::OKCancel | ui::msgbox::Information,
                                       resourceText(kAddFailedTitle));
    }
    // Reached after success and failure alike, since the handler above lets nothing through.
    setBusy(false);
}

void TraceabilityTab::addChosen(TraceList& l, const dialogs::LateBound& picker) {
    VozOvaperty& owner = m_window.owner();
    // A type of a related project lists that project's requirements.
    dialogs::LateBound project = owner.project();
    // The keys must be looked up in the project they come from. With all types shown, or with no
    // type chosen, that is the dialog's own project.
    if (!picker.get("AllReqTypes").toBool())
        if (const dialogs::LateBound type = picker.object("ReqType"))
            project = type.object("Project");
    const com::Variant keys = picker.get("RequirementKeys");
    // No keys means nothing was chosen, so the list is left as it is.
    if (keys.isEmpty())
        return;
    const dialogs::LateBound chosen = dialogs::LateBound::of(project.call(
        "GetRequirements", keys, dialogs::lookup::kRequirementsByKeys, kFetchWeight, kNoRefresh, kFetchLimit, kFetchOptions));
    if (!chosen)
        return;
    const int32_t n = chosen.get("Count").toLong();
    for (int32_t position = 1; position <= n; ++position) {
        const dialogs::LateBound other = chosen.object("Item", position, dialogs::lookup::kRequirementByPosition);
        if (!other)
            continue;
        const dialogs::LateBound traces =
            owner.requirement().object(l.direction == TraceDirection::From ? "TracesFrom" : "TracesTo");
        dialogs::LateBound relationship = dialogs::LateBound::of(
            traces.call("Add", other.ptr(), dialogs::lookup::kTraceEndAsObject, com::Variant::missing(), kTraceKind, kNotSuspect));
        // Without a relationship there is nothing to undo and no row to show, so neither is
        // recorded.
        if (!relationship)
            continue;
        // Recorded first: Cancel takes the trace away even when its row cannot be made.
        TraceRecord record;
        // For an added trace the derived key is all that is noted, whereas a removed one is
        // captured in full by TraceRecord::of.
        record.derivedKey = relationship.get("DerivedKey").toString();
        m_changes.noteAdded(l.direction, std::move(record));
        const QString text = buildTraceEntry(other, relationship, true);
        appendRow(l, text, std::move(relationship));
    }
}

bool TraceabilityTab::mayRemove() const {
    VozOvaperty& owner = m_window.owner();
    // The enumerator counts from 0 and item from 1. The position is used because a caption can be
    // changed by callers.
    const com::Ptr<PropertyTab> tab = owner.tabs()->item(com::Variant(int32_t(TabIndex::Traceability) + 1));
    // The flag is tested first, so a read-only tab is refused without asking for the right.
    return !tab->readOnly() &&
           owner.requirement().call("IsPermittedFor", dialogs::rights::kRemove, dialogs::rights::kItemTraceability).toBool();
}

// Keeps Remove in step with the selection. With rows 1 and 2 selected, deselecting 2 leaves the
// button alone because 1 is still selected; deselecting 1 as well brings the count to 0 and
// disables it. No current row, a read-only tab or a missing right disables it too.
void TraceabilityTab::onListClick(TraceList& l) {
    try {
        const int current = l.box->listIndex();
        if (current != -1 && mayRemove()) {
            if (l.box->isSelected(current)) {
                l.remove->setEnabled(true);
                return;
            }
            // Another row is still selected: the button stays as it is.
            if (l.box->selCount() != 0)
                return;
        }
        l.remove->setEnabled(false);
    } catch (...) {
        // Disabled before the report, so the button can't stay usable after a failed check.
        l.remove->setEnabled(false);
        m_window.reportError(QStringLiteral("frmVozOvaperty - ") + l.box->objectName() + QStringLiteral("_Click"));
    }
}

void TraceabilityTab::onRemove(TraceList& l) {
    try {
        const QString tags = buildReqTagString(l.direction);
        // For SR14.1 the question names that tag first and then, in a paragraph of its own, the
        // tags of the selected rows, followed by a full stop and the closing question.
        const QString prompt = resourceText(kRemoveTracesBetween) + u' ' +
                               m_window.owner().requirement().get("Tag", 2).toString() + u' ' +
                               resourceText(kAndTheseRequirements) + QStringLiteral(" \r\n\r\n") + tags +
                               QStringLiteral(".\r\n\r\n") + resourceText(kRemoveThem);
        const int answer = m_window.messageBoxKeepingRows(prompt, ui::msgbox::YesNo | ui::msgbox::Question,
                                                          resourceText(kRequirementTitle));
        if (answer == ui::msgbox::AnswerYes)
            removeTraces(l.direction);
    } catch (...) {
        m_window.reportError(handler(l.remove));
    }
    // Runs after a failure or a No as well: the button stays enabled as long as rows are selected,
    // so the user can try again.
    if (l.box->selCount() == 0)
        l.remove->setEnabled(false);
}

void TraceabilityTab::removeTraces(TraceDirection direction) {
    TraceList& l = list(direction);
    try {
        const dialogs::LateBound requirement = m_window.owner().requirement();
        // Goes from the last row up, because removing a row shifts those below it. With rows 1 and
        // 2 selected, going down would move row 2 to 1 and skip it.
        for (int row = l.box->listCount() - 1; row >= 0; --row) {
            if (!l.box->isSelected(row))
                continue;
            const dialogs::LateBound relationship = l.relationships.at(size_t(row));
            // Taken before Delete, while the relationship's data can still be read.
            TraceRecord record = TraceRecord::of(relationship, requirement, direction);
            relationship.call("Delete");
            // Recorded once the repository removed it: a refused removal leaves nothing to undo.
            m_changes.noteRemoved(direction, std::move(record));
            // Both lists lose the same row, which keeps the remaining ones paired.
            l.relationships.erase(l.relationships.begin() + row);
            l.box->removeItem(row);
        }
    } catch (...) {
        const com::Error error = dialogs::currentError();
        if (error.number() == kTraceRemovalRefused) {
            // Rows already removed are gone from the box, so the message names the refused trace
            // and the selected ones above it that were not tried.
            m_window.messageBoxKeepingRows(resourceText(kRemovalRefused, {buildReqTagString(direction)}),
                                           ui::msgbox::Exclamation, resourceText(kRemovalRefusedTitle));
        } else {
            m_window.reportError(source("RemoveTraces", direction));
        }
    }
}

void TraceabilityTab::undoChangedTraceability(const dialogs::LateBound& requirement) {
    // With nothing changed, the repository isn't touched and the lists aren't read again.
    if (m_changes.isEmpty())
        return;
    // Must come before the refill, which reads the traces from the repository; it also disables
    // both Remove buttons, as no row is selected afterwards.
    m_changes.undo(requirement);
    // The rows show the traces as they are again (the window may be shown again).
    addTracesFrom();
    addTracesTo();
}

// Sets the Add buttons only. Remove depends on the selection too, and mayRemove checks the tab's
// flag when a row is clicked.
void TraceabilityTab::applyReadOnly(bool readOnly) {
    cmdAddTraceTo->setEnabled(!readOnly);
    cmdAddTraceFrom->setEnabled(!readOnly);
}

}  // namespace vlrequirementgui
