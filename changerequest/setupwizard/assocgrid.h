#pragma once

#include "associationrows.h"

#include <QObject>
#include <QString>

#include <memory>

namespace ui {
class CheckBox;
class FlexGrid;
class TextBox;
}  // namespace ui

namespace setupwizard {

class SeftonAdmInterface;

// The wizard's association grid (fgAssocs) with its status box (txtAssocStatus) and expert
// check box (chkExpert): one DVIAction per row from row 2 on, drawn from the action and
// changed by every edit. Row 0 holds the group headings, row 1 the column titles, column 0
// the status. The window makes the three controls and runs its navigation buttons from
// editStarted and editEnded.
class AssocGrid : public QObject, public AssociationRows {
    Q_OBJECT
public:
    enum Column : int {
        StatusCol = 0,
        ActionCol,
        ReqTypeCol,
        AttrCol,
        ProjectCol,
        EntityDefCol,
        ReqListCol,
        BackRefCol,
        DialogTitleCol,
        DVActionCol,
        HelpFileCol,
        YLHelpContextCol,
        DVHelpContextCol,
        ColumnCount
    };
    static constexpr int FirstRow = kFirstRow;

    AssocGrid(ui::FlexGrid& grid, ui::TextBox& status, ui::CheckBox& expert, SeftonAdmInterface& admin, QObject* parent = nullptr);
    ~AssocGrid() override;

    ui::FlexGrid& grid() const { return m_grid; }
    // The grid's row count; association rows are FirstRow .. rows() - 1.
    int rows() const override;
    // The row's action; nullptr for heading rows and rows without one.
    DVIAction* action(int row) const override;

    // The two heading rows and no association row, the expert columns hidden, both flags cleared.
    void initAssocGrid();
    // A row at the end for the action, drawn (every caller appends: atTop is never true).
    void addAction(std::unique_ptr<DVIAction> action, bool atTop = false) override;
    void fillActionRow(int row) override;
    void showExpertColumns(bool expert);
    // The empty new-association row (type 4), once.
    void addNewActionRow();
    bool hasNewRow() const { return m_newRow; }
    // For the out-of-box setup, once per layout: every stored association marked for removal
    // (11019 when that fails), then the out-of-box actions added (11013 when that fails). False
    // when either failed: the setup goes on as custom.
    bool addOOBAssociations();
    bool oobAdded() const { return m_oobAdded; }
    // Columns 0 to 12 fitted to their contents.
    void fitColumns();

    // Whether Next may leave the step: every create row is new and sound, every modify row sound.
    bool areActionsValid() const;
    bool hasExpertProblem() const;
    void checkYLConflicts();
    // The status box for the current row.
    void showActionStatus();
    // The help-file dialog; the trimmed path in `file` when one was chosen.
    bool getHelpFile(QString& file);
    // Before the current cell moves to (row, col): the column's list or mask, or cancel.
    void prepareCellEdit(int row, int col, bool& cancel);

    // The columns' lists, entries joined by "|" in the order found.
    QString getReqTypeList() const;
    QString getAttrList(const DVIAction& action) const;
    QString getProjectList() const;
    QString getEntityDefList() const;
    QString getRefListFieldList(const DVIAction& action) const;
    QString getBackRefFieldList(const DVIAction& action) const;
    QString getModifyActionList(const DVIAction& action) const;

Q_SIGNALS:
    // An edit began: Back, Next and Cancel are disabled.
    void editStarted();
    // An edit or the help-file dialog ended: the window sets its navigation buttons again
    // (Next as areActionsValid says).
    void editEnded();

private:
    void afterEdit(int row, int col);
    void applyEdit(int row, int col, DVIAction& action, const QString& text);
    void cellButtonClick(int row, int col);

    ui::FlexGrid& m_grid;
    ui::TextBox& m_status;
    ui::CheckBox& m_expert;
    SeftonAdmInterface& m_admin;
    bool m_newRow = false;
    bool m_oobAdded = false;
};

}  // namespace setupwizard
