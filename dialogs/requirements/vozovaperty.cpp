/*
 * Runs the requirement properties window for typed and late-bound callers. The constructor makes
 * the window and the tabs, and later settings are passed on to them: the display type to the tabs,
 * caption and position to the window, the type key of a new requirement to the window as well. The
 * display type has to be set before prepareWindow or a Data let, since both branch on it. The
 * attribute list is cached here and renewed by setRequirement, not by a plain change of the stored
 * object.
 */
#include "requirements/vozovaperty.h"

#include "requirements/application.h"
#include "requirements/classids.h"
#include "requirements/component.h"
#include "requirements/frmvozovaperty.h"
#include "requirements/generaltab.h"
#include "requirements/revisiontab.h"

#include "com/error.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/label.h"

#include <cmath>

namespace vlrequirementgui {

namespace {

constexpr int32_t kLocationDatabaseOnly = 16101;
constexpr int32_t kCaptionRequirementProperties = 16513;

// Window positions are whole twips (halves to even, as the run time rounds).
int32_t wholeTwips(double twips) {
    // In the default rounding mode 1500.5 gives 1500 and 1501.5 gives 1502. The cast alone would
    // cut 1499.99 down to 1499, and a position read back would creep.
    return int32_t(std::nearbyint(twips));
}

}  // namespace

VozOvaperty::VozOvaperty() {
    // Called for its side effect: it fills m_window, which the next line dereferences.
    propertyForm();
    dialogs::DialogUtilities::setFormPlacement(*m_window);
    m_tabs = com::makeObject<Tabs>(this);
    m_tabs->loadTabs();
    m_autoSave = true;
}

VozOvaperty::~VozOvaperty() {
    // Callers can hold the tab list through tabs() for longer than the dialog lives, and reset()
    // gives up only this dialog's reference. The list is therefore detached from the dialog first.
    if (m_tabs)
        m_tabs->detach();
    m_tabs.reset();
    if (m_window) {
        if (m_window->isLoaded())
            m_window->unload();
        // The window's link to this object is non-owning, so it is cut before the window is
        // destroyed. Unloading comes earlier, while the link still holds.
        m_window->setOwner(nullptr);
        m_window.reset();
    }
    releaseDialogState();
}

FrmVozOvaperty& VozOvaperty::propertyForm() {
    if (!m_window) {
        m_window = std::make_unique<FrmVozOvaperty>();
        // m_window is already set when load() runs, so a nested call to propertyForm() returns
        // this window instead of making another. The owner is linked only after loading.
        m_window->load();
        m_window->setOwner(this);
    }
    return *m_window;
}

QString VozOvaperty::className() const {
    return QStringLiteral("VlRequirementGUI.VozOvaperty");
}

void VozOvaperty::onDisplayTypeSet() {
    const int32_t type = displayType();
    if (type != vlguiservices::display::kReadOnly && type != vlguiservices::display::kEdit &&
        type != vlguiservices::display::kNewObject)
        return;
    // Going from type 1 to type 2 unlocks every tab again, including one that a caller had locked
    // by itself.
    const bool readOnly = type == vlguiservices::display::kReadOnly;
    for (const com::Ptr<PropertyTab>& tab : m_tabs->tabs())
        tab->setReadOnly(readOnly);
}

void VozOvaperty::onCaptionSet(const QString& caption) {
    propertyForm().setCaption(caption);
}

int32_t VozOvaperty::top() {
    return wholeTwips(propertyForm().topTwips());
}

void VozOvaperty::setTop(int32_t twips) {
    propertyForm().setTopTwips(twips);
}

int32_t VozOvaperty::left() {
    return wholeTwips(propertyForm().leftTwips());
}

void VozOvaperty::setLeft(int32_t twips) {
    propertyForm().setLeftTwips(twips);
}

com::Ptr<com::Dispatchable> VozOvaperty::application() const {
    return m_application;
}

void VozOvaperty::setApplication(com::Ptr<com::Dispatchable> application) {
    com::Ptr<Application> typed = application.query<Application>();
    // A null pointer passes this check and clears the link. A wrong object raises before the
    // assignment, so the old Application stays.
    if (application && !typed)
        throw com::Error(com::kErrTypeMismatch);
    m_application = std::move(typed);
}

void VozOvaperty::setApplicationObject(com::Ptr<Application> application) {
    m_application = std::move(application);
}

void VozOvaperty::show(bool& onTop) {
    // The flag goes on as a copy, so the caller's variable is never written to.
    showWindow(com::Variant(onTop));
}

void VozOvaperty::showWindow(const com::Variant&) {
    propertyForm().showModal();
}

int32_t VozOvaperty::hwnd() {
    return propertyForm().hwnd();
}

void VozOvaperty::letDefaultData(const com::Variant& value) {
    // The value is stored before it is converted, so a text that is no number raises 13 below but
    // remains as Data.
    letData(value);
    if (displayType() == vlguiservices::display::kNewObject)
        propertyForm().setReqType(data().toLong());
}

void VozOvaperty::refreshProject() {
    m_project.call("Refresh", true);
}

com::Ptr<ReqAttrs> VozOvaperty::reqAttrs() {
    // The list is made on first use and then shared: later calls return the same object, with
    // whatever locks callers put on its entries.
    if (!m_attrs)
        m_attrs = com::makeObject<ReqAttrs>(requirement());
    return m_attrs;
}

void VozOvaperty::setRequirement(dialogs::LateBound requirement) {
    setVeiObject(requirement.ptr());
    m_attrs.reset();
    m_attrs = com::makeObject<ReqAttrs>(requirement);
}

void VozOvaperty::prepareWindow() {
    FrmVozOvaperty& window = propertyForm();
    if (displayType() != vlguiservices::display::kNewObject) {
        // An existing requirement fills the window completely, so the preparation of the type list
        // below is for a new one only.
        window.populateVozOvaperties();
        return;
    }
    window.general().cmbReqType->setEnabled(true);
    window.general().populateComboWithReqTypes(m_project);
    window.revision().cmdHistory->setEnabled(false);
    // The tab list is asked by caption, so each index is first turned into the text the window has
    // for it.
    for (const int entry : {int(TabIndex::Traceability), int(TabIndex::Attributes), int(TabIndex::Revision),
                            int(TabIndex::Hierarchy)})
        m_tabs->item(com::Variant(window.tabCaptions().value(entry)))->setVisible(true);
    window.general().lblReqLocation->setCaption(resourceText(kLocationDatabaseOnly));
    // Until a type is chosen the window has the dialog's name as its caption.
    window.setCaption(resourceText(kCaptionRequirementProperties));
}

const com::DispatchTable& VozOvaperty::dispatchTable() {
    using Self = VozOvaperty;
    // Built once, on the first call, and shared by all dialogs. Data has two writers: set stores
    // an object through setData, while let goes to letDefaultData and may create a requirement.
    static const auto table = com::DispatchTable::of<Self>(QStringLiteral("VozOvaperty"))
        // The default interface, in its slot order.
        .get("Application", &Self::application)
        .get("ClassDescription", &Self::classDescription)
        .get("ClassID", &Self::classId)
        .get("ClassName", &Self::className)
        .get("ClassVersion", &Self::classVersion)
        .let("Caption", &Self::setCaption)
        .get("Caption", &Self::caption)
        .get("Hwnd", &Self::hwnd)
        .get("HelpFile", &Self::helpFile)
        .let("HelpFile", &Self::setHelpFile)
        .get("HelpContextID", &Self::helpContextId)
        .let("HelpContextID", &Self::setHelpContextId)
        .set("Data", &Self::setData)
        .let("Data", &Self::letDefaultData)
        .get("Data", &Self::data)
        .get("DisplayMode", &Self::displayMode)
        .let("DisplayType", &Self::setDisplayType)
        .get("Left", &Self::left)
        .let("Left", &Self::setLeft)
        .get("Result", &Self::result)
        .get("Top", &Self::top)
        .let("Top", &Self::setTop)
        .get("Requirement", &Self::requirementObject)
        .get("Project", &Self::projectObject)
        .method("Show", &Self::showWindow)
        .get("Tabs", &Self::tabs)
        .let("AutoSave", &Self::setAutoSave)
        .get("AutoSave", &Self::autoSave)
        .method("RefreshProject", &Self::refreshProject)
        .get("ReqAttrs", &Self::reqAttrs)
        // The members of IDialog the default interface lacks.
        .get("VEIObject", &Self::veiObject)
        .set("VEIObject", &Self::setVeiObject)
        .let("DisplayMode", &Self::setDisplayMode)
        .get("DisplayType", &Self::displayType)
        .set("Application", &Self::setApplication)
        .let("Result", &Self::setResult);
    return table;
}

}  // namespace vlrequirementgui
