/*
 * Keeps the picker's filters (requirement type, location, excluded key), turns them into one query
 * and fills the window's list from the result. Most filter setters follow one path: store the
 * value, select the matching box entry, then call processSelection, which has gatherData rebuild
 * the list. The list shows texts only; m_reqKeys holds the key of each row at the same index, and
 * m_listingProject the project those keys belong to. OK, search and creation all depend on these
 * staying in step. The application is attached and the project set before filters are applied, and
 * late-bound callers reach everything through the dispatch table.
 */
#include "requirements/picker/reqbrowser.h"

#include "requirements/picker/frmreqbrowser.h"

#include "requirements/component.h"

#include "utilities/componentversion.h"
#include "utilities/currenterror.h"

#include "com/safearray.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"

#include <QStringList>

#include <cmath>

namespace vlrequirementgui::picker {

namespace {

// Resource ids of the picker's texts.
constexpr int32_t kAllTypesText = 16504;
constexpr int32_t kAllLocationsText = 16505;
constexpr int32_t kDatabaseOnlyText = 16506;
constexpr int32_t kDocumentText = 16511;
constexpr int32_t kNoText = 16039;
constexpr int32_t kStartReached = 16611;
constexpr int32_t kEndReached = 16612;
constexpr int32_t kContinueFromEnd = 16613;
constexpr int32_t kContinueFromStart = 16614;
constexpr int32_t kSearchTitle = 16615;
constexpr int32_t kNotFound = 16616;

// Item data of the fixed entries of the two boxes.
constexpr int32_t kAllEntry = -1;
// The fixed entries are negative so that they cannot equal a document key, which setDocumentKey
// accepts only from 1 upwards.
constexpr int32_t kDatabaseOnlyEntry = -2;
// Shared by the separator and every related type, so item data cannot tell these entries apart.
// The window's reqTypeEntries, read at the box index, does.
constexpr int32_t kRelatedTypeEntry = 0;
const QString kSeparator = QString(41, u'-');

// Create... is enabled above this permission for the requirement type.
constexpr int32_t kCreatePermission = 6;
constexpr int32_t kDisplayTypeEdit = 2;

// VlDataServices.Data of a project: DataServices(ServerInformation.Instance).
dialogs::LateBound dataServicesOf(const dialogs::LateBound& project) {
    const QString instance = project.object("Application").object("ServerInformation").get("Instance").toString();
    return project.object("DataServices", instance);
}

QString typeEntryText(const dialogs::LateBound& type) {
    return type.get("ReqPrefix").toString() + QStringLiteral(": ") + type.get("Name").toString();
}

}  // namespace

// Hiding the button also creates and loads the window, so a picker has its window from
// construction on.
ReqBrowser::ReqBrowser() {
    setCreateButtonVisible(false);
}

ReqBrowser::~ReqBrowser() {
    m_application.reset();
    m_project = dialogs::LateBound();
    m_listingProject = dialogs::LateBound();
    if (m_window) {
        // The window's link to the picker does not own it. It is cut before the unload, so that
        // nothing run while unloading can reach a picker that is being destroyed.
        m_window->setOwner(nullptr);
        m_window->unload();
    }
}

QString ReqBrowser::classVersion() const {
    return dialogs::componentVersion();
}

// Creates the window on first use and asks for a load on each call. Const getters test m_window
// instead, so that merely reading a property creates nothing.
FrmReqBrowser& ReqBrowser::browserForm() {
    if (!m_window)
        m_window = std::make_unique<FrmReqBrowser>();
    m_window->load();
    return *m_window;
}

// Takes the error from currentError, so it belongs inside a catch block, where all its callers
// are.
void ReqBrowser::report(const QString& source) const {
    component().showError(source, dialogs::currentError(), m_window ? m_window->hwnd() : 0);
}

QString ReqBrowser::caption() const {
    return m_window ? m_window->caption() : QString();
}

void ReqBrowser::setCaption(const QString& caption) {
    browserForm().setCaption(caption);
}

int32_t ReqBrowser::left() const {
    // Positions are rounded to the nearest whole twip, not cut: 719.6 gives 720.
    return m_window ? int32_t(std::lround(m_window->leftTwips())) : 0;
}

void ReqBrowser::setLeft(int32_t twips) {
    browserForm().setLeftTwips(float(twips));
}

int32_t ReqBrowser::top() const {
    return m_window ? int32_t(std::lround(m_window->topTwips())) : 0;
}

void ReqBrowser::setTop(int32_t twips) {
    browserForm().setTopTwips(float(twips));
}

int32_t ReqBrowser::hwnd() {
    return browserForm().hwnd();
}

void ReqBrowser::show(const com::Variant&) {
    // A picker shown again must not hand back the keys of an earlier OK.
    m_requirementKeys = com::Variant();
    // With no type given, the first entry after all types decides whether Create... is enabled.
    enableCreateButton({});
    browserForm().showModal();
}

void ReqBrowser::attachApplication(com::Ptr<com::Dispatchable> application) {
    m_application = std::move(application);
    // The window gets its owner last, after it has been loaded and placed, so until then it has no
    // picker to call back.
    FrmReqBrowser& window = browserForm();
    dialogs::DialogUtilities::setFormPlacement(window);
    window.setOwner(this);
}

// Both boxes are filled before the list is queried. The display type in force at this moment
// decides whether types of related projects are offered.
void ReqBrowser::setProject(dialogs::LateBound project) {
    m_project = std::move(project);
    populateReqTypeList();
    populateDocumentsList();
    processSelection();
}

void ReqBrowser::setAllReqTypes(bool all) {
    // Setting the value it already has costs no query. Turning it off only clears the flag,
    // because gatherData then needs a type, which setReqType supplies.
    if (all == m_allReqTypes)
        return;
    m_allReqTypes = all;
    if (!all)
        return;
    m_reqType = dialogs::LateBound();
    selectComboItem(kAllEntry, *browserForm().cmbReqsOfType);
    processSelection();
}

void ReqBrowser::setReqType(com::Ptr<com::Dispatchable> type) {
    m_reqType = dialogs::LateBound(std::move(type));
    // Nothing is stored, but the all-types flag, the box and the list stay as they are.
    if (!m_reqType)
        return;
    m_allReqTypes = false;
    // Entries of related projects' types carry no key (another database's keys
    // may equal the project's own), so only a type of the project is selected.
    if (isOwnType(m_reqType))
        selectComboItem(m_reqType.get("Key").toLong(), *browserForm().cmbReqsOfType);
    processSelection();
}

// Compares file paths, because keys are unique only within one database.
bool ReqBrowser::isOwnType(const dialogs::LateBound& type) const {
    return type.object("Project").get("VLSFilepath").toString() == m_project.get("VLSFilepath").toString();
}

// The three location setters keep one choice in force: switching one on clears the other two.
// Switching one off only stores the value and leaves the box and the list alone.
void ReqBrowser::setAllLocations(bool all) {
    m_allLocations = all;
    if (!all)
        return;
    m_dbOnly = false;
    m_documentKey = 0;
    selectComboItem(kAllEntry, *browserForm().cmbLocation);
    processSelection();
}

void ReqBrowser::setDbOnly(bool dbOnly) {
    m_dbOnly = dbOnly;
    if (!dbOnly)
        return;
    m_allLocations = false;
    m_documentKey = 0;
    selectComboItem(kDatabaseOnlyEntry, *browserForm().cmbLocation);
    processSelection();
}

void ReqBrowser::setDocumentKey(int32_t key) {
    m_documentKey = key;
    // Keys below 1 mean no document, so the other two location settings stay in force.
    if (key < 1)
        return;
    m_allLocations = false;
    m_dbOnly = false;
    selectComboItem(key, *browserForm().cmbLocation);
    processSelection();
}

void ReqBrowser::setAdditionalCriteria(const QString& criteria) {
    // Parsed before the text is stored, so if parsing throws, both the excluded key and the
    // criteria keep their old values.
    m_excludedKey = parseAdditionalCriteria(criteria);
    m_additionalCriteria = criteria;
    // An empty text drops the exclusion but runs no query; the list follows at the next
    // processSelection.
    if (!criteria.isEmpty())
        processSelection();
}

void ReqBrowser::refreshProject() {
    m_project.call("Refresh", true);
}

bool ReqBrowser::createButtonVisible() const {
    // isHidden tells whether the button itself was hidden. Asking for visibility would give false
    // as long as the window is not shown.
    return m_window && !m_window->cmdCreateReq->isHidden();
}

void ReqBrowser::setCreateButtonVisible(bool visible) {
    FrmReqBrowser& w = browserForm();
    w.cmdCreateReq->setVisible(visible);
    // Five buttons 1080 twips apart; Create's design place would touch Find.
    ui::Control::setLeft(w.cmdCreateReq, 2400);
    // Without Create... the other four keep the spacing of 1080 twips, from 720 to 3960.
    ui::Control::setLeft(w.cmdOK, visible ? 240 : 720);
    ui::Control::setLeft(w.cmdCancel, visible ? 1320 : 1800);
    ui::Control::setLeft(w.cmdFind, visible ? 3480 : 2880);
    ui::Control::setLeft(w.cmdHelp, visible ? 4560 : 3960);
}

std::vector<int32_t> ReqBrowser::keys() const {
    std::vector<int32_t> keys;
    // Not an array after Cancel, or after OK with no row selected, so the result is empty.
    if (!m_requirementKeys.isArray())
        return keys;
    const com::SafeArray& array = m_requirementKeys.toArray();
    for (int32_t k = array.lowerBound(1); k <= array.upperBound(1); ++k)
        keys.push_back(array.get(k, 0).toLong());
    return keys;
}

// Selects the first entry with this item data and leaves the box alone if there is none. Zero
// would hit the separator, so it is no usable search value for the type box.
void ReqBrowser::selectComboItem(int32_t value, ui::ComboBox& box) {
    for (int i = 0; i < box.listCount(); ++i) {
        if (box.itemData(i) == value) {
            box.setListIndex(i);
            return;
        }
    }
}

int32_t ReqBrowser::keyOfRow(int row) const {
    // The sign is tested first, since a negative row converted to size_t would become a huge
    // index.
    if (row < 0 || size_t(row) >= m_reqKeys.size())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return m_reqKeys[size_t(row)];
}

// Each addItem is paired with one new element in entries, so that entry i always describes box
// item i. An entry that is skipped must be skipped in both, or the window would pick the wrong
// type.
void ReqBrowser::populateReqTypeList() {
    try {
        FrmReqBrowser& window = browserForm();
        ui::ComboBox& box = *window.cmbReqsOfType;
        std::vector<dialogs::LateBound>& entries = window.reqTypeEntries();
        box.clear();
        entries.clear();
        box.addItem(resourceText(kAllTypesText), kAllEntry);
        entries.emplace_back();

        if (const dialogs::LateBound types = m_project.object("ReqTypes")) {
            const int32_t count = types.get("Count").toLong();
            for (int32_t i = 1; i <= count; ++i) {
                const dialogs::LateBound type = types.object("Item", i, int32_t(3));
                if (!type)
                    continue;
                box.addItem(typeEntryText(type), type.get("Key").toLong());
                entries.push_back(type);
            }
        }

        if (m_displayType == kDisplayTypeEdit) {
            const QString ownPath = m_project.get("VLSFilepath").toString();
            const dialogs::LateBound contexts = m_project.object("RelatedProjectContexts");
            const int32_t count = contexts ? contexts.get("Count").toLong() : 0;
            bool separated = false;
            for (int32_t i = 1; i <= count; ++i) {
                const dialogs::LateBound context = contexts.object("Item", i, int32_t(2));
                // Projects that are not open are passed over before ThisProject is read.
                if (!context || !context.get("IsOpen").toBool())
                    continue;
                const dialogs::LateBound related = context.object("ThisProject");
                // The project itself may appear among its related projects; its types are already
                // in the box.
                if (!related || related.get("VLSFilepath").toString() == ownPath)
                    continue;
                // A prefix "PA" and a type "SR" named "System" give "PA.SR: System". Without a
                // prefix the point is left out too.
                QString prefix = related.get("Prefix").toString();
                if (!prefix.isEmpty())
                    prefix += u'.';
                const dialogs::LateBound types = related.object("ReqTypes");
                const int32_t typeCount = types ? types.get("Count").toLong() : 0;
                for (int32_t t = 1; t <= typeCount; ++t) {
                    const dialogs::LateBound type = types.object("Item", t, int32_t(3));
                    if (!type || !type.get("AllowExternalReferences").toBool())
                        continue;
                    // Added with the first type that qualifies, so a project without such types
                    // gets no trailing separator.
                    if (!separated) {
                        box.addItem(kSeparator, kRelatedTypeEntry);
                        entries.emplace_back();
                        separated = true;
                    }
                    box.addItem(prefix + typeEntryText(type), kRelatedTypeEntry);
                    entries.push_back(type);
                }
            }
        }
        box.setListIndex(0);
    } catch (...) {
        report(QStringLiteral("PopulateReqTypeList"));
    }
}

void ReqBrowser::populateDocumentsList() {
    try {
        ui::ComboBox& box = *browserForm().cmbLocation;
        box.clear();
        // The fixed entries take indexes 0 and 1 and documents start at 2, which createRequirement
        // relies on.
        box.addItem(resourceText(kAllLocationsText), kAllEntry);
        box.addItem(resourceText(kDatabaseOnlyText), kDatabaseOnlyEntry);
        if (const dialogs::LateBound documents = m_project.object("Documents")) {
            const QString label = resourceText(kDocumentText) + u' ';
            const int32_t count = documents.get("Count").toLong();
            for (int32_t i = 1; i <= count; ++i) {
                const dialogs::LateBound document = documents.object("Item", i, int32_t(2));
                if (document)
                    box.addItem(label + document.get("Name").toString(), document.get("Key").toLong());
            }
        }
        box.setListIndex(0);
    } catch (...) {
        report(QStringLiteral("PopulateDocumentsList"));
    }
}

// All locations wins over database only, and that over a document. The document key is passed in
// each case, but it counts only together with the location value.
void ReqBrowser::processSelection() {
    try {
        const LocationFilter location =
            m_allLocations ? LocationFilter::All : m_dbOnly ? LocationFilter::DatabaseOnly : LocationFilter::Document;
        gatherData(location, m_documentKey);
    } catch (...) {
        report(QStringLiteral("ProcessSelection"));
    }
}

void ReqBrowser::gatherData(LocationFilter location, int32_t documentKey) {
    try {
        ListFilter filter;
        // All types means those of the project itself. A chosen type is listed in the project it
        // belongs to, which may be a related one with its own database, so the project key and the
        // data services must both come from there.
        dialogs::LateBound listing = m_project;
        if (!m_allReqTypes) {
            listing = m_reqType.object("Project");
            filter.typeKey = m_reqType.get("Key").toLong();
        }
        filter.projectKey = listing.get("Key").toLong();
        filter.location = location;
        filter.documentKey = documentKey;
        filter.excludedKey = m_excludedKey;

        com::Variant status(int32_t(0));
        const dialogs::LateBound rows = dataServicesOf(listing).object(
            "QueryRecordset", buildRequirementListQuery(filter), int32_t(0), int32_t(0), int32_t(1),
            com::Variant::byRef(status), int32_t(0), int32_t(3));

        ui::ListBox& list = *browserForm().lReqs;
        // Cleared only after the query has succeeded. If it throws, the old rows, their keys and
        // their project remain together.
        list.clear();
        m_reqKeys.clear();
        m_listingProject = listing;
        if (rows.get("EOF").toBool()) {
            list.setListIndex(-1);
            return;
        }
        const com::Variant all = rows.call("GetRows");
        const com::SafeArray& table = all.toArray();
        const int32_t count = table.rowCount();
        const QString noText = resourceText(kNoText);
        // The texts are collected and added in one call at the end, which spares the list an
        // update for each of possibly thousands of rows.
        QStringList texts;
        texts.reserve(count);
        m_reqKeys.reserve(size_t(count));
        for (int32_t r = 0; r < count; ++r) {
            // Cells are addressed by column first, then row. Column 0 holds the key, columns 1 to
            // 3 the parts of the row text.
            texts << listRowText(table.cell(1, r), table.cell(2, r), table.cell(3, r), noText);
            m_reqKeys.push_back(table.cell(0, r).toLong());
        }
        list.addItems(texts);
    } catch (...) {
        report(QStringLiteral("GatherData"));
    }
}

void ReqBrowser::enableCreateButton(dialogs::LateBound type) {
    FrmReqBrowser& window = browserForm();
    // Entry 0 is all types and holds Nothing, so the first real candidate is entry 1. That can be
    // the separator when the project has no types of its own; the button then keeps its state.
    if (!type && window.reqTypeEntries().size() > 1)
        type = window.reqTypeEntries()[1];
    if (!type)
        return;
    const int32_t permission = type.object("Project").call("PermissionsForReqType", type.get("Key")).toLong();
    // The limit itself is not enough: a permission of 6 disables the button, 7 enables it.
    window.cmdCreateReq->setEnabled(permission > kCreatePermission);
}

void ReqBrowser::buildReqKeysArray() {
    try {
        const std::vector<int> selected = browserForm().lReqs->selectedRows();
        // Leaves the empty value that show() stored, which callers read as no choice.
        if (selected.empty())
            return;
        const int32_t n = int32_t(selected.size());
        // A table of n rows and one column, both counted from 0. Three selected rows fill (0,0),
        // (1,0) and (2,0), the layout that keys() reads back.
        com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, n - 1}, com::Bounds{0, 0}});
        for (int32_t k = 0; k < n; ++k)
            keys.put({k, 0}, com::Variant(keyOfRow(selected[size_t(k)])));
        m_requirementKeys = com::Variant(std::move(keys));
    } catch (...) {
        report(QStringLiteral("BuildReqKeysArray"));
    }
}

void ReqBrowser::createRequirement() {
    FrmReqBrowser& window = browserForm();
    // The window is marked as creating while the properties dialog is up. Both the normal path and
    // the catch block clear the mark, so a failure cannot leave it set.
    window.setCreating(true);
    try {
        const dialogs::LateBound type = window.selectedReqType();
        // Type keys are passed whole (32 bits).
        com::Variant typeKey(type ? type.get("Key").toLong() : int32_t(0));
        com::Variant project(m_project.ptr());
        com::Variant mode(int32_t(2)), displayType(int32_t(3));
        const dialogs::LateBound dialog = dialogs::LateBound(m_application).object(
            "DisplayProperties", com::Variant::byRef(project), com::Variant::byRef(mode), com::Variant::byRef(displayType),
            com::Variant::missing(), com::Variant::byRef(typeKey));
        dialog.object("Tabs").object("Item", int32_t(1)).let("ActiveTab", true);
        dialog.call("Show", false);
        window.setCreating(false);

        // Read after Show has returned. A missing requirement or a key of 0 means that nothing was
        // created, and the list is left alone.
        const dialogs::LateBound created = dialog.object("Requirement");
        const int32_t createdKey = created ? created.get("Key").toLong() : 0;
        if (createdKey > 0) {
            // setAllReqTypes returns early if the flag is already set. Clearing it first means
            // that choosing all types again really runs the query, so the new requirement can
            // appear.
            m_allReqTypes = false;
            window.onTypeChosen();
            // A document filter, index 2 or higher, is given up for all locations, as it could
            // hide the new requirement.
            if (window.cmbLocation->listIndex() > 1)
                window.cmbLocation->setListIndex(0);
            ui::ListBox& list = *window.lReqs;
            const auto row = std::find(m_reqKeys.begin(), m_reqKeys.end(), createdKey);
            // The new requirement can still be missing from the list, for instance when the
            // location filter leaves it out. The current row is then not moved.
            if (row != m_reqKeys.end())
                list.setListIndex(int(row - m_reqKeys.begin()));
            list.setFocus();
            if (list.listIndex() >= 0)
                list.setSelected(list.listIndex(), true);
        }
    } catch (...) {
        window.setCreating(false);
        report(QStringLiteral("frmReqBrowser - cmdCreateReq_Click"));
    }
    window.cmdOK->setEnabled(true);
}

// The text a row is searched in. Only a named requirement has its full text added, so words the
// row does not show can still be found. The requirement is fetched from the listing project, since
// the row's key is valid there, and that costs one call for each row examined.
QString ReqBrowser::candidateText(int row) const {
    const QString rowText = m_window->lReqs->list(row);
    const dialogs::LateBound requirement =
        listingProject().object("GetRequirement", keyOfRow(row), int32_t(1), int32_t(2), int32_t(0));
    if (requirement.get("Name").toString().isEmpty())
        return rowText;
    const QString text = requirement.get("Text").toString();
    return text.isEmpty() ? rowText : rowText + u' ' + text;
}

// Walks from first to the end of the list in the search direction and does not wrap. A start
// outside the list is allowed and finds nothing: with 10 rows, first = 10 ends at once.
std::optional<int> ReqBrowser::searchPass(const QString& searchText, SearchDirection direction, const SearchOptions& options,
                                          int first) const {
    const int count = m_window->lReqs->listCount();
    const int step = direction == SearchDirection::Down ? 1 : -1;
    for (int i = first; i >= 0 && i < count; i += step) {
        if (wordSearch(candidateText(i), searchText, options))
            return i;
    }
    return std::nullopt;
}

// Runs one pass from the current row and, if the user agrees, a second one over the whole list
// from the opposite end. The list's current row carries the position between passes and between
// calls.
void ReqBrowser::findRequirement(const QString& searchText, SearchDirection direction, const SearchOptions& options) {
    setBusy(true);
    FrmReqBrowser& window = browserForm();
    ui::ListBox& list = *window.lReqs;
    const bool down = direction == SearchDirection::Down;
    std::optional<int> found;
    try {
        for (int pass = 1;; ++pass) {
            const int current = list.listIndex();
            // The first pass skips the current row so that a repeated search moves on; the second
            // includes it, as it is the end just jumped to. With 10 rows and row 9 current, down
            // starts at 10, finds nothing, and after Yes starts at 0.
            const int first = current < 0 ? 0 : pass == 1 ? current + (down ? 1 : -1) : current;
            found = searchPass(searchText, direction, options, first);
            if (found)
                break;
            if (pass == 2) {
                window.messageBox(resourceText(kNotFound), ui::msgbox::Exclamation, resourceText(kSearchTitle));
                break;
            }
            const QString question = down ? resourceText(kEndReached) + QStringLiteral("\r\n") + resourceText(kContinueFromStart)
                                          : resourceText(kStartReached) + QStringLiteral("\r\n") + resourceText(kContinueFromEnd);
            const int answer =
                window.messageBox(question, ui::msgbox::Information | ui::msgbox::YesNo, resourceText(kSearchTitle));
            // An empty list ends the search even after Yes, because there is no row to jump to.
            if (answer != ui::msgbox::AnswerYes || list.listCount() == 0)
                break;
            list.setListIndex(down ? 0 : list.listCount() - 1);
        }
    } catch (...) {
        report(QStringLiteral("FindRequirement"));
    }
    // After an error nothing counts as found, so no row is selected.
    if (found) {
        list.setListIndex(*found);
        // In a list with multiple selection, being current and being selected are separate.
        // buildReqKeysArray reads the selected rows, so OK returns the found row only if it is
        // selected too.
        list.setSelected(*found, true);
    }
    setBusy(false);
}

// Built once, on the first call, and shared by all pickers. Callers find members by these strings,
// so renaming one breaks them without a compile error. ReqType accepts both let and set through
// the same setter; RequirementKeys and DisplayMode can only be read, DisplayType only written.
const com::DispatchTable& ReqBrowser::dispatchTable() {
    static const auto table = com::DispatchTable::of<ReqBrowser>(QStringLiteral("ReqBrowser"))
        .get("Application", &ReqBrowser::application)
        .get("ClassDescription", &ReqBrowser::classDescription)
        .get("ClassID", &ReqBrowser::classId)
        .get("ClassName", &ReqBrowser::className)
        .get("ClassVersion", &ReqBrowser::classVersion)
        .let("Caption", &ReqBrowser::setCaption)
        .get("Caption", &ReqBrowser::caption)
        .get("Left", &ReqBrowser::left)
        .let("Left", &ReqBrowser::setLeft)
        .get("Top", &ReqBrowser::top)
        .let("Top", &ReqBrowser::setTop)
        .get("Multiselect", &ReqBrowser::multiselect)
        .let("Multiselect", &ReqBrowser::setMultiselect)
        .method("Show", &ReqBrowser::show)
        .get("hwnd", &ReqBrowser::hwnd)
        .let("AllReqTypes", &ReqBrowser::setAllReqTypes)
        .get("AllReqTypes", &ReqBrowser::allReqTypes)
        .get("HelpContextID", &ReqBrowser::helpContextId)
        .let("HelpContextID", &ReqBrowser::setHelpContextId)
        .get("HelpFile", &ReqBrowser::helpFile)
        .let("HelpFile", &ReqBrowser::setHelpFile)
        .let("AllLocations", &ReqBrowser::setAllLocations)
        .get("AllLocations", &ReqBrowser::allLocations)
        .let("DBOnly", &ReqBrowser::setDbOnly)
        .get("DBOnly", &ReqBrowser::dbOnly)
        .let("ReqType", &ReqBrowser::setReqType)
        .set("ReqType", &ReqBrowser::setReqType)
        .get("ReqType", &ReqBrowser::reqType)
        .let("DocumentKey", &ReqBrowser::setDocumentKey)
        .get("DocumentKey", &ReqBrowser::documentKey)
        .get("RequirementKeys", &ReqBrowser::requirementKeys)
        .let("AdditionalCriteria", &ReqBrowser::setAdditionalCriteria)
        .get("AdditionalCriteria", &ReqBrowser::additionalCriteria)
        .get("DisplayMode", &ReqBrowser::displayMode)
        .let("DisplayType", &ReqBrowser::setDisplayType)
        .method("RefreshProject", &ReqBrowser::refreshProject)
        .let("CreateButtonVisible", &ReqBrowser::setCreateButtonVisible)
        .get("CreateButtonVisible", &ReqBrowser::createButtonVisible);
    return table;
}

}  // namespace vlrequirementgui::picker
