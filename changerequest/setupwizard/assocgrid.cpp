/*
 * Keeps a grid of setup actions in step with the user's edits, one DVIAction per row below two
 * heading rows. The action in the row data is the truth and the cell texts are redrawn from it.
 * Before a cell is entered, its choice list is worked out for that row; after the edit, the text
 * is applied to the action, conflicts between rows are checked again where needed, and the row is
 * redrawn. A trailing empty row turns into a real one when it is first used, and another is then
 * added. initAssocGrid() has to run before rows are added, since it sets up the columns and clears
 * the flags that guard the empty row and the out-of-box rows.
 */
#include "assocgrid.h"

#include "dviaction.h"
#include "seftonadminterface.h"
#include "seftonadminterface_p.h"
#include "wizardflow.h"
#include "wizardmodule.h"

#include "ui/checkbox.h"
#include "ui/controlerror.h"
#include "ui/flexgrid.h"
#include "ui/msgboxstyle.h"
#include "ui/numerictext.h"
#include "ui/services.h"
#include "ui/textbox.h"

#include <QFileInfo>

#include <functional>
#include <limits>
#include <optional>

namespace setupwizard {
namespace {

using Action = std::shared_ptr<DVIAction>;

constexpr int32_t kLookupPosition = 3;
// The error number that getHelpFile() takes as the user's cancel and therefore does not report.
constexpr int kCancelError = 32755;
// Given as a column's combo list, this puts a button in the cell; its click arrives in
// cellButtonClick().
const QString kButtonList = QStringLiteral("...");
const QString kHelpContextMask = QStringLiteral("####");
const QString kHelpContextFormat = QStringLiteral("##");

// The resource ids of each column's group heading (row 0) and title (row 1).
constexpr int32_t kHeadings[AssocGrid::ColumnCount] = {12000, 12001, 12002, 12002, 12002, 12003, 12003,
                                                       12003, 12003, 12003, 12004, 12004, 12004};
constexpr int kExpertColumns[] = {AssocGrid::ProjectCol,  AssocGrid::BackRefCol,       AssocGrid::DVActionCol, AssocGrid::DialogTitleCol,
                                  AssocGrid::HelpFileCol, AssocGrid::DVHelpContextCol, AssocGrid::YLHelpContextCol};

// The edit handlers use this to decide whether a value changed, so a difference in letter case
// alone is no change.
bool sameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The action is kept, created or modified (not removed, not the empty row).
bool isLive(const DVIAction& action) {
    const int32_t type = action.actionType();
    return type == DVIAction::Unchanged || type == DVIAction::Create || type == DVIAction::Modify;
}

// The items of a collection property, by position from 1 to its count; a failing item is left out.
std::vector<com::Ptr<com::Dispatchable>> items(const com::Ptr<com::Dispatchable>& owner, const char16_t* collection) {
    std::vector<com::Ptr<com::Dispatchable>> found;
    if (!owner)
        return found;
    com::Ptr<com::Dispatchable> list;
    int32_t count = 0;
    ignoringErrors([&] {
        list = objectOf(com::getProperty(*owner, collection));
        // If either read fails, count is still 0 and the loop below never touches list.
        count = com::getProperty(*list, u"Count").toLong();
    });
    for (int32_t i = 1; i <= count; ++i)
        ignoringErrors([&] {
            if (auto item = objectOf(com::getProperty(*list, u"Item", i, kLookupPosition)))
                found.push_back(std::move(item));
        });
    return found;
}

// The labels of the requirement type's change-request link attributes.
QStringList linkAttributeLabels(const com::Ptr<com::Dispatchable>& reqType) {
    // A null requirement type yields an empty list, because items() finds nothing in it.
    QStringList labels;
    for (const auto& attr : items(reqType, u"Attrs"))
        if (SeftonAdmInterface::isAttrDVCustom(attr))
            ignoringErrors([&] { labels << com::getProperty(*attr, u"Label").toString(); });
    return labels;
}

// Sets (or looks up) a property from an edited cell when the text differs from it, letter
// case aside; then the row is a changed one. True when it changed.
bool changeText(DVIAction& action, const QString& text, QString (DVIAction::*get)() const, void (DVIAction::*set)(const QString&)) {
    // Typing "defect" over "Defect" stops here: the action keeps its type and its spelling, and
    // the redraw in afterEdit() puts the old text back in the cell.
    if (sameText(text, (action.*get)()))
        return false;
    (action.*set)(text);
    action.resetActionAfterDataChange();
    return true;
}

// The names `read` gives that pass `keep`, joined by "|"; a failing read or test leaves names out.
QString namesWhere(const std::function<com::Variant()>& read, const std::function<bool(const QString&)>& keep) {
    QStringList all, names;
    ignoringErrors([&] { all = arrayTexts(read()); });
    for (const QString& name : all)
        ignoringErrors([&] {
            if (keep(name))
                names << name;
        });
    return names.join(u'|');
}

}  // namespace

// The grid, the status box, the check box and the admin object are held by reference and must
// outlive this object. The connections use this object as their context, so they end with it.
AssocGrid::AssocGrid(ui::FlexGrid& grid, ui::TextBox& status, ui::CheckBox& expert, SeftonAdmInterface& admin, QObject* parent)
    : QObject(parent), m_grid(grid), m_status(status), m_expert(expert), m_admin(admin) {
    // The cancel flag is passed by reference, so prepareCellEdit() can refuse the move before the
    // cell is entered.
    connect(&m_grid, &ui::FlexGrid::beforeRowColChange, this,
            [this](int, int, int newRow, int newCol, bool& cancel) { prepareCellEdit(newRow, newCol, cancel); });
    // The status text belongs to a row, so a move between columns of the same row leaves it alone.
    connect(&m_grid, &ui::FlexGrid::afterRowColChange, this, [this](int oldRow, int, int newRow, int) {
        if (newRow != oldRow)
            showActionStatus();
    });
    connect(&m_grid, &ui::FlexGrid::startEdit, this, [this](int, int, bool&) { Q_EMIT editStarted(); });
    connect(&m_grid, &ui::FlexGrid::afterEdit, this, &AssocGrid::afterEdit);
    connect(&m_grid, &ui::FlexGrid::cellButtonClick, this, &AssocGrid::cellButtonClick);
    connect(&m_expert, &ui::CheckBox::click, this, [this] { showExpertColumns(m_expert.value() == 1); });
}

AssocGrid::~AssocGrid() = default;

int AssocGrid::rows() const { return m_grid.rows(); }

// Gives null for heading rows, rows past the end and rows without an action. The pointer is
// borrowed: the shared pointer in the row data keeps the action alive, so it may end when the row
// is removed.
DVIAction* AssocGrid::action(int row) const {
    if (row < FirstRow || row >= m_grid.rows())
        return nullptr;
    const Action action = m_grid.rowData(row).value<Action>();
    return action.get();
}

void AssocGrid::initAssocGrid() {
    // Two rows are just the headings, so action rows from an earlier use are dropped here.
    m_grid.setRows(2);
    m_grid.setFixedRows(0);
    m_grid.setFixedCols(0);
    m_grid.setCols(ColumnCount);
    m_grid.setFixedRows(2);
    m_grid.setFixedCols(1);
    // Equal neighbouring headings in row 0 merge into one: columns 2 to 4 share the id 12002 and
    // appear as a single group.
    m_grid.setMergeRow(0, true);
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid.setTextMatrix(0, c, text(kHeadings[c]));
        // Title ids run in column order, so column 3 takes 12013. Moving a column means moving its
        // text and its entry in kHeadings as well.
        m_grid.setTextMatrix(1, c, text(12010 + c));
    }
    m_grid.setColFormat(YLHelpContextCol, kHelpContextFormat);
    m_grid.setColFormat(DVHelpContextCol, kHelpContextFormat);
    // The check box follows the columns, so that checking it again shows them.
    m_expert.setValue(0);
    showExpertColumns(false);
    // The rows these flags stand for are gone, so the empty row and the out-of-box rows may be
    // added again.
    m_newRow = false;
    m_oobAdded = false;
}

// Rows go in through addItem() whatever position is asked for. The unique pointer becomes a shared
// one because a QVariant needs a value that can be copied.
void AssocGrid::addAction(std::unique_ptr<DVIAction> action, bool) {
    ignoringErrors([&] {
        const int row = m_grid.addItem();
        // Must come before fillActionRow(), which gets the action back from the row data.
        m_grid.setRowData(row, QVariant::fromValue(Action(std::move(action))));
        fillActionRow(row);
    });
}

void AssocGrid::fillActionRow(int row) {
    DVIAction* a = action(row);
    if (!a) {
        showActionStatus();
        return;
    }
    // The empty row shows its marker in the status column alone; the other cells are left as they
    // are.
    if (a->actionType() == DVIAction::Ignore) {
        m_grid.setTextMatrix(row, StatusCol, actionTypeText(DVIAction::Ignore));
        return;
    }
    // Each value is read inside its own guard, so a property that fails leaves one cell with its
    // former text and the rest are still filled.
    const auto cell = [&](int col, const std::function<QString()>& value) {
        ignoringErrors([&] { m_grid.setTextMatrix(row, col, value()); });
    };
    cell(StatusCol, [&] { return actionStatusText(a->actionStatus()); });
    cell(ActionCol, [&] { return actionTypeText(a->actionType()); });
    cell(ProjectCol, [&] { return a->ylProjName(); });
    cell(ReqTypeCol, [&] { return a->ylReqTypePrefix(); });
    cell(AttrCol, [&] { return a->ylAttrLabel(); });
    cell(EntityDefCol, [&] { return a->dvEntityDefName(); });
    cell(ReqListCol, [&] { return a->dvReqListField(); });
    cell(BackRefCol, [&] { return a->dvBackReqListField(); });
    cell(DialogTitleCol, [&] { return a->dvDialogTitle(); });
    cell(DVActionCol, [&] { return a->dvAction(); });
    cell(HelpFileCol, [&] { return a->helpFile(); });
    cell(YLHelpContextCol, [&] { return QString::number(a->ylHelpContext()); });
    cell(DVHelpContextCol, [&] { return QString::number(a->dvHelpContext()); });
    showActionStatus();
}

void AssocGrid::showExpertColumns(bool expert) {
    for (const int col : kExpertColumns)
        m_grid.setColHidden(col, !expert);
}

// At most one empty row is kept. The flag stays set until an edit uses that row, and calls in
// between do nothing.
void AssocGrid::addNewActionRow() {
    if (m_newRow)
        return;
    auto empty = std::make_unique<DVIAction>(m_admin);
    empty->setActionType(DVIAction::Ignore);
    addAction(std::move(empty));
    m_newRow = true;
}

// The two steps are independent: if marking fails, a message is shown and the out-of-box rows are
// added all the same. The result tells whether both worked; later calls return true at once until
// initAssocGrid() clears the flag.
bool AssocGrid::addOOBAssociations() {
    if (m_oobAdded)
        return true;
    bool asPlanned = true;
    bool done = false;
    if (!ignoringErrors([&] { done = m_admin.markAllAssocForDeletion(*this); }) || !done) {
        showMessage(text(11019));
        asPlanned = false;
    }
    done = false;
    if (!ignoringErrors([&] { done = m_admin.addOOBActions(*this); }) || !done) {
        showMessage(text(11013));
        asPlanned = false;
    }
    // Set after a failure too, so a repeated call cannot append the out-of-box rows a second time.
    m_oobAdded = true;
    return asPlanned;
}

void AssocGrid::fitColumns() { m_grid.autoSize(StatusCol, DVHelpContextCol); }

// Only creates and modifies are judged, and each has its own status for being free of problems. A
// grid that holds nothing but kept, removed and empty rows is valid.
bool AssocGrid::areActionsValid() const {
    for (int row = FirstRow; row < rows(); ++row) {
        DVIAction* a = action(row);
        if (!a)
            continue;
        if (a->actionType() == DVIAction::Create && a->actionStatus() != DVIAction::NewWithoutProblems)
            return false;
        if (a->actionType() == DVIAction::Modify && a->actionStatus() != DVIAction::WithoutProblems)
            return false;
    }
    return true;
}

bool AssocGrid::hasExpertProblem() const {
    for (int row = FirstRow; row < rows(); ++row)
        if (DVIAction* a = action(row); a && isLive(*a) && a->isExpertProblem())
            return true;
    return false;
}

// Compares each live row with the other rows and marks it on the first conflict. If rows 2 and 3
// conflict and row 3 is then set to Remove, the next pass clears both marks, since a removed row
// neither has nor causes a conflict.
void AssocGrid::checkYLConflicts() {
    for (int i = FirstRow; i < rows(); ++i) {
        DVIAction* a = action(i);
        if (!a)
            continue;
        // Taken before the mark is cleared, so that a row is redrawn only when its result differs
        // from the last pass.
        const int32_t before = a->actionConflict();
        a->setYLConflict(false);
        if (isLive(*a))
            for (int j = FirstRow; j < rows(); ++j) {
                DVIAction* other = action(j);
                if (j != i && other && isLive(*other) && other->isYLConflict(a)) {
                    a->setYLConflict(true);
                    break;
                }
            }
        if (a->actionConflict() != before)
            fillActionRow(i);
    }
}

void AssocGrid::showActionStatus() {
    m_status.setText(QString());
    // The text describes the grid's current row, which need not be the row that was just filled.
    const int row = m_grid.row();
    DVIAction* a = action(row);
    if (!a) {
        m_status.setText(text(row <= FirstRow ? 11070 : 11022));
        return;
    }
    if (a->actionType() == DVIAction::Ignore) {
        m_status.setText(text(11021));
        return;
    }
    QString lines;
    for (const QString& line : a->getActionProblemCollection())
        lines = appendLine(lines, line);
    m_status.setText(lines);
    // Problems in an expert column would point at a hidden cell, so the box is checked. It is not
    // unchecked again here.
    if (a->isExpertProblem())
        m_expert.setValue(1);
}

// The path goes in as the starting point and comes back as the choice. On a cancel or a reported
// error it is unchanged, because the exception leaves before the assignment.
bool AssocGrid::getHelpFile(QString& file) {
    bool chosen = false;
    try {
        ui::FileOpenRequest request;
        request.title = text(11015);
        request.filter = text(11016);
        // A blank path gives no starting folder; otherwise the dialog opens where the present file
        // is, such as C:/help for C:/help/dvi.hlp.
        request.initialFolder = file.trimmed().isEmpty() ? QString() : QFileInfo(file.trimmed()).absolutePath();
        request.ownerHwnd = 0;
        file = ui::Services::current().fileOpen().choose(request, true).trimmed();
        chosen = true;
    } catch (const ui::ControlError& e) {
        if (e.number() != kCancelError)
            showMessage(QStringLiteral("GetHelpFile\r\n") + e.description());
    }
    // Sent after a choice, a cancel and a reported error alike, so listeners learn in each case
    // that the edit is over.
    Q_EMIT editEnded();
    return chosen;
}

// Lists belong to a column but their content depends on the row, so they are worked out anew for
// each cell entered.
void AssocGrid::prepareCellEdit(int row, int col, bool& cancel) {
    DVIAction* a = action(row);
    if (!a || col <= StatusCol || col >= ColumnCount) {
        cancel = true;
        return;
    }
    // An error in a lookup skips the two setters at the end, and the column then keeps its earlier
    // list and mask.
    ignoringErrors([&] {
        QString list;
        QString mask;
        switch (col) {
        case ActionCol:
            // Modify is never offered: a row becomes a modify row through a change of its data.
            if (a->isExisting())
                list = actionTypeText(DVIAction::Unchanged) + u'|' + actionTypeText(DVIAction::Remove);
            else if (a->actionType() == DVIAction::Ignore)
                list = actionTypeText(DVIAction::Create);
            else
                list = actionTypeText(DVIAction::Create) + u'|' + actionTypeText(DVIAction::Remove);
            break;
        case ReqTypeCol: list = getReqTypeList(); break;
        case AttrCol: list = getAttrList(*a); break;
        case ProjectCol:
            // A row that already names this project cannot be moved to another; a row with a
            // different name is offered this one. The return leaves just the lambda, so the check
            // for removed rows still runs.
            if (sameText(a->ylProjName(), m_admin.vlProjName())) {
                cancel = true;
                return;
            }
            list = getProjectList();
            break;
        case EntityDefCol: list = getEntityDefList(); break;
        case ReqListCol: list = getRefListFieldList(*a); break;
        case BackRefCol: list = getBackRefFieldList(*a); break;
        case DVActionCol: list = getModifyActionList(*a); break;
        case HelpFileCol: list = kButtonList; break;
        case YLHelpContextCol:
        case DVHelpContextCol: mask = kHelpContextMask; break;
        default: break;
        }
        // Set even when empty, which clears a list left from the row visited before.
        m_grid.setColComboList(col, list);
        m_grid.setColEditMask(col, mask);
    });
    // A removed row stays locked except for its action, through which the user can take the
    // removal back.
    if (a->actionType() == DVIAction::Remove && col != ActionCol)
        cancel = true;
}

void AssocGrid::afterEdit(int row, int col) {
    DVIAction* a = action(row);
    if (!a) {
        Q_EMIT editEnded();
        return;
    }
    const QString text = m_grid.textMatrix(row, col);
    if (a->actionType() == DVIAction::Ignore && !text.isEmpty()) {
        // Cleared first, or addNewActionRow() would return without adding the next empty row.
        m_newRow = false;
        addNewActionRow();
    }
    // Keeps the action alive through applyEdit(), which may remove the row that owns it. The
    // comparison below also needs this, as a freed address could be used again.
    const Action keep = m_grid.rowData(row).value<Action>();
    // After a removal the next action moves up: with rows 2, 3 and 4, removing 3 puts the action
    // of row 4 there. A different action, or null at the end, therefore means the edited row is
    // gone.
    const bool removed = ignoringErrors([&] { applyEdit(row, col, *a, text); }) && action(row) != a;
    if (!removed)
        fillActionRow(row);
    // The columns widen to the values the edit brought, so none is shown cut.
    fitColumns();
    Q_EMIT editEnded();
}

// The parameter hides the function text(), which is why resource texts are fetched with the
// namespace in front.
void AssocGrid::applyEdit(int row, int col, DVIAction& a, const QString& text) {
    switch (col) {
    case ActionCol: {
        const int32_t type = actionTypeFromText(text);
        if (type == DVIAction::Unchanged || type == DVIAction::Remove) {
            // A stored setup is just marked and can be restored. A row that was never stored has
            // nothing to delete, so after a confirmation the row itself goes; the answer no leaves
            // it as it was.
            if (a.isExisting())
                a.setActionType(type);
            else if (ui::Services::current().messageBoxes().show(setupwizard::text(11005), ui::msgbox::YesNo | ui::msgbox::Question,
                                                                 setupwizard::text(200)) == ui::msgbox::AnswerYes)
                m_grid.removeItem(row);
        } else if (type == DVIAction::Create) {
            a.setActionType(DVIAction::Create);
        }
        // A change of action can end a conflict or bring one, because it decides whether the row
        // counts as live.
        checkYLConflicts();
        break;
    }
    case ReqTypeCol:
        if (changeText(a, text, &DVIAction::ylReqTypePrefix, &DVIAction::resetReqTypeToPrefix))
            checkYLConflicts();
        break;
    case AttrCol:
        if (changeText(a, text, &DVIAction::ylAttrLabel, &DVIAction::resetAttrToLabel))
            checkYLConflicts();
        break;
    case ProjectCol: changeText(a, text, &DVIAction::ylProjName, &DVIAction::setYLProjName); break;
    case EntityDefCol: changeText(a, text, &DVIAction::dvEntityDefName, &DVIAction::resetEDToName); break;
    case ReqListCol: changeText(a, text, &DVIAction::dvReqListField, &DVIAction::setDVReqListField); break;
    case BackRefCol: changeText(a, text, &DVIAction::dvBackReqListField, &DVIAction::setDVBackReqListField); break;
    case DialogTitleCol: changeText(a, text, &DVIAction::dvDialogTitle, &DVIAction::setDVDialogTitle); break;
    case DVActionCol: changeText(a, text, &DVIAction::dvAction, &DVIAction::setDVAction); break;
    case YLHelpContextCol:
    case DVHelpContextCol: {
        const std::optional<qint64> value = ui::NumericText::whole(text);
        // The context must fit 16 bits: 40000 or a text that is no whole number is dropped, and
        // the redraw shows the stored number again.
        if (!value || *value < std::numeric_limits<int16_t>::min() || *value > std::numeric_limits<int16_t>::max())
            break;
        const auto context = int16_t(*value);
        const bool repository = col == YLHelpContextCol;
        if (context == (repository ? a.ylHelpContext() : a.dvHelpContext()))
            break;
        if (repository)
            a.setYLHelpContext(context);
        else
            a.setDVHelpContext(context);
        a.resetActionAfterDataChange();
        break;
    }
    // The help file column ends up here as well; its value is set by cellButtonClick() and not
    // from the cell text.
    default: break;
    }
}

void AssocGrid::cellButtonClick(int row, int col) {
    if (col != HelpFileCol)
        return;
    QString file = m_grid.textMatrix(row, col);
    if (!getHelpFile(file))
        return;
    // Fetched after the dialog has closed, so no action pointer is held while the dialog is open.
    DVIAction* a = action(row);
    if (!a)
        return;
    // A file chosen in the empty row uses it, as a typed text does.
    if (a->actionType() == DVIAction::Ignore && !file.isEmpty()) {
        m_newRow = false;
        addNewActionRow();
    }
    if (!sameText(file, a->helpFile())) {
        a->setHelpFile(file);
        a->resetActionAfterDataChange();
    }
    fillActionRow(row);
}

// Offers just the requirement types with at least one link attribute, since the attribute list of
// any other type would be empty.
QString AssocGrid::getReqTypeList() const {
    QStringList prefixes;
    for (const auto& type : items(m_admin.veltraProject(), u"ReqTypes"))
        if (!linkAttributeLabels(type).isEmpty())
            ignoringErrors([&] { prefixes << com::getProperty(*type, u"ReqPrefix").toString(); });
    return prefixes.join(u'|');
}

// Depends on the requirement type now in the row; without one the list is empty.
QString AssocGrid::getAttrList(const DVIAction& action) const { return linkAttributeLabels(action.ylReqType()).join(u'|'); }

QString AssocGrid::getProjectList() const { return m_admin.vlProjName(); }

QString AssocGrid::getEntityDefList() const {
    const com::Ptr<com::Dispatchable>& session = m_admin.dovrelOleSession();
    if (!session)
        return {};
    // Looks up the record type for each name and keeps those with a valid requirement list field.
    // A lookup that throws costs that one name.
    return namesWhere([&] { return com::callMethod(*session, u"EntityDefNames"); }, [&](const QString& name) {
        return SeftonAdmInterface::isDVRefListValid(m_admin.entityDef(name));
    });
}

// The choice is a single fixed field name, or nothing when the record type is missing that field
// or not valid for it.
QString AssocGrid::getRefListFieldList(const DVIAction& action) const {
    return SeftonAdmInterface::isDVRefListValid(action.dvEntityDef()) ? SeftonAdmInterface::reqRefFieldName() : QString();
}

QString AssocGrid::getBackRefFieldList(const DVIAction& action) const {
    if (!action.dvEntityDef())
        return {};
    QString fields;
    ignoringErrors([&] {
        fields = m_admin.findBackRefEDToEDName(action.dvEntityDefName());
        // The names may come with a separator in front: "|Defects_List" becomes "Defects_List", so
        // the list does not begin with an empty part.
        if (fields.startsWith(u'|'))
            fields.remove(0, 1);
    });
    return fields;
}

QString AssocGrid::getModifyActionList(const DVIAction& action) const {
    const com::Ptr<com::Dispatchable>& entityDef = action.dvEntityDef();
    if (!entityDef)
        return {};
    // Of the record type's actions, only those that pass as modify actions are offered. Each name
    // is tested on its own, so one failing test does not empty the list.
    return namesWhere([&] { return com::getProperty(*entityDef, u"ActionNames"); },
                      [&](const QString& name) { return SeftonAdmInterface::isEDModifyActionPresent(entityDef, &name); });
}

}  // namespace setupwizard
