/*
 * Runs the document picker: it fills a type box and a document list from a late-bound project and
 * turns the selected entries into an array of document keys. Members reach the window through
 * browserForm(), which creates and loads it on demand. A change of filter goes through
 * processSelection, which empties the list and its key table together before gatherData refills
 * both, so that positions in the two keep matching. Show forgets the earlier keys, rebuilds the
 * type box and then waits until the window is hidden. Errors while filling are shown to the user
 * and do not reach the caller.
 */
#include "docbrowser.h"

#include "documentcomponent.h"
#include "frmdocbrowser.h"

#include "utilities/componentversion.h"
#include "utilities/currenterror.h"

#include "com/safearray.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/doevents.h"
#include "ui/listbox.h"

#include <cmath>

namespace vldocumentgui {

namespace {

// Item data of the "all types" entry. It lies below 1, the smallest key that setDocTypeKey filters
// by.
constexpr int32_t kAllTypes = -99;
constexpr int32_t kAllTypesText = 100;
constexpr int32_t kOfflineMark = 519;
// DropObjects: the cached document types and documents.
constexpr int32_t kDropDocumentObjects = 12;

dialogs::DialogUtilities& utilities() {
    return DocumentComponent::instance().utilities();
}

// Called from catch blocks only, as currentError() takes no argument and relies on the exception
// being handled.
void report(const QString& source) {
    utilities().showError(source, dialogs::currentError());
}

}  // namespace

// Goes through browserForm(), so the window already exists and is loaded once the constructor is
// done. The setter takes a reference, hence the named variable.
DocBrowser::DocBrowser() {
    bool hidden = false;
    setCreateButtonVisible(hidden);
}

DocBrowser::~DocBrowser() {
    m_application.reset();
    m_project = dialogs::LateBound();
    if (m_window) {
        // The window holds a plain pointer to the picker, so it is cleared before the unload. The
        // unloaded handler may still run here; the members it uses are alive until the
        // destructor's body ends.
        m_window->setOwner(nullptr);
        m_window->unload();
    }
}

QString DocBrowser::classVersion() const {
    return dialogs::componentVersion();
}

FrmDocBrowser& DocBrowser::browserForm() {
    if (!m_window) {
        m_window = std::make_unique<FrmDocBrowser>(DocumentComponent::instance());
        // The close box unloads the window: its list is gone until it is filled again.
        QObject::connect(m_window.get(), &ui::Form::unloaded, m_window.get(), [this] {
            m_window->lDocs->clear();
            m_window->cmbDocsOfType->clear();
            // Back to the one unused element, so no entry number finds a key of the emptied list.
            m_keyTable.assign(1, 0);
            m_listLost = true;
        });
    }
    // Runs on every access, so a window unloaded by its close box is loaded again by whichever
    // member needs it next.
    m_window->load();
    return *m_window;
}

QString DocBrowser::caption() const {
    return m_window ? m_window->caption() : QString();
}

void DocBrowser::setCaption(const QString& caption) {
    browserForm().setCaption(caption);
}

int32_t DocBrowser::left() const {
    return m_window ? int32_t(std::lround(m_window->leftTwips())) : 0;
}

void DocBrowser::setLeft(int32_t twips) {
    browserForm().setLeftTwips(twips);
}

int32_t DocBrowser::top() const {
    return m_window ? int32_t(std::lround(m_window->topTwips())) : 0;
}

void DocBrowser::setTop(int32_t twips) {
    browserForm().setTopTwips(twips);
}

int32_t DocBrowser::hwnd() {
    return browserForm().hwnd();
}

// Must run before the picker is shown: it places the window and tells it which picker to call
// back.
void DocBrowser::attachApplication(com::Ptr<com::Dispatchable> application) {
    m_application = std::move(application);
    FrmDocBrowser& window = browserForm();
    dialogs::DialogUtilities::setFormPlacement(window);
    window.setOwner(this);
}

void DocBrowser::setProject(dialogs::LateBound project) {
    m_project = std::move(project);
    populateDocTypeList();
    processSelection();
}

// Returns only when the window is hidden, so the caller can read DocumentKeys right after it.
void DocBrowser::show(com::Variant&) {
    // A picker shown again must not hand back the keys of an earlier OK.
    m_documentKeys = com::Variant();
    com::Variant kinds(kDropDocumentObjects);
    m_project.call("DropObjects", com::Variant::byRef(kinds));
    FrmDocBrowser& window = browserForm();
    // Rebuilt at each show, which also selects the type set by setDocTypeKey while the window was
    // hidden.
    populateDocTypeList();
    // A list that was only hidden keeps its entries; one lost to the close box is read again from
    // the project.
    if (m_listLost) {
        m_listLost = false;
        processSelection();
    }
    // A caller's handle puts the picker behind that window; without one (0 or less) it goes above
    // all others.
    if (m_callingFromHWnd <= 0)
        utilities().setTopMost(window.hwnd());
    else
        utilities().setZOrder(window.hwnd(), m_callingFromHWnd);
    window.showAndWait();
}

// False is only stored: the list keeps its entries until the next processSelection. True also
// resets the type key to 0 and refills the list at once.
void DocBrowser::setAllDocTypes(bool all) {
    m_allDocTypes = all;
    if (!all)
        return;
    m_docTypeKey = 0;
    selectComboItem(kAllTypes, *browserForm().cmbDocsOfType);
    processSelection();
}

// A key below 1 is stored without any effect on the list. Any other key switches "all types" off
// and refills the list at once.
void DocBrowser::setDocTypeKey(int32_t key) {
    m_docTypeKey = key;
    if (key < 1)
        return;
    m_allDocTypes = false;
    processSelection();
    // While the window is hidden the box is left alone; show() rebuilds it and selects the key
    // then.
    if (browserForm().isVisible())
        selectComboItem(key, *browserForm().cmbDocsOfType);
}

// Refreshes the project object only; the list on the window is not filled again here.
void DocBrowser::refreshProject() {
    m_project.call("Refresh", true);
}

bool DocBrowser::createButtonVisible() const {
    return m_window && !m_window->cmdCreate->isHidden();
}

// Positions are in twips. With the Create button shown, the others move apart: offline info goes
// from 2800 to 2320 and help from 4200 to 4560, which opens the gap for it.
void DocBrowser::setCreateButtonVisible(bool& visible) {
    FrmDocBrowser& w = browserForm();
    w.cmdCreate->setVisible(visible);
    ui::Control::setLeft(w.cmdOK, visible ? 240 : 600);
    ui::Control::setLeft(w.cmdCancel, visible ? 1300 : 1680);
    ui::Control::setLeft(w.cmdOfflineInfo, visible ? 2320 : 2800);
    ui::Control::setLeft(w.cmdHelp, visible ? 4560 : 4200);
}

void DocBrowser::raiseCreateClicked() {
    m_sinks.raise("CreateClicked");
}

int32_t DocBrowser::documentKeyOfEntry(int entry) const {
    // Entry i sits at element i + 1. With the table {0, 17, 23}, entry 1 gives 23, while entry 2
    // would need element 3 and raises the subscript error.
    if (entry < 0 || size_t(entry) + 1 >= m_keyTable.size())
        throw com::Error(com::kErrSubscriptOutOfRange);
    return m_keyTable[size_t(entry) + 1];
}

// Selects the first entry whose item data matches; without a match the selection stays as it was.
// The search ends right after doEvents, as the handlers it runs may change the box.
void DocBrowser::selectComboItem(int32_t value, ui::ComboBox& box) {
    for (int i = 0; i < box.listCount(); ++i) {
        if (box.itemData(i) == value) {
            box.setListIndex(i);
            ui::doEvents();
            return;
        }
    }
}

std::vector<int> DocBrowser::getSelectedIndexes(const ui::ListBox& list) {
    return list.selectedRows();
}

void DocBrowser::populateDocTypeList() {
    try {
        ui::ComboBox& box = *browserForm().cmbDocsOfType;
        box.clear();
        box.addItem(DocumentComponent::instance().texts().text(kAllTypesText), kAllTypes);
        const dialogs::LateBound types = m_project.object("DocTypes");
        const int32_t count = types.get("Count").toLong();
        for (int32_t i = 1; i <= count; ++i) {
            // Items that come back empty are skipped, so a box position need not equal the
            // project's position; entries are therefore found by their key in the item data.
            const dialogs::LateBound type = types.object("Item", i, int32_t(3));
            if (!type)
                continue;
            box.addItem(type.get("Extension").toString() + QStringLiteral(": ") + type.get("Name").toString(),
                        type.get("Key").toLong());
        }
        if (m_allDocTypes) {
            box.setListIndex(0);
        } else {
            // When the stored key matches no entry, nothing is selected here.
            for (int i = 0; i < box.listCount(); ++i) {
                if (box.itemData(i) == m_docTypeKey) {
                    box.setListIndex(i);
                    break;
                }
            }
        }
    } catch (...) {
        report(QStringLiteral("PopulateDocTypeList"));
    }
}

// The list and the key table are emptied together, as gatherData only appends to them.
void DocBrowser::processSelection() {
    try {
        browserForm().lDocs->clear();
        m_keyTable.assign(1, 0);
        gatherData();
    } catch (...) {
        report(QStringLiteral("ProcessSelection"));
    }
}

void DocBrowser::gatherData() {
    try {
        FrmDocBrowser& window = browserForm();
        const dialogs::LateBound documents = m_project.object("Documents");
        const int32_t count = documents.get("Count").toLong();
        const QString offlineMark = DocumentComponent::instance().texts().text(kOfflineMark);
        for (int32_t i = 1; i <= count; ++i) {
            const dialogs::LateBound document = documents.object("Item", i, int32_t(2));
            if (!document)
                continue;
            // The type key counts only while "all types" is off.
            if (!m_allDocTypes && document.get("DocTypeKey").toLong() != m_docTypeKey)
                continue;
            QString entry = document.get("Name").toString();
            // A document with an offline path gets the mark and its extension, as in "Security
            // Requirements [offline] (srs)".
            if (!document.get("FullOfflinePath").toString().isEmpty())
                entry += offlineMark + QStringLiteral(" (") + document.get("FileExtension").toString() + u')';
            window.lDocs->addItem(entry);
            // One key for each entry added, in the same order; skipped documents add neither.
            m_keyTable.push_back(document.get("Key").toLong());
        }
        // OK is available only when there is something to choose.
        window.cmdOK->setEnabled(window.lDocs->listCount() > 0);
    } catch (...) {
        report(QStringLiteral("GatherData"));
    }
}

// Builds an array of n rows and one column, both counted from 0: one selected entry gives a 1 by 1
// array with its key at (0, 0). Without a selection the keys stay as they are, which is empty
// after show().
void DocBrowser::buildReqKeysArray() {
    try {
        const std::vector<int> selected = getSelectedIndexes(*browserForm().lDocs);
        if (selected.empty())
            return;
        const int32_t n = int32_t(selected.size());
        com::SafeArray keys(com::VarType::Variant, {com::Bounds{0, n - 1}, com::Bounds{0, 0}});
        for (int32_t k = 0; k < n; ++k)
            keys.put({k, 0}, com::Variant(documentKeyOfEntry(selected[size_t(k)])));
        setDocumentKeys(com::Variant(std::move(keys)));
    } catch (...) {
        const com::Error error = dialogs::currentError();
        // An entry without a key in the table ends the build silently and leaves the keys
        // unchanged; other errors are shown.
        if (error.number() != com::kErrSubscriptOutOfRange)
            utilities().showError(QStringLiteral("BuildReqKeysArray"), error);
    }
}

// Built once, on the first call. "DisplayMode" reads back the value that "DisplayType" sets.
const com::DispatchTable& DocBrowser::dispatchTable() {
    static const auto table = com::DispatchTable::of<DocBrowser>(QStringLiteral("DocBrowser"))
        .let("CallingFromHWnd", &DocBrowser::setCallingFromHWnd)
        .get("CallingFromHWnd", &DocBrowser::callingFromHWnd)
        .get("Application", &DocBrowser::application)
        .get("ClassDescription", &DocBrowser::classDescription)
        .get("ClassID", &DocBrowser::classId)
        .get("ClassName", &DocBrowser::className)
        .get("ClassVersion", &DocBrowser::classVersion)
        .let("Caption", &DocBrowser::setCaption)
        .get("Caption", &DocBrowser::caption)
        .get("Left", &DocBrowser::left)
        .let("Left", &DocBrowser::setLeft)
        .get("Top", &DocBrowser::top)
        .let("Top", &DocBrowser::setTop)
        .get("Multiselect", &DocBrowser::multiselect)
        .let("Multiselect", &DocBrowser::setMultiselect)
        .get("HelpContextID", &DocBrowser::helpContextId)
        .let("HelpContextID", &DocBrowser::setHelpContextId)
        .get("HelpFile", &DocBrowser::helpFile)
        .let("HelpFile", &DocBrowser::setHelpFile)
        .get("hwnd", &DocBrowser::hwnd)
        .method("Show", &DocBrowser::show)
        .let("AllDocTypes", &DocBrowser::setAllDocTypes)
        .get("AllDocTypes", &DocBrowser::allDocTypes)
        .let("DocTypeKey", &DocBrowser::setDocTypeKey)
        .get("DocTypeKey", &DocBrowser::docTypeKey)
        .get("DocumentKeys", &DocBrowser::documentKeys)
        .get("DisplayMode", &DocBrowser::displayMode)
        .let("DisplayType", &DocBrowser::setDisplayType)
        .method("RefreshProject", &DocBrowser::refreshProject)
        .let("CreateButtonVisible", &DocBrowser::setCreateButtonVisible)
        .get("CreateButtonVisible", &DocBrowser::createButtonVisible)
        .method("Advise", &DocBrowser::advise)
        .method("Unadvise", &DocBrowser::unadvise);
    return table;
}

}  // namespace vldocumentgui
