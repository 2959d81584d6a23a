#pragma once

#include "requirements/tracechanges.h"

#include "utilities/latebound.h"

#include <QObject>
#include <QString>

#include <vector>

namespace ui {
class CommandButton;
class Frame;
class ListBox;
class Pane;
}  // namespace ui

namespace vlrequirementgui {

class FrmVozOvaperty;

// The Traceability tab: the requirement's traces from other requirements and
// to other requirements, one list each. Add opens the component's requirement
// picker and makes one trace per chosen requirement; Remove asks and deletes
// the selected ones. Both happen in the repository at once; the tab keeps
// what it changed so that Cancel can put the traces back.
class TraceabilityTab final : public QObject {
    Q_OBJECT
public:
    TraceabilityTab(FrmVozOvaperty& window, ui::Pane& pane);

    // Fills both lists (From first) and disables Add and Remove without the
    // rights to add or remove traces (those checks reach the caller).
    void populate();
    // Fills one list from the requirement (its Remove waits for a row to be
    // clicked); a failure is reported and leaves the rows made before it.
    void addTracesFrom();
    void addTracesTo();

    // The text of a row (long form) or of a requirement in a message (short
    // form) when the requirement at the other end is available: tag (with the
    // other project's prefix across projects), then the name, or the text
    // after "::" when there is no name.
    QString buildTraceEntry(const dialogs::LateBound& related, const dialogs::LateBound& relationship,
                            bool longForm) const;
    // The same when it is not: "<not available>" and the other end's key.
    QString buildUnresolvedTraceEntry(const dialogs::LateBound& relationship, TraceDirection direction,
                                      bool longForm) const;
    // The short forms of the selected rows of a list, joined by ", ".
    QString buildReqTagString(TraceDirection direction) const;
    // Deletes the selected rows' traces, bottom up; a refusal stops there and
    // names the rows still selected.
    void removeTraces(TraceDirection direction);

    // Cancel: puts the requirement's traces back as they were when the window
    // opened (or when OK last kept them) and lists them again.
    void undoChangedTraceability(const dialogs::LateBound& requirement);
    // OK: the changes stay; a later Cancel does not undo them.
    void keepChanges() { m_changes.clear(); }
    const TraceChanges& changes() const { return m_changes; }
    // The relationship each row of a list shows, in row order.
    const std::vector<dialogs::LateBound>& rowRelationships(TraceDirection direction) const {
        return list(direction).relationships;
    }

    // The tab's read-only flag: the Add buttons follow it.
    void applyReadOnly(bool readOnly);

    ui::Frame* FraTraceFrom = nullptr;
    ui::ListBox* lstTracesFrom = nullptr;
    ui::CommandButton* cmdAddTraceFrom = nullptr;
    ui::CommandButton* cmdRemoveTraceFrom = nullptr;
    ui::Frame* fraTraceTo = nullptr;
    ui::ListBox* lstTracesTo = nullptr;
    ui::CommandButton* cmdAddTraceTo = nullptr;
    ui::CommandButton* cmdRemoveTraceTo = nullptr;

private:
    // The controls, rows and names of one direction.
    struct TraceList {
        explicit TraceList(TraceDirection d) : direction(d) {}
        TraceDirection direction;
        ui::Frame* frame = nullptr;
        ui::ListBox* box = nullptr;
        ui::CommandButton* add = nullptr;
        ui::CommandButton* remove = nullptr;
        std::vector<dialogs::LateBound> relationships;
    };

    void design(ui::Pane& pane);
    TraceList& list(TraceDirection direction) { return direction == TraceDirection::From ? m_from : m_to; }
    const TraceList& list(TraceDirection direction) const {
        return direction == TraceDirection::From ? m_from : m_to;
    }
    void fill(TraceList& list);
    void appendRow(TraceList& list, const QString& text, dialogs::LateBound relationship);
    void addTraces(TraceList& list);
    void addChosen(TraceList& list, const dialogs::LateBound& picker);
    void onListClick(TraceList& list);
    void onRemove(TraceList& list);
    bool mayRemove() const;
    dialogs::LateBound relatedRequirement(const dialogs::LateBound& relationship) const;

    FrmVozOvaperty& m_window;
    TraceList m_from{TraceDirection::From};
    TraceList m_to{TraceDirection::To};
    TraceChanges m_changes;
};

}  // namespace vlrequirementgui
