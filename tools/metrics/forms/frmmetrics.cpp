/*
 * Runs the main window, where filter rows are combined into report columns and reports are loaded,
 * saved and run. Row 0 of the filter list is the base view or type; dialogs append rows below it
 * through appendFilterRow, and addColumn folds them into one column of the report list. Other code
 * works on staged copies of both lists, taken by filterRows and reportRows and written back by
 * showRows, so showRows must run before the list controls are read or changed directly. save
 * guards unsaved work, and its kCancelled answer tells the caller to stop.
 */
#include "frmmetrics.h"

#include "filterparser.h"
#include "frmabout.h"
#include "frmnewfilter.h"
#include "loadedfilterdialogs.h"
#include "frmtime.h"
#include "metricsmain.h"
#include "metricsstate.h"
#include "metricstexts.h"
#include "modgeneral.h"
#include "recentfiles.h"
#include "reportfile.h"
#include "reportrun.h"
#include "windowhelpers.h"

#include "com/activation.h"
#include "com/error.h"
#include "ui/checkbox.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/commondialog.h"
#include "ui/control.h"
#include "ui/controlerror.h"
#include "ui/doevents.h"
#include "ui/forms.h"
#include "ui/frame.h"
#include "ui/helpservice.h"
#include "ui/keys.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/msgboxstyle.h"
#include "ui/progressbar.h"
#include "ui/services.h"
#include "ui/statusbar.h"
#include "ui/waitcursor.h"
#include "vb/datefunctions.h"
#include "win/path.h"

#include <QApplication>
#include <QMenuBar>

namespace metrics {

namespace {

// Texts.
constexpr int32_t kCaptionStart = 11056;
constexpr int32_t kCaptionEnd = 11057;
constexpr int32_t kReportExtension = 11059;
constexpr int32_t kReportFilter = 11060;
constexpr int32_t kUntitledFileName = 11061;
constexpr int32_t kNewColumnLabel = 11055;
constexpr int32_t kFilterFilterName = 5013;
constexpr int32_t kCannotDeleteBase = 6002;
constexpr int32_t kDiscardFilters = 6010;
constexpr int32_t kLabelTooLong = 6030;
constexpr int32_t kViewQueryRefused = 6032;
constexpr int32_t kViewsSkipped = 6034;
constexpr int32_t kFolderRefused = 60016;
constexpr int32_t kSaved = 60019;

constexpr int kLabelLimit = 64;
// Item data in the view combo: -1 marks the entry for all types and 0 an entry for one type. Other
// values are the key of a view, and selectBase branches on this.
constexpr int32_t kAllTypesData = -1;
constexpr int32_t kTypeData = 0;
constexpr int32_t kAttributeMatrix = 1;
// Selector codes for the "Item" property. They differ between collections: 3 means by name on
// "Views" but by position on "ReqTypes", so the kView and kType constants must not be mixed.
constexpr int32_t kViewByKey = 1;
constexpr int32_t kViewByPosition = 2;
constexpr int32_t kViewByName = 3;
constexpr int32_t kTypeByPosition = 3;
constexpr int32_t kTypeByPrefix = 4;
constexpr int32_t kAttributesReloaded = 8;
constexpr int32_t kOpenFlags = 36868;
constexpr int32_t kSaveFlags = 6;
// Equals the message box's Cancel answer. save also returns it when the report could not be saved,
// so callers need just one test.
constexpr int32_t kCancelled = 2;
// The object-error base plus 1160: a view of a related project that is not open.
constexpr int32_t kViewNotReachable = int32_t(0x80040488);
const QString kFilterSeparator = QStringLiteral(" AND ");

// Filter types whose events the time axis counts.
constexpr std::array kChangeFilterTypes = {11040, 11041, 11042, 11043, 11044};

// Keeps the trailing separator and accepts both kinds of slash: "C:\data\plan.x" gives "C:\data\".
// A bare file name gives an empty string.
QString folderOf(const QString& path) {
    const int slash = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

}  // namespace

// Receives the Action event of the project's application.
class FrmMetrics::ActionSink final : public com::AutomationObject<ActionSink> {
public:
    explicit ActionSink(FrmMetrics* window) : m_window(window) {}
    // Only the action code is used; the other parameters are there to match the event's signature.
    void action(int32_t code, int32_t, const QString&, const com::Variant&, int32_t, int32_t) {
        if (m_window)
            m_window->applicationAction(code);
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<ActionSink>().method("Action", &ActionSink::action);
        return table;
    }
    // QPointer turns null when the window is destroyed, so an event that arrives late, while the
    // application still holds the sink, is dropped.
    QPointer<FrmMetrics> m_window;
};

FrmMetrics::FrmMetrics(MetricsState& s, QWidget* parent) : FrmMetrics(s, ui::Services::current(), parent) {}

FrmMetrics::FrmMetrics(MetricsState& s, ui::Services& services, QWidget* parent)
    : ui::Form(QStringLiteral("frmMetrics"), services, parent),
      m_state(s),
      m_filterDialogs(std::make_unique<LoadedFilterDialogs>(s, *this, services)) {
    build();
}

FrmMetrics::~FrmMetrics() {
    // Covers a window destroyed without onUnload. After onUnload it has nothing left to do,
    // because the first call cleared the cookie.
    unadviseApplication();
}

// Returns the filter chooser, creating it on first use and again after it has been unloaded. A new
// call may therefore destroy the earlier object, so callers should not keep the reference.
FrmNewFilter& FrmMetrics::newFilter() {
    if (!m_newFilter || !m_newFilter->isLoaded()) {
        m_newFilter = std::make_unique<FrmNewFilter>(m_state, *this, services());
        m_newFilter->load();
    }
    return *m_newFilter;
}

void FrmMetrics::closeFilterDialogs() {
    m_filterDialogs->unloadBaseDialogs();
}

// Adds one row at the end of the filter list: the label in column 0, the expression in column 1,
// and the query text as the tag of column 1, where addColumn looks for it. Staged rows are written
// back first; a later showRows would otherwise clear the list and lose the new row.
void FrmMetrics::appendFilterRow(const ListRow& row) {
    showRows();
    const int added = lvwQuery->addItem(QString(), row.label);
    lvwQuery->setSubItem(added, 1, row.expression);
    lvwQuery->setSubItemTag(added, 1, row.criterion);
    if (row.selected)
        lvwQuery->setSelectedItem(added);
    cmdDelFilter->setEnabled(true);
}

void FrmMetrics::build() {
    setBorderStyle(BorderStyle::FixedSingle);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setKeyPreview(true);
    buildMenus();
    // The design height and the top of the controls grow by the same amount to make room for the
    // menu bar: the query frame sits at 330 + 60 = 390.
    constexpr double kMenuHeight = 330;
    setDesignSize(7800, 7650 + kMenuHeight);
    const double top = kMenuHeight;

    auto* fraQuery = add<ui::Frame>(QStringLiteral("fraQuery"), {120, top + 60, 7560, 3480});
    ui::Control::setTag(fraQuery, QStringLiteral("11021"));
    auto* lblViews = add<ui::Label>(QStringLiteral("lblViews"), {120, 300, 2000, 255}, fraQuery);
    ui::Control::setTag(lblViews, QStringLiteral("11022"));
    cboViews = add<ui::ComboBox>(QStringLiteral("cboViews"), {120, 570, 5760, 315}, fraQuery, ui::ComboBox::Style::DropDownList);
    auto* lblFilters = add<ui::Label>(QStringLiteral("lblFilters"), {120, 990, 2000, 255}, fraQuery);
    ui::Control::setTag(lblFilters, QStringLiteral("11051"));
    lvwQuery = add<ui::ListView>(QStringLiteral("lvwQuery"), {120, 1260, 5760, 2040}, fraQuery);
    lvwQuery->addColumn(QString(), 1700, 0, QStringLiteral("11065"));
    lvwQuery->addColumn(QString(), 3950, 0, QStringLiteral("11066"));
    cmdNew = add<ui::CommandButton>(QStringLiteral("cmdNew"), {6000, 1260, 1440, 375}, fraQuery);
    ui::Control::setTag(cmdNew, QStringLiteral("11024"));
    cmdDelFilter = add<ui::CommandButton>(QStringLiteral("cmdDelFilter"), {6000, 1740, 1440, 375}, fraQuery);
    ui::Control::setTag(cmdDelFilter, QStringLiteral("11025"));
    cmdAddCol = add<ui::CommandButton>(QStringLiteral("cmdAddCol"), {6000, 2925, 1440, 375}, fraQuery);
    ui::Control::setTag(cmdAddCol, QStringLiteral("11026"));

    fraReport = add<ui::Frame>(QStringLiteral("fraReport"), {120, top + 3660, 7560, 3000});
    ui::Control::setTag(fraReport, QStringLiteral("11027"));
    lblQueries = add<ui::Label>(QStringLiteral("lblQueries"), {120, 300, 2000, 255}, fraReport);
    ui::Control::setTag(lblQueries, QStringLiteral("11052"));
    lvwReport = add<ui::ListView>(QStringLiteral("lvwReport"), {120, 570, 5760, 2280}, fraReport);
    lvwReport->addColumn(QString(), 1700, 0, QStringLiteral("11064"));
    lvwReport->addColumn(QString(), 3950, 0, QStringLiteral("11066"));
    // Lets the user rename a column in place; the new text passes through afterLabelEdit, which
    // limits its length.
    lvwReport->setLabelEdit(ui::ListView::LabelEdit::Automatic);
    cmdUp = add<ui::CommandButton>(QStringLiteral("cmdUp"), {6000, 570, 1440, 375}, fraReport);
    ui::Control::setTag(cmdUp, QStringLiteral("11031"));
    cmdDown = add<ui::CommandButton>(QStringLiteral("cmdDown"), {6000, 1050, 1440, 375}, fraReport);
    ui::Control::setTag(cmdDown, QStringLiteral("11032"));
    cmdRemove = add<ui::CommandButton>(QStringLiteral("cmdRemove"), {6000, 1530, 1440, 375}, fraReport);
    ui::Control::setTag(cmdRemove, QStringLiteral("11033"));
    chkDetails = add<ui::CheckBox>(QStringLiteral("chkDetails"), {6000, 2100, 1440, 255}, fraReport);
    ui::Control::setTag(chkDetails, QStringLiteral("11028"));
    // Both check boxes stay hidden but still hold state: toggleShowRequirements sets them, and
    // detailsValue and attValueValue report them.
    chkDetails->setVisible(false);
    chkAttValue = add<ui::CheckBox>(QStringLiteral("chkAttValue"), {6000, 2400, 1440, 255}, fraReport);
    ui::Control::setTag(chkAttValue, QStringLiteral("11029"));
    chkAttValue->setVisible(false);

    cmdRun = add<ui::CommandButton>(QStringLiteral("cmdRun"), {6240, top + 6780, 1440, 375});
    ui::Control::setTag(cmdRun, QStringLiteral("11030"));
    prgReport = add<ui::ProgressBar>(QStringLiteral("prgReport"), {120, top + 6840, 5880, 255});
    prgReport->setTextVisible(false);
    stbStatus = add<ui::StatusBar>(QStringLiteral("stbStatus"), {0, top + 7300, 7800, 330});
    cmdlgDialog = addComponent<ui::CommonDialog>(QStringLiteral("cmdlgDialog"), services());

    // The report part starts disabled because there is no column yet. EnableCommands(true) opens
    // it once a column is added or a report is loaded.
    cmdDelFilter->setEnabled(false);
    fraReport->setEnabled(false);
    lblQueries->setEnabled(false);
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);
    cmdRemove->setEnabled(false);
    cmdRun->setEnabled(false);

    connect(cboViews, &ui::ComboBox::click, this, &FrmMetrics::viewSelected);
    connect(cmdNew, &QPushButton::clicked, this, [this] {
        if (verify())
            newFilter().showModal();
    });
    connect(cmdDelFilter, &QPushButton::clicked, this, &FrmMetrics::deleteFilter);
    connect(cmdAddCol, &QPushButton::clicked, this, &FrmMetrics::addColumn);
    // The argument is subtracted from the row number, so 1 moves a column up and -1 moves it down.
    connect(cmdUp, &QPushButton::clicked, this, [this] { moveColumn(1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { moveColumn(-1); });
    connect(cmdRemove, &QPushButton::clicked, this, &FrmMetrics::removeColumn);
    connect(cmdRun, &QPushButton::clicked, this, &FrmMetrics::runFromButton);
    connect(lvwReport, &ui::ListView::itemClick, this, &FrmMetrics::itemClick);
    connect(lvwReport, &ui::ListView::afterLabelEdit, this, [this](int, QString& text, bool&) { afterLabelEdit(text); });
}

void FrmMetrics::buildMenus() {
    m_menuBar = new QMenuBar(this);
    // One row of a menu table. A null command leaves the entry unconnected, which suits separators
    // and the Exit entry, connected by hand further down.
    struct Entry {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
        void (FrmMetrics::*command)();
    };
    const auto addMenu = [this](const char* name, const char* caption, std::initializer_list<Entry> entries) {
        auto* menu = addComponent<ui::Menu>(QString::fromLatin1(name));
        menu->setCaption(QString::fromLatin1(caption));
        for (const Entry& entry : entries) {
            const QString entryName = QString::fromLatin1(entry.name);
            // A caption of "-" makes a separator. It is still registered under its name, so
            // menuEntry can find it and hide it.
            QAction* action = QString::fromLatin1(entry.caption) == u"-" ? menu->addSeparatorItem(entryName)
                                                                         : menu->addItem(entryName, QString::fromLatin1(entry.caption));
            action->setShortcut(entry.shortcut);
            if (entry.command)
                connect(action, &QAction::triggered, this, entry.command);
        }
        m_menuBar->addMenu(menu);
        return menu;
    };
    ui::Menu* file = addMenu("mnuFile", "11001",
                             {{"mnuFileNew", "11002", QKeySequence(Qt::CTRL | Qt::Key_N), &FrmMetrics::newReport},
                              {"mnuFileOpen", "11003", QKeySequence(Qt::CTRL | Qt::Key_O), &FrmMetrics::openReport},
                              {"mnuSeperator", "-", {}, nullptr},
                              {"mnuFileSave", "11011", QKeySequence(Qt::CTRL | Qt::Key_S), &FrmMetrics::saveReport},
                              {"mnuFileSaveAs", "11012", {}, &FrmMetrics::saveReportAs},
                              {"mnuDash", "-", {}, nullptr},
                              {"mnuFileRun", "11010", QKeySequence(Qt::CTRL | Qt::Key_R), &FrmMetrics::ActivateRun},
                              {"mnDash2", "-", {}, nullptr},
                              {"mnuFileExit", "11004", QKeySequence(Qt::CTRL | Qt::Key_X), nullptr},
                              {"mnuFileRecent0", "-", {}, nullptr}});
    // Exit needs a lambda because unload takes an argument, while the table holds just member
    // functions without parameters.
    connect(menuEntry(QStringLiteral("mnuFileExit")), &QAction::triggered, this, [this] { unload(UnloadMode::Code); });
    // Entry 0 is the separator already in the table, so the file entries start at 1. Their caption
    // ids follow on from 11005: entry 1 gets "11006", entry 2 "11007".
    for (int i = 1; i < kRecentFileItems; ++i) {
        QAction* recent = file->addItem(QStringLiteral("mnuFileRecent%1").arg(i), QString::number(11005 + i));
        connect(recent, &QAction::triggered, this, [this, i] { openRecent(i); });
    }
    // Separator and entries stay hidden until showRecentItems shows the ones that are in use.
    for (int i = 0; i < kRecentFileItems; ++i)
        menuEntry(QStringLiteral("mnuFileRecent%1").arg(i))->setVisible(false);
    addMenu("Options", "11020",
            {{"mnuShowRequirements", "11019", QKeySequence(Qt::CTRL | Qt::Key_D), &FrmMetrics::toggleShowRequirements},
             {"mnuFileTime", "11013", QKeySequence(Qt::CTRL | Qt::Key_T), &FrmMetrics::showTime},
             {"mnuRefresh", "11063", QKeySequence(Qt::CTRL | Qt::Key_F), &FrmMetrics::refresh}});
    addMenu("mnuHelp", "11014",
            {{"mnuHelpContents", "11016", {}, &FrmMetrics::helpContents}, {"mnuSep", "-", {}, nullptr}, {"mnuHelpAbout", "11015", {}, &FrmMetrics::showAbout}});
    menuEntry(QStringLiteral("mnuShowRequirements"))->setCheckable(true);
    // Saving and running need a column, and the time settings need a change filter. EnableCommands
    // and CheckTimeEnable switch these entries on later.
    for (const char* name : {"mnuFileSave", "mnuFileSaveAs", "mnuFileRun", "mnuFileTime"})
        menuEntry(QString::fromLatin1(name))->setEnabled(false);
}

// Searches all menus of the window and returns null for an unknown name. Callers in this class use
// the result unchecked, so a name must match the tables in buildMenus exactly.
QAction* FrmMetrics::menuEntry(const QString& name) const {
    for (ui::Menu* menu : findChildren<ui::Menu*>())
        if (QAction* action = menu->item(name))
            return action;
    return nullptr;
}

// ---- MetricsWindow ----

std::vector<ListRow>& FrmMetrics::filterRows() {
    // While the rows are staged, repeated calls return the same vector, so changes made by one
    // caller are seen by the next. Reading the control again here would throw those changes away.
    if (m_filterRowsTaken)
        return m_filterRows;
    m_filterRowsTaken = true;
    m_filterRows.clear();
    // The fields are filled in the order label, expression, query text, selected, the same order
    // in which the dialogs build their rows.
    for (int row = 0; row < lvwQuery->itemCount(); ++row)
        m_filterRows.push_back({lvwQuery->itemText(row), lvwQuery->subItem(row, 1), lvwQuery->subItemTag(row, 1), lvwQuery->isSelected(row)});
    return m_filterRows;
}

std::vector<ListRow>& FrmMetrics::reportRows() {
    if (m_reportRowsTaken)
        return m_reportRows;
    // The report list has its own flag, so one list can be staged without the other.
    m_reportRowsTaken = true;
    m_reportRows.clear();
    for (int row = 0; row < lvwReport->itemCount(); ++row)
        m_reportRows.push_back(
            {lvwReport->itemText(row), lvwReport->subItem(row, 1), lvwReport->subItemTag(row, 1), lvwReport->isSelected(row)});
    return m_reportRows;
}

// Writes staged rows back to the controls and ends the staging. Lists that were not staged are
// left alone, so calling it with nothing pending does nothing. References from filterRows or
// reportRows should be fetched again afterwards, as later edits through an old one may never reach
// the control.
void FrmMetrics::showRows() {
    const auto fill = [](ui::ListView& view, const std::vector<ListRow>& rows) {
        view.clear();
        // The selection is applied after all rows exist. If several rows are marked, the last one
        // wins; if none is, no selection is set.
        int selected = -1;
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = view.addItem(QString(), rows[i].label);
            view.setSubItem(row, 1, rows[i].expression);
            view.setSubItemTag(row, 1, rows[i].criterion);
            if (rows[i].selected)
                selected = row;
        }
        if (selected >= 0)
            view.setSelectedItem(selected);
    };
    if (m_filterRowsTaken)
        fill(*lvwQuery, m_filterRows);
    if (m_reportRowsTaken)
        fill(*lvwReport, m_reportRows);
    // From here on the controls are the source again, and the next filterRows or reportRows call
    // takes a new copy.
    m_filterRowsTaken = false;
    m_reportRowsTaken = false;
}

QStringList FrmMetrics::viewEntries() const {
    QStringList entries;
    for (int i = 0; i < cboViews->listCount(); ++i)
        entries << cboViews->list(i);
    return entries;
}

int32_t FrmMetrics::selectedView() const {
    return cboViews->listIndex();
}

void FrmMetrics::repaintProgress() {
    // A maximum below the minimum is raised to the minimum, and the value is held inside the
    // range: with 0 to 10, a value of 12 shows as 10. repaint draws at once, so progress is
    // visible even while a run keeps the event loop waiting.
    prgReport->setRange(m_progress.minimum, std::max(m_progress.minimum, m_progress.maximum));
    prgReport->setValue(std::clamp(m_progress.value, prgReport->minimum(), prgReport->maximum()));
    prgReport->repaint();
}

void FrmMetrics::setStatusText(const QString& text) {
    stbStatus->setPanelText(1, text);
}

QString FrmMetrics::statusText() const {
    return stbStatus->panelText(1);
}

int32_t FrmMetrics::detailsValue() const {
    return chkDetails->value();
}

void FrmMetrics::setDetailsValue(int32_t value) {
    chkDetails->setValue(value);
}

int32_t FrmMetrics::attValueValue() const {
    return chkAttValue->value();
}

void FrmMetrics::setAttValueValue(int32_t value) {
    chkAttValue->setValue(value);
}

bool FrmMetrics::showRequirementsChecked() const {
    return menuEntry(QStringLiteral("mnuShowRequirements"))->isChecked();
}

void FrmMetrics::setShowRequirementsChecked(bool checked) {
    menuEntry(QStringLiteral("mnuShowRequirements"))->setChecked(checked);
}

bool FrmMetrics::fileTimeEnabled() const {
    return menuEntry(QStringLiteral("mnuFileTime"))->isEnabled();
}

void FrmMetrics::setFileTimeEnabled(bool enabled) {
    menuEntry(QStringLiteral("mnuFileTime"))->setEnabled(enabled);
}

// Throws std::out_of_range for an index outside the table; a negative index becomes a huge size_t
// and is caught the same way.
RecentFileItem& FrmMetrics::recentFileItem(int32_t index) {
    // The engine writes the items, then the window shows them (showRecentItems).
    return m_recent.at(size_t(index));
}

// Copies the table to the menu and must follow each change made through recentFileItem. Entry 0 is
// the separator, so its visibility is set but not its text.
void FrmMetrics::showRecentItems() {
    for (int i = 0; i < kRecentFileItems; ++i) {
        QAction* entry = menuEntry(QStringLiteral("mnuFileRecent%1").arg(i));
        entry->setVisible(m_recent[size_t(i)].visible);
        if (i > 0 && m_recent[size_t(i)].visible)
            entry->setText(m_recent[size_t(i)].caption);
    }
}

int32_t FrmMetrics::hwnd() const {
    return const_cast<FrmMetrics*>(this)->ui::Form::hwnd();
}

// ---- life ----

void FrmMetrics::onLoad() {
    m_state.reportChanged = false;
    m_hasReportFile = false;
    // Needs m_state.project to be set already; without a project no events are received and
    // LoadViews leaves the combo empty.
    adviseApplication();
    LoadViews();
    // Entry 0 stands for all types, so entry 1, normally the first type, becomes the starting
    // base.
    MakeSelectedView(1);
    m_state.relativeInterval = true;
    m_state.date2 = vb::date();
    // The default time span runs from yesterday to today: with today the 10th, date1 is the 9th.
    m_state.date1 = vb::dateAdd(QStringLiteral("d"), -1, m_state.date2);
    setStatusText(m_state.text(res::kReady));
    stbStatus->setPanelWidth(1, scaleWidth());
    LoadRecentFiles(m_state);
    showRecentItems();
    m_state.reportTitle = m_state.text(res::kUntitled);
    buildCaption();
    LocalizeForm(m_state, *this);
    SetFormFont(m_state, *this);
}

// Refuses to close when the user cancels, and also when a requested save did not succeed, since
// save reports both as kCancelled.
bool FrmMetrics::onQueryUnload(UnloadMode) {
    return save(m_state.reportChanged, true) != kCancelled;
}

void FrmMetrics::onUnload() {
    // In batch mode saveWorkbook decides whether Excel is told to quit, otherwise excelCreated
    // does. A failing "Quit" is ignored so that the rest of the cleanup still runs.
    const bool quitExcel = m_state.batchMode ? m_state.saveWorkbook : m_state.excelCreated;
    if (quitExcel && m_state.excelApp) {
        try {
            com::callMethod(*m_state.excelApp, "Quit");
        } catch (const com::Error&) {
        }
    }
    // Unloads the other loaded forms from the last window to the first. This window is left out
    // because it is the one being unloaded.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto* form = qobject_cast<ui::Form*>(*it); form && form != this && form->isLoaded())
            form->unload(UnloadMode::Owner);
    // The event connection is ended before the object references are released, so no action
    // reaches a window whose state is already empty.
    unadviseApplication();
    m_state.project = {};
    m_state.veltraApp = {};
    m_state.guiApp = {};
    m_state.excelApp = {};
}

bool FrmMetrics::onKeyDown(int keyCode, int) {
    return helpOnF1(m_state, keyCode, kMainWindowHelp, hwnd());
}

// Connects this window to the events of the current project's application. Any earlier connection
// is ended first, so calling it again after a project change does not deliver an action twice.
void FrmMetrics::adviseApplication() {
    unadviseApplication();
    if (!m_state.project)
        return;
    const com::Variant app = com::getProperty(*m_state.project, "Application");
    m_veltraApp = app.isObject() ? app.toObject() : com::Ptr<com::Dispatchable>();
    if (!m_veltraApp)
        return;
    m_sink = com::makeObject<ActionSink>(this);
    // The cookie identifies this connection and is what "Unadvise" needs later. Zero stands for
    // not connected.
    m_cookie = com::callMethod(*m_veltraApp, "Advise", com::Variant(m_sink)).toLong();
}

// Can be called at any time, also twice. Errors from "Unadvise" are swallowed because the
// application may already be gone, and the members are cleared in either case.
void FrmMetrics::unadviseApplication() {
    if (m_veltraApp && m_cookie) {
        try {
            com::callMethod(*m_veltraApp, "Unadvise", m_cookie);
        } catch (const com::Error&) {
        }
    }
    m_veltraApp = {};
    m_sink = {};
    m_cookie = 0;
}

// When the attributes were reloaded, the base attributes are read again, provided that the project
// can still be verified.
void FrmMetrics::applicationAction(int32_t code) {
    if (code != kAttributesReloaded)
        return;
    if (VerifyCurrentProject(m_state, hwnd()))
        LoadBaseAttributes(m_state);
}

void FrmMetrics::buildCaption() {
    setCaption(m_state.title() + m_state.text(kCaptionStart) + m_state.reportTitle + m_state.text(kCaptionEnd));
}

bool FrmMetrics::verify() {
    return VerifyCurrentProject(m_state, 0);
}

void FrmMetrics::warnError(const QString& text) {
    m_state.showMessage(text, ui::msgbox::Exclamation);
}

// ---- base views ----

void FrmMetrics::LoadViews() {
    // Stays in force until the method returns, so filling the combo does not run viewSelected for
    // a half-built list. That is why viewSelected is called by hand near the end.
    const QSignalBlocker quiet(cboViews);
    cboViews->clear();
    if (!m_state.project)
        return;
    cboViews->addItem(m_state.text(res::kAllTypes), kAllTypesData);
    int skipped = 0;
    try {
        com::Ptr<com::Dispatchable> types = com::getProperty(*m_state.project, "ReqTypes").toObject();
        // Keys of the types in this project, used below to leave out views whose primary type is
        // not among them.
        QStringList typeKeys;
        const int32_t typeCount = com::getProperty(*types, "Count").toLong();
        for (int32_t i = 1; i <= typeCount; ++i) {
            com::Ptr<com::Dispatchable> type = com::getProperty(*types, "Item", i, kTypeByPosition).toObject();
            typeKeys << QStringLiteral("[%1]").arg(com::getProperty(*type, "Key").toLong());
            cboViews->addItem(m_state.text(res::kTypeEntryStart) + com::getProperty(*type, "ReqPrefix").toString() +
                                  m_state.text(res::kTypeEntryEnd),
                              kTypeData);
        }
        RefreshViews(m_state);
        // The external-project test below costs several calls per view, so it is made just when
        // there is more than one related context. A null collection counts as 0.
        com::Ptr<com::Dispatchable> contexts = com::getProperty(*m_state.project, "RelatedProjectContexts").toObject();
        const int32_t contextCount = contexts ? com::getProperty(*contexts, "Count").toLong() : 0;
        com::Ptr<com::Dispatchable> views = com::getProperty(*m_state.project, "Views").toObject();
        const int32_t viewCount = com::getProperty(*views, "Count").toLong();
        for (int32_t i = 1; i <= viewCount; ++i) {
            try {
                com::Ptr<com::Dispatchable> view = com::getProperty(*views, "Item", i, kViewByPosition).toObject();
                if (!view || com::getProperty(*view, "ViewType").toLong() != kAttributeMatrix)
                    continue;
                const QString typeKey = QStringLiteral("[%1]").arg(com::getProperty(*view, "PrimaryReqTypeKey").toLong());
                // Such views are counted and reported in one message at the end. Views of another
                // kind or from an external project are passed over silently.
                if (!typeKeys.contains(typeKey)) {
                    ++skipped;
                    continue;
                }
                if (contextCount > 1) {
                    com::Ptr<com::Dispatchable> query = com::getProperty(*view, "PrimaryQuery").toObject();
                    com::Ptr<com::Dispatchable> definition = com::getProperty(*query, "QueryDef").toObject();
                    com::Ptr<com::Dispatchable> spec = com::getProperty(*definition, "ProjStructSpec").toObject();
                    if (com::getProperty(*spec, "IsExtProj").toBool())
                        continue;
                }
                com::Ptr<com::Dispatchable> type = com::getProperty(*view, "PrimaryReqType").toObject();
                // The view's key becomes the item data, so selectBase can find the view without
                // taking the entry text apart.
                cboViews->addItem(com::getProperty(*type, "ReqPrefix").toString() + m_state.text(res::kViewEntrySeparator) +
                                      com::getProperty(*view, "Name").toString(),
                                  com::getProperty(*view, "Key").toLong());
            } catch (const com::Error& e) {
                // An unreachable view is passed over and the loop goes on. Any other error goes to
                // the outer handler and ends the listing.
                if (e.number() != kViewNotReachable)
                    throw;
            }
        }
    } catch (const com::Error&) {
        return;  // the entries listed so far stay; none is selected
    }
    cboViews->setListIndex(0);
    viewSelected();
    if (skipped > 0)
        m_state.showMessage(m_state.textS(kViewsSkipped, QString::number(skipped)), ui::msgbox::Exclamation);
}

// Selects an entry as if the user had clicked it. It does nothing when the index is out of range
// or the combo holds at most one entry. If the entry is already current, viewSelected is called
// directly, because no change of index would announce it.
void FrmMetrics::MakeSelectedView(int32_t index) {
    if (cboViews->listCount() <= 1 || index < 0 || index >= cboViews->listCount())
        return;
    if (cboViews->listIndex() == index)
        viewSelected();
    else
        cboViews->setListIndex(index);
}

// Reacts to a new base choice. m_lastView remembers the accepted entry, so choosing it again
// changes nothing, and a refused change can be taken back.
void FrmMetrics::viewSelected() {
    showRows();
    const int32_t index = cboViews->listIndex();
    if (index == m_lastView)
        return;
    const auto restore = [this] {
        // Blocks the combo's signals, so putting the old entry back is not handled as another
        // choice.
        const QSignalBlocker quiet(cboViews);
        cboViews->setListIndex(m_lastView);
    };
    if (index < 0) {
        restore();
        return;
    }
    // Row 0 is the base itself, so a question is asked from two rows on. With the base row alone
    // there are no filters to lose.
    if (lvwQuery->itemCount() > 1 &&
        m_state.showMessage(m_state.text(kDiscardFilters), ui::msgbox::Question | ui::msgbox::YesNo) != ui::msgbox::AnswerYes) {
        restore();
        return;
    }
    m_lastView = index;
    try {
        selectBase(index);
    } catch (const com::Error&) {
        verify();
    }
}

// Makes the given combo entry the base: works out its query text and type key, reloads what
// depends on them, and leaves the filter list with the base row alone. Returns false, with the
// list untouched, if the engine rejects the view's query.
bool FrmMetrics::selectBase(int32_t index) {
    const int32_t data = cboViews->itemData(index);
    QString baseQuery;
    int32_t baseKey = -1;
    if (data == kAllTypesData) {
        baseQuery = kAllTypesCriterion;
    } else if (data != kTypeData) {
        com::Ptr<com::Dispatchable> views = com::getProperty(*m_state.project, "Views").toObject();
        com::Ptr<com::Dispatchable> view = com::getProperty(*views, "Item", data, kViewByKey).toObject();
        com::Ptr<com::Dispatchable> query = com::getProperty(*view, "PrimaryQuery").toObject();
        const QString text = query ? com::getProperty(*query, "QueryString").toString() : QString();
        // A view without query text skips validation and gives an empty base query, which
        // addColumn later leaves out.
        if (!text.isEmpty()) {
            com::Ptr<com::Dispatchable> engine = ProjectQueryEngine(*m_state.project);
            com::Variant project{m_state.project};
            com::Variant errorText{QString()};
            com::Variant definition;
            // The by-reference arguments point at the local variants, which therefore have to live
            // until invoke returns. Their new contents are not used; a non-zero result alone means
            // that the query was rejected.
            std::vector<com::Variant> args{com::Variant(1), com::Variant(2), com::Variant::byRef(project), com::Variant(text),
                                           com::Variant::byRef(errorText), com::Variant::byRef(definition)};
            if (engine->invoke(com::MemberName("Validate2"), com::InvokeKind::Method, args).toLong() != 0) {
                m_state.showMessage(m_state.text(kViewQueryRefused), ui::msgbox::Exclamation);
                return false;
            }
        }
        baseQuery = text.trimmed();
        baseKey = com::getProperty(*view, "PrimaryReqTypeKey").toLong();
    } else {
        const QString entry = cboViews->list(index);
        const int start = int(m_state.text(res::kTypeEntryStart).size());
        // A type entry is start text, prefix, end text, as LoadViews built it. With one-character
        // markers, a six-character entry yields mid(1, 4), the four characters between them.
        const QString prefix = entry.mid(start, entry.size() - start - int(m_state.text(res::kTypeEntryEnd).size()));
        com::Ptr<com::Dispatchable> types = com::getProperty(*m_state.project, "ReqTypes").toObject();
        com::Ptr<com::Dispatchable> type = com::getProperty(*types, "Item", prefix, kTypeByPrefix).toObject();
        baseKey = com::getProperty(*type, "Key").toLong();
        baseQuery = QStringLiteral("ReqType.Key(%1)").arg(baseKey);
    }
    // The filter chooser is reset just when the base moves between all types (-1) and a single
    // type. Going from key 5 to -1 resets it; going from 5 to 7 does not. The test needs the old
    // key, so it comes before the assignment.
    if ((m_state.baseReqTypeKey == -1) != (baseKey == -1) && m_newFilter && m_newFilter->isLoaded())
        m_newFilter->form_reset();
    m_state.baseReqTypeKey = baseKey;
    UnloadFilterDialogs(m_state);
    LoadBaseAttributes(m_state);
    // The base becomes row 0 again, a position that deleteFilter, addColumn and checkBaseView rely
    // on.
    lvwQuery->clear();
    const int row = lvwQuery->addItem(QString(), m_state.text(res::kBaseLabel));
    lvwQuery->setSubItem(row, 1, m_state.text(res::kBaseExpression) + cboViews->list(index));
    lvwQuery->setSubItemTag(row, 1, baseQuery);
    return true;
}

// Checks that the view named in the base row still exists. The result is inverted: true means the
// base is gone, the user has been told, the views are reloaded and entry 1 is requested, so the
// caller must stop.
bool FrmMetrics::checkBaseView() {
    const QString base = lvwQuery->subItem(0, 1);
    // An expression containing "<" is accepted without looking for a view.
    if (base.contains(u'<'))
        return false;
    // Cuts the view name out of the expression: "BASE = FEAT: Open" becomes " FEAT: Open" after
    // the marker, " Open" after the colon, and "Open" once trimmed. Without a colon the whole rest
    // is used, because -1 + 1 is 0.
    QString name = base.mid(base.indexOf(QStringLiteral("BASE =")) + 6);
    name = name.mid(name.indexOf(u':') + 1);
    if (const int cut = name.indexOf(QStringLiteral(" AND")); cut >= 0)
        name = name.left(cut);
    name = name.trimmed();
    RefreshViews(m_state);
    com::Ptr<com::Dispatchable> views = com::getProperty(*m_state.project, "Views").toObject();
    com::Ptr<com::Dispatchable> view = com::getProperty(*views, "Item", name, kViewByName).toObject();
    if (view && com::callMethod(*views, "IsInKeyset", com::getProperty(*view, "Key")).toBool())
        return false;
    m_state.showMessage(m_state.text(res::kBaseNotFound), ui::msgbox::Exclamation);
    LoadViews();
    MakeSelectedView(1);
    return true;
}

// ---- filters and columns ----

void FrmMetrics::deleteFilter() {
    showRows();
    if (!verify())
        return;
    const int row = lvwQuery->selectedItem();
    if (row < 0)
        return;
    // The base row cannot be deleted, as each column is built on it.
    if (row == 0) {
        m_state.showMessage(m_state.text(kCannotDeleteBase), ui::msgbox::Exclamation);
        return;
    }
    lvwQuery->removeItem(row);
    // The selection moves to the row above. If that is the base row, the delete button is switched
    // off.
    lvwQuery->setSelectedItem(row - 1);
    if (row - 1 == 0)
        cmdDelFilter->setEnabled(false);
}

// Folds the base and all filter rows into one new report column: expressions joined with " AND "
// for display, query texts merged for the engine. The base row stays for the next column, while
// the filter rows are used up.
void FrmMetrics::addColumn() {
    showRows();
    try {
        if (!verify() || checkBaseView())
            return;
        m_state.reportChanged = true;
        QString expression;
        QString query;
        bool relationship = false;
        for (int row = 0; row < lvwQuery->itemCount(); ++row) {
            expression += lvwQuery->subItem(row, 1) + kFilterSeparator;
            const QString rowQuery = lvwQuery->subItemTag(row, 1);
            if (rowQuery.isEmpty())
                continue;
            if (rowQuery.contains(QStringLiteral("RelCriteria"), Qt::CaseInsensitive))
                relationship = true;
            // Once a row with RelCriteria has been met, it and all later rows go in at the first
            // blank instead of at the end. "ReqType.Key(5) " plus "RelCriteria(x)" gives
            // "ReqType.Key(5) RelCriteria(x) "; a following "y" gives "ReqType.Key(5) y
            // RelCriteria(x) ". If there is no text yet, the row is simply appended.
            const int blank = query.indexOf(u' ');
            if (relationship && !query.isEmpty() && blank >= 0)
                query.replace(blank, 1, u' ' + rowQuery + u' ');
            else
                query += rowQuery + u' ';
        }
        // Removes from the bottom up, so the remaining row numbers stay valid, and stops before
        // row 0, the base.
        for (int row = lvwQuery->itemCount() - 1; row >= 1; --row)
            lvwQuery->removeItem(row);
        const int column = lvwReport->addItem(QString(), m_state.text(kNewColumnLabel));
        // The loop leaves a separator at the end: "A AND B AND " has 12 characters, and dropping
        // the last 5 gives "A AND B". The query loses its single trailing blank in the same way.
        lvwReport->setSubItem(column, 1, expression.left(expression.size() - kFilterSeparator.size()));
        lvwReport->setSubItemTag(column, 1, query.isEmpty() ? QString() : query.left(query.size() - 1));
        lvwReport->setSelectedItem(column);
        lvwReport->ensureVisible(column);
        CheckTimeEnable();
        cmdDelFilter->setEnabled(false);
        EnableCommands(true);
        // Has to follow EnableCommands, which switches both move buttons off.
        itemClick(column);
    } catch (const com::Error&) {
        // ends at the failing step
    }
}

// Changes the text in place, so the caller's label is the shortened one: 70 characters are cut to
// the first 64 after the message.
void FrmMetrics::afterLabelEdit(QString& label) {
    if (label.size() <= kLabelLimit)
        return;
    m_state.showMessage(m_state.text(kLabelTooLong), ui::msgbox::Exclamation);
    label = label.left(kLabelLimit);
}

void FrmMetrics::itemClick(int row) {
    if (row < 0)
        return;
    // The first row cannot go up and the last cannot go down. With three columns, row 0 enables
    // just the down button, row 1 both, row 2 just the up button.
    cmdUp->setEnabled(row > 0);
    cmdDown->setEnabled(row < lvwReport->itemCount() - 1);
}

void FrmMetrics::ActivateReportClick() {
    // The engine's loader has filled the lists: show them.
    showRows();
    itemClick(lvwReport->selectedItem());
}

// Swaps the selected column with its neighbour. From row 2, direction 1 gives target 1 and
// direction -1 gives target 3; a target outside the list, or no selection, ends the method.
void FrmMetrics::moveColumn(int direction) {
    if (!verify())
        return;
    const int p = lvwReport->selectedItem();
    const int q = p - direction;
    if (p < 0 || q < 0 || q >= lvwReport->itemCount())
        return;
    // Starts from a fresh copy, so the row numbers read from the control match the staged rows
    // that are swapped.
    showRows();
    std::vector<ListRow>& rows = reportRows();
    std::swap(rows[size_t(p)], rows[size_t(q)]);
    // The mark is cleared on all rows and set on the moved one, so the selection follows the
    // column when showRows rebuilds the list.
    for (ListRow& row : rows)
        row.selected = false;
    rows[size_t(q)].selected = true;
    showRows();
    itemClick(q);
    lvwReport->ensureVisible(q);
}

void FrmMetrics::removeColumn() {
    showRows();
    m_state.reportChanged = true;
    if (!verify())
        return;
    const int row = lvwReport->selectedItem();
    if (row < 0)
        return;
    lvwReport->removeItem(row);
    // A negative selection after the removal is taken as no column to work on, and the report
    // commands are switched off.
    const int selected = lvwReport->selectedItem();
    if (selected >= 0) {
        lvwReport->setSelectedItem(selected);
        itemClick(selected);
    } else {
        EnableCommands(false);
    }
    // The removed column may have been the last one with a change filter, in which case the time
    // entry has to be disabled.
    CheckTimeEnable();
}

// Allows the time settings when at least one column holds a filter of a change type. Each column's
// expression is parsed again, and filter types are compared by their displayed text.
void FrmMetrics::CheckTimeEnable() {
    const ui::WaitCursor wait(services().cursor());
    showRows();
    int changes = 0;
    for (const ListRow& column : reportRows()) {
        const ReqFilters filters = ParseFilterExpression(m_state, column.expression);
        for (const auto& filter : filters)
            for (const int32_t id : kChangeFilterTypes)
                if (filter.FilterType == m_state.text(id))
                    ++changes;
    }
    // Ends the staging begun by reportRows. Otherwise a later showRows would overwrite edits made
    // to the control in the meantime.
    showRows();
    setFileTimeEnabled(changes > 0);
}

// Switches the controls used to choose a base, build filters and open reports. The report part is
// handled by EnableCommands.
void FrmMetrics::ControlsEnabled(bool enable) {
    cboViews->setEnabled(enable);
    for (const char* name : {"mnuFileNew", "mnuFileOpen", "mnuFileTime", "mnuShowRequirements"})
        menuEntry(QString::fromLatin1(name))->setEnabled(enable);
    for (int i = 1; i < kRecentFileItems; ++i)
        menuEntry(QStringLiteral("mnuFileRecent%1").arg(i))->setEnabled(enable);
    cmdNew->setEnabled(enable);
    cmdDelFilter->setEnabled(enable);
    cmdAddCol->setEnabled(enable);
}

void FrmMetrics::EnableCommands(bool enable) {
    showRows();
    fraReport->setEnabled(enable);
    lvwReport->setEnabled(enable);
    lblQueries->setEnabled(enable);
    cmdRemove->setEnabled(enable);
    cmdRun->setEnabled(enable);
    for (const char* name : {"mnuFileRun", "mnuFileSave", "mnuFileSaveAs"})
        menuEntry(QString::fromLatin1(name))->setEnabled(enable);
    // The move buttons depend on the selected row, so they go off here even when enabling.
    // itemClick sets them again.
    cmdUp->setEnabled(false);
    cmdDown->setEnabled(false);
    // With a filter row below the base there is something to delete, whatever the argument.
    // ProjectClosed therefore empties the list before it calls this method.
    if (lvwQuery->itemCount() > 1)
        cmdDelFilter->setEnabled(true);
}

// ---- commands ----

int32_t FrmMetrics::save(bool changed, bool allowCancel) {
    // Nothing to save gives 0, which differs from kCancelled, so the caller goes on.
    if (!changed)
        return 0;
    const int buttons = allowCancel ? ui::msgbox::YesNoCancel : ui::msgbox::YesNo;
    const int answer = messageBox(m_state.text(res::kSaveChanges), ui::msgbox::Question | buttons, caption());
    if (answer == ui::msgbox::AnswerYes) {
        if (m_hasReportFile)
            saveReport();
        else
            saveReportAs();
        // Both save routes report failure through m_notSaved. Turning it into kCancelled keeps the
        // caller from discarding a report that was not written, even when no Cancel button was
        // offered.
        if (m_notSaved)
            return kCancelled;
    } else if (answer == ui::msgbox::AnswerNo) {
        // The changes were given up, so the next save call does not ask again. openRecent restores
        // the flag if its load fails.
        m_state.reportChanged = false;
    }
    return answer;
}

// Returns the window to an empty, untitled report. It does not ask about unsaved changes, so
// commands call save first.
void FrmMetrics::ResetForm() {
    showRows();
    lvwQuery->clear();
    lvwReport->clear();
    m_progress.value = 0;
    prgReport->setValue(prgReport->minimum());
    // LoadViews selects entry 0, and viewSelected returns at once because that equals m_lastView.
    // The base is then set a single time, by MakeSelectedView(1).
    m_lastView = 0;
    cmdDelFilter->setEnabled(false);
    setStatusText(m_state.text(res::kReady));
    m_state.reportTitle = m_state.text(res::kUntitled);
    m_state.reportPath.clear();
    buildCaption();
    chkDetails->setValue(0);
    chkAttValue->setValue(0);
    setShowRequirementsChecked(false);
    m_state.resetTimeSettings();
    LoadRecentFiles(m_state);
    showRecentItems();
    if (m_state.project) {
        LoadViews();
    } else {
        const QSignalBlocker quiet(cboViews);
        cboViews->clear();
    }
    MakeSelectedView(1);
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    // Closes the other loaded forms, as they may show data from the old report. Windows named
    // frmMetrics are spared.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto* form = qobject_cast<ui::Form*>(*it); form && form != this && form->isLoaded() && form->objectName() != u"frmMetrics")
            form->unload(UnloadMode::Code);
    EnableCommands(false);
}

// Empties and disables the window once the project is gone. The combo is cleared with its signals
// blocked, so viewSelected does not react to the missing entry.
void FrmMetrics::ProjectClosed() {
    showRows();
    {
        const QSignalBlocker quiet(cboViews);
        cboViews->clear();
    }
    lvwQuery->clear();
    lvwReport->clear();
    ControlsEnabled(false);
    EnableCommands(false);
}

void FrmMetrics::ActivateNew() {
    newReport();
}

void FrmMetrics::newReport() {
    try {
        if (!verify())
            return;
        if (save(m_state.reportChanged, true) != kCancelled)
            ResetForm();
    } catch (const com::Error& e) {
        warnError(e.description() + m_state.text(res::kFailureStep) + u'0');
    }
}

void FrmMetrics::openReport() {
    try {
        if (!verify() || save(m_state.reportChanged, true) == kCancelled)
            return;
        // The old report is cleared before the file dialog appears, so cancelling there leaves a
        // new report and not the previous one.
        ResetForm();
        cmdlgDialog->setInitDir(folderOf(com::getProperty(*m_state.project, "VLSFilepath").toString()));
        cmdlgDialog->setFlags(kOpenFlags);
        cmdlgDialog->setCancelError(true);
        cmdlgDialog->setDefaultExt(m_state.text(kReportExtension));
        cmdlgDialog->setFilter(m_state.text(kFilterFilterName) + m_state.text(kReportFilter));
        cmdlgDialog->setFileName(QString());
        try {
            cmdlgDialog->showOpen();
        } catch (const ui::ControlError&) {
            return;  // cancelled: a new, empty report
        }
        const QString path = cmdlgDialog->fileName();
        const bool loaded = LoadReportFile(m_state, path, QString(), QString());
        // Comes before the result is tested, so rows staged by the loader are also released when
        // loading failed.
        showRows();
        if (!loaded)
            return;
        m_hasReportFile = true;
        AddRecentFile(m_state, path);
        showRecentItems();
        m_state.reportPath = path;
        m_state.reportTitle = cmdlgDialog->fileTitle();
        buildCaption();
        EnableCommands(true);
        ActivateReportClick();
    } catch (const com::Error& e) {
        warnError(e.description());
    }
}

void FrmMetrics::openRecent(int entry) {
    try {
        const int32_t answer = save(m_state.reportChanged, true);
        if (answer == kCancelled || !verify())
            return;
        // The path is the menu caption without its first three characters, so the captions written
        // to the recent table must keep a prefix of exactly that length.
        const QString path = m_recent.at(size_t(entry)).caption.mid(3);
        // The staged rows go first; a failed load puts them back.
        showRows();
        // These are copies, not references, because the loader and showRows go on to reuse the
        // underlying vectors.
        const std::vector<ListRow> keptFilters = filterRows();
        const std::vector<ListRow> keptColumns = reportRows();
        showRows();
        const int32_t keptView = m_lastView;
        const bool keptTime = fileTimeEnabled();
        lvwQuery->clear();
        // Only the base row is kept while loading, so the old report's filter rows do not mix with
        // the loaded ones.
        if (!keptFilters.empty()) {
            const int row = lvwQuery->addItem(QString(), keptFilters.front().label);
            lvwQuery->setSubItem(row, 1, keptFilters.front().expression);
            lvwQuery->setSubItemTag(row, 1, keptFilters.front().criterion);
        }
        const bool loaded = LoadReportFile(m_state, path, QString(), QString());
        showRows();
        if (loaded) {
            ActivateReportClick();
            m_hasReportFile = true;
            m_state.reportPath = path;
            m_state.reportTitle = win::Path::fileName(path);
            buildCaption();
            EnableCommands(true);
            return;
        }
        // Calling filterRows and reportRows marks the lists as staged, and the assignment replaces
        // the contents. showRows then puts the old rows back on screen.
        filterRows() = keptFilters;
        reportRows() = keptColumns;
        showRows();
        {
            // Without the block, resetting the entry could run viewSelected, which may replace the
            // restored filters with a bare base row.
            const QSignalBlocker quiet(cboViews);
            cboViews->setListIndex(keptView);
        }
        m_lastView = keptView;
        setFileTimeEnabled(keptTime);
        // Answering No had cleared the flag, but the old report is back with its unsaved changes,
        // so it is marked as changed again.
        if (answer == ui::msgbox::AnswerNo)
            m_state.reportChanged = true;
    } catch (const com::Error& e) {
        warnError(e.description());
    }
}

void FrmMetrics::saveReport() {
    showRows();
    // ResetForm clears the path but leaves m_hasReportFile as it was, so save may come here for a
    // report that has no file yet. The empty path leads to the file dialog.
    if (m_state.reportPath.isEmpty()) {
        saveReportAs();
        return;
    }
    try {
        SaveReportFile(m_state, m_state.reportPath);
        showRows();
        m_state.reportChanged = false;
        m_notSaved = false;
        setStatusText(m_state.text(kSaved) + m_state.reportTitle);
    } catch (const com::Error& e) {
        warnError(e.description());
        m_notSaved = true;
    }
}

void FrmMetrics::saveReportAs() {
    showRows();
    // Starts as false and is set on each way out without a written file: a cancelled dialog, a
    // refused folder or an error.
    m_notSaved = false;
    try {
        // Created before the dialog opens, so a failure here is reported before the user has
        // picked a name.
        com::Ptr<com::Dispatchable> utilities = com::createObject(u"VlUtilities.SystemUtilities");
        cmdlgDialog->setInitDir(m_state.project ? folderOf(com::getProperty(*m_state.project, "VLSFilepath").toString()) : QString());
        cmdlgDialog->setFlags(kSaveFlags);
        cmdlgDialog->setCancelError(true);
        cmdlgDialog->setDefaultExt(m_state.text(kReportExtension));
        cmdlgDialog->setFilter(m_state.text(kFilterFilterName) + m_state.text(kReportFilter));
        cmdlgDialog->setFileName(m_state.reportPath.isEmpty() ? m_state.text(kUntitledFileName) : m_state.reportPath);
        try {
            cmdlgDialog->showSave();
        } catch (const ui::ControlError&) {
            m_notSaved = true;
            return;
        }
        const QString extension = u'.' + m_state.text(kReportExtension);
        QString path = cmdlgDialog->fileName();
        QString title = cmdlgDialog->fileTitle();
        // The extension is added to path and title alike, because the folder is found by taking
        // the title out of the path. With extension ".x", "C:\data\weekly" and "weekly" become
        // "C:\data\weekly.x" and "weekly.x", leaving "C:\data\".
        if (!path.endsWith(extension)) {
            path += extension;
            title += extension;
        }
        const QString folder = QString(path).remove(title);
        com::Variant reason{QString()};
        std::vector<com::Variant> args{com::Variant(folder), com::Variant(0), com::Variant::byRef(reason)};
        // The folder is checked before anything is written. A refusal counts as not saved, so a
        // pending close or new report stops as well.
        if (utilities->invoke(com::MemberName("IsRefusedFolder"), com::InvokeKind::Method, args).toBool()) {
            m_state.showMessage(m_state.text(kFolderRefused), ui::msgbox::Exclamation);
            m_notSaved = true;
            return;
        }
        SaveReportFile(m_state, path);
        showRows();
        m_state.reportPath = path;
        m_state.reportTitle = title;
        // The path, title and changed flag are updated after SaveReportFile has returned, so an
        // error there leaves the old values in place.
        m_state.reportChanged = false;
        buildCaption();
        setStatusText(m_state.text(kSaved) + title);
        AddRecentFile(m_state, m_state.reportPath);
        showRecentItems();
    } catch (const com::Error& e) {
        warnError(e.description());
        m_notSaved = true;
    }
}

// Runs the report. Staged rows are shown before the run so that it starts from the current lists,
// and again afterwards to release rows staged during it. The wait cursor lasts until the method
// returns.
void FrmMetrics::ActivateRun() {
    const ui::WaitCursor wait(services().cursor());
    ui::doEvents();
    showRows();
    RunReport(m_state);
    showRows();
}

void FrmMetrics::runFromButton() {
    if (verify())
        ActivateRun();
}

void FrmMetrics::toggleShowRequirements() {
    if (!verify())
        return;
    const bool checked = !showRequirementsChecked();
    setShowRequirementsChecked(checked);
    // The hidden check boxes follow the menu entry, so both settings take the same value, 1 or 0.
    chkDetails->setValue(checked ? 1 : 0);
    chkAttValue->setValue(checked ? 1 : 0);
}

void FrmMetrics::showTime() {
    // The dialog lives on the stack and is destroyed when the modal call returns.
    FrmTime dialog(m_state, *this, services());
    dialog.showModal();
}

void FrmMetrics::showAbout() {
    FrmAbout about(m_state, *this, services());
    about.showModal();
}

// Updates the project and picks up whichever one is now current in the client. If its path differs
// from the remembered one, the event connection and the whole window are rebuilt; otherwise the
// report being edited is kept.
void FrmMetrics::refresh() {
    try {
        if (save(m_state.reportChanged, true) == kCancelled || !m_state.guiApp)
            return;
        if (m_state.project) {
            com::callMethod(*m_state.project, "Refresh", true);
            com::Ptr<com::Dispatchable> bucket = com::getProperty(*m_state.project, "RequirementsBucket").toObject();
            com::callMethod(*bucket, "Sweep", com::Variant(int16_t(1)), 1);
            // The old reference is dropped before the current project is requested. If there is
            // none, the method ends with m_state.project empty.
            m_state.project = {};
        }
        m_state.project = com::callMethod(*m_state.guiApp, "CurrentProject").toObject();
        if (!m_state.project)
            return;
        const QString path = com::getProperty(*m_state.project, "VLSFilepath").toString();
        // Has to be worked out before projectPath is overwritten below.
        const bool switched = path != m_state.projectPath;
        if (switched)
            m_state.showMessage(m_state.text(res::kProjectSwitched), ui::msgbox::Exclamation);
        m_state.veltraApp = com::getProperty(*m_state.project, "Application").toObject();
        m_state.projectPath = path;
        com::letProperty(*m_state.veltraApp, "EventRaiseEnabled", com::Variant(true));
        if (switched) {
            // The window's lists described the other project.
            adviseApplication();
            ResetForm();
        }
    } catch (const com::Error&) {
        // Any COM error on the way is treated as having no project: the user is told, and the
        // window is emptied and disabled.
        m_state.showMessage(m_state.text(res::kNoProject), ui::msgbox::Exclamation);
        ProjectClosed();
    }
}

void FrmMetrics::helpContents() {
    // The dialog component also opens the help, so the file and command are set on it before
    // showHelp.
    cmdlgDialog->setHelpFile(HelpFilePath(m_state));
    cmdlgDialog->setHelpCommand(ui::HelpService::HelpTab);
    cmdlgDialog->showHelp();
}

}  // namespace metrics
