/*
 * Builds the tab's controls, fills them from the late-bound requirement and project of the
 * window's owner, and reacts to the type list, to focus on the name and text boxes and to the
 * package button. Permission answers become three separate states: a disabled control, a locked
 * one, or a read-only look. Choosing a type for a new requirement gives the owner another
 * requirement object and has the window filled again, so the fillingTypes flag in the window's
 * shared state m must hold back clicks that the filling itself causes. A package choice is kept in
 * m.package and is not written to the requirement here.
 */
#include "requirements/generaltab.h"

#include "requirements/component.h"
#include "requirements/requirementlog.h"
#include "requirements/frmvozovaperty.h"
#include "utilities/objectmodel.h"
#include "requirements/vozovaperty.h"

#include "com/activation.h"
#include "ui/colors.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/controlevents.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/pane.h"
#include "ui/textbox.h"
#include "utilities/currenterror.h"
#include "vlguiservices/classids.h"
#include "vlguiservices/idialog.h"

namespace vlrequirementgui {

namespace {

constexpr int32_t kCaptionRequirementProperties = 16513;
constexpr int32_t kLocationDatabaseOnly = 16101;
// Appended straight to a package name, so the resource text brings its own leading space, as in "
// (root package)".
constexpr int32_t kRootPackageSuffix = 16043;
// Types a new requirement may have: the user may create requirements in them.
constexpr int32_t kCreatePermission = 7;

// Resets a flag when the scope ends, also by an error.
class FlagScope {
public:
    // The flag is held by reference and must outlive the scope.
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    // Writes false instead of the former value, so two scopes on one flag must not nest: the inner
    // one would end the outer one's protection.
    ~FlagScope() { m_flag = false; }

private:
    bool& m_flag;
};

// Finds a type's row by the key kept as item data. A missing key gives 0 and not -1, so callers
// select the first entry instead of nothing: with kept keys 4, 9 and 7, key 9 gives 1 and key 5
// gives 0. The result therefore does not tell whether the key was found.
int firstEntryWithData(const ui::ComboBox& box, int32_t data) {
    for (int i = 0; i < box.listCount(); ++i)
        if (box.itemData(i) == data)
            return i;
    return 0;
}

// Joins prefix and name, for example "FEAT: Feature". The list is searched by item data, so this
// text serves display alone.
QString typeEntryText(const dialogs::LateBound& type) {
    return type.get("ReqPrefix").toString() + QStringLiteral(": ") + type.get("Name").toString();
}

}  // namespace

// design() has to come first, because the connections need the controls it creates. The window is
// the QObject parent, so it owns the tab, and m_window stays valid for the tab's life.
GeneralTab::GeneralTab(FrmVozOvaperty& window, ui::Pane& pane) : QObject(&window), m_window(window) {
    design(pane);
    connect(cmbReqType, &ui::ComboBox::click, this, &GeneralTab::onTypeChosen);
    // Both boxes lead to one handler, which gets the box as an argument. Passing this as the
    // context ends the connection together with the tab.
    connect(ui::ControlEvents::of(txtReqName), &ui::ControlEvents::gotFocus, this,
            [this] { onBoxFocus(*txtReqName); });
    connect(ui::ControlEvents::of(txtReqText), &ui::ControlEvents::gotFocus, this,
            [this] { onBoxFocus(*txtReqText); });
    connect(cmdSelectPackage, &ui::CommandButton::clicked, this, &GeneralTab::onSelectPackage);
}

// Positions are left, top, width and height in twips, and the pane is the parent of the controls
// except for the location text, which sits in its frame.
void GeneralTab::design(ui::Pane& pane) {
    auto label = [&](const char* name, const ui::TwipsRect& rect, const char* caption, const char* tag) {
        auto* l = m_window.add<ui::Label>(QString::fromLatin1(name), rect, &pane);
        l->setCaption(QString::fromUtf8(caption));
        ui::Control::setTag(l, QString::fromLatin1(tag));
        return l;
    };
    lblType = label("lblType", {120, 180, 1095, 255}, "T&ype:", "16002");
    cmbReqType = m_window.add<ui::ComboBox>(QStringLiteral("cmbReqType"), {1320, 120, 5160, 315}, &pane,
                                            ui::ComboBox::Style::DropDownList);
    Label1 = label("Label1", {120, 585, 1095, 255}, "&Name:", "16619");
    txtReqName = m_window.add<ui::TextBox>(QStringLiteral("txtReqName"), {1320, 525, 5160, 315}, &pane);
    txtReqName->setMaxLength(128);
    lblText = label("lblText", {120, 990, 1095, 255}, "Te&xt:", "16004");
    txtReqText = m_window.add<ui::TextBox>(QStringLiteral("txtReqText"), {1320, 930, 5160, 1035}, &pane, true,
                                           ui::TextBox::ScrollBars::Vertical);
    lblPackage = label("lblPackage", {120, 2130, 1095, 255}, "&Package:", "16042");
    // This box is narrower to leave room for the button: it ends at 1320 + 3960 = 5280, the button
    // starts 120 further on at 5400 and ends at 6480, the right edge of the wider boxes (1320 +
    // 5160).
    txtPackage = m_window.add<ui::TextBox>(QStringLiteral("txtPackage"), {1320, 2070, 3960, 315}, &pane);
    cmdSelectPackage = m_window.add<ui::CommandButton>(QStringLiteral("cmdSelectPackage"), {5400, 2070, 1080, 315}, &pane);
    cmdSelectPackage->setCaption(QStringLiteral("Bro&wse..."));
    ui::Control::setTag(cmdSelectPackage, QStringLiteral("16905"));
    lblLocation = label("lblLocation", {120, 2550, 1095, 255}, "&Location:", "16003");
    fraLocation = m_window.add<ui::Frame>(QStringLiteral("fraLocation"), {1320, 2475, 5160, 375}, &pane);
    // Placed relative to the frame: 60 below the frame's top at 2475 is 2535, close to the caption
    // label at 2550.
    lblReqLocation = m_window.add<ui::Label>(QStringLiteral("lblReqLocation"), {90, 60, 4980, 255}, fraLocation);
}

// Despite being const and named as a question, this also writes the location caption, since the
// branch that knows where the text is kept also knows which rights count. populate() relies on
// that side effect, so the call cannot be dropped even if the answer is not needed.
bool GeneralTab::mayEditNameAndText(const dialogs::LateBound& requirement, const dialogs::LateBound& project) const {
    // Display types are compared by order: a value above kReadOnly allows editing, which covers
    // both an existing and a new requirement.
    const bool editType = m_window.owner().displayType() > vlguiservices::display::kReadOnly;
    if (requirement.get("IsDocBased").toBool()) {
        const dialogs::LateBound document =
            project.object("Documents").object("Item", requirement.get("DocKey"), dialogs::lookup::kDocumentByKey);
        lblReqLocation->setCaption(document.get("Name").toString());
        // Each condition can veto editing: the project's switch, non-text data, an offline
        // document, and the rights on requirement, document and document text. Evaluation stops at
        // the first refusal, so the cheap property reads come before the permission calls.
        return project.get("DocTextEditEnabled").toBool() && !requirement.get("TextContainsNonTextData").toBool() &&
               !document.get("IsOffline").toBool() && requirement.call("IsPermitted", dialogs::rights::kChange).toBool() &&
               document.call("IsPermitted", dialogs::rights::kChange).toBool() &&
               requirement.call("IsPermittedFor", dialogs::rights::kChange, dialogs::rights::kItemDocumentText).toBool() && editType;
    }
    lblReqLocation->setCaption(resourceText(kLocationDatabaseOnly));
    // Text kept in the database has its own item right, so no document state or document right is
    // asked for here.
    return requirement.call("IsPermitted", dialogs::rights::kChange).toBool() &&
           requirement.call("IsPermittedFor", dialogs::rights::kChange, dialogs::rights::kItemDatabaseText).toBool() && editType;
}

// Two answers are kept apart. The right to name, type and package decides whether controls are
// enabled, while mayEditNameAndText() decides the look of the name and text boxes. A user can
// therefore have a disabled name box beside an editable text box.
void GeneralTab::populate() {
    VozOvaperty& owner = m_window.owner();
    const dialogs::LateBound requirement = owner.requirement();
    const dialogs::LateBound project = owner.project();

    // The title ends after the tag when there is no name: "Requirement Properties FEAT13",
    // otherwise "Requirement Properties FEAT12: " and the name.
    QString caption = resourceText(kCaptionRequirementProperties) + u' ' + requirement.get("Tag", 2).toString();
    const QString name = requirement.get("Name").toString();
    if (!name.isEmpty())
        caption += QStringLiteral(": ") + name;
    m_window.setCaption(caption);

    txtReqText->setText(requirement.get("Text").toString());
    const bool mayChangeNameTypePackage =
        requirement.call("IsPermittedFor", dialogs::rights::kChange, dialogs::rights::kItemNameTypePackage).toBool();
    if (!mayChangeNameTypePackage)
        txtReqName->setEnabled(false);
    txtReqName->setText(requirement.get("Name").toString());

    const bool editable = mayEditNameAndText(requirement, project);

    // A requirement without a type leaves the list as it stands.
    if (const dialogs::LateBound type = requirement.object("ReqType"))
        fillReqTypeCombo(type.get("Key").toLong());
    // The type of an existing requirement is fixed, so its list is locked; it is disabled as well
    // when the right is missing. For a new requirement it stays open, because choosing there is
    // what creates the object.
    if (owner.displayType() != vlguiservices::display::kNewObject) {
        cmbReqType->setLocked(true);
        if (!mayChangeNameTypePackage)
            cmbReqType->setEnabled(false);
    }

    txtReqText->setReadOnlyLook(!editable);
    txtReqName->setReadOnlyLook(!editable);
}

// Shows where the requirement belongs. m.package is written in the branch without a package and
// left alone in the other, because a requirement that already has a package needs no new one.
void GeneralTab::populatePackage() {
    VozOvaperty& owner = m_window.owner();
    const dialogs::LateBound requirement = owner.requirement();
    const dialogs::LateBound project = owner.project();
    const int32_t packageKey = requirement.get("PackageKey").toLong();
    const dialogs::LateBound root = project.object("GetRootPackage", 0);
    const QString rootSuffix = resourceText(kRootPackageSuffix);
    // A key below 1 means that the requirement is in no package. The root is then shown and also
    // recorded, so that it counts as the package to add to.
    if (packageKey < 1) {
        txtPackage->setText(root.get("Name").toString() + rootSuffix);
        m_window.m.package = root;
    } else {
        const QString name = requirement.object("Package").get("Name").toString();
        // The root can also be the package the requirement is in already; the suffix marks it
        // there too.
        txtPackage->setText(packageKey == root.get("Key").toLong() ? name + rootSuffix : name);
    }
    // Enabled but locked: the name stays readable and is changed through the button, which keeps
    // text and m.package in step.
    txtPackage->setEnabled(true);
    txtPackage->setLocked(true);
    if (owner.isReadOnlyDisplay() ||
        !requirement.call("IsPermittedFor", dialogs::rights::kChange, dialogs::rights::kItemNameTypePackage).toBool())
        cmdSelectPackage->setEnabled(false);
}

// The type's key becomes the entry's item data, which the search for a type and the click handler
// later read.
int GeneralTab::addType(const dialogs::LateBound& type, bool onlyCreatable) {
    const int32_t key = type.get("Key").toLong();
    // The right is asked for only when the caller wants creatable types. A level of 3, for
    // instance, is below 7, so the type is left out.
    if (onlyCreatable &&
        m_window.owner().project().call("PermissionsForReqType", key).toLong() < kCreatePermission)
        return -1;
    return cmbReqType->addItem(typeEntryText(type), key);
}

// Used for new and existing requirements alike. An existing one gets the unfiltered list, so its
// own type can be shown even if the user may not create requirements in it.
void GeneralTab::fillReqTypeCombo(int32_t typeKey) {
    // Cleared before the types are read, so a project that yields no type collection ends with an
    // empty list.
    cmbReqType->clear();
    const dialogs::LateBound types = m_window.owner().project().object("ReqTypes");
    if (!types)
        return;
    const bool newRequirement = m_window.owner().displayType() == vlguiservices::display::kNewObject;
    int chosen = 0;
    const int32_t n = types.get("Count").toLong();
    // The collection counts from 1 and the list from 0, and left-out types shift the rows further:
    // if position 1 is skipped, position 2 gets row 0. The row to select is therefore taken from
    // addType() and not computed from the position.
    for (int32_t position = 1; position <= n; ++position) {
        const dialogs::LateBound type = types.object("Item", position, dialogs::lookup::kReqTypeByPosition);
        if (!type)
            continue;
        const int index = addType(type, newRequirement);
        if (index >= 0 && type.get("Key").toLong() == typeKey)
            chosen = index;
    }
    // Setting the index raises the list's click. Without the flag, onTypeChosen() would create
    // another requirement and have the window filled again, which leads back here.
    const FlagScope filling(m_window.m.fillingTypes);
    if (cmbReqType->listCount() > 0)
        cmbReqType->setListIndex(chosen);
}

// Adds to what the list holds, without clearing it or selecting an entry. Errors are reported here
// and do not reach the caller, unlike those of fillReqTypeCombo().
void GeneralTab::populateComboWithReqTypes(const dialogs::LateBound& project) {
    try {
        const dialogs::LateBound types = project.object("ReqTypes");
        if (!types)
            return;
        const int32_t n = types.get("Count").toLong();
        for (int32_t position = 1; position <= n; ++position)
            if (const dialogs::LateBound type = types.object("Item", position, dialogs::lookup::kReqTypeByPosition))
                addType(type, true);
    } catch (...) {
        m_window.reportError(QStringLiteral("PopulateComboWithReqTypes"));
    }
}

// A key below 1 asks for the default type, the one with the prefix "FEAT". fillingTypes is not set
// here, so for a new requirement the resulting click runs onTypeChosen() and creates the object.
void GeneralTab::setReqType(int32_t typeKey) {
    if (typeKey >= 1) {
        cmbReqType->setListIndex(firstEntryWithData(*cmbReqType, typeKey));
        return;
    }
    // A type list that cannot be read leaves the choice as it is; the log says why.
    passingOver(QStringLiteral("SetReqType"), [&] {
        const dialogs::LateBound types = m_window.owner().project().object("ReqTypes");
        const dialogs::LateBound feature = types ? types.object("Item", QStringLiteral("FEAT"), dialogs::lookup::kReqTypeByPrefix)
                                                 : dialogs::LateBound();
        // A default type that exists but was left out of the list falls back to row 0, the first
        // type the user may create in.
        cmbReqType->setListIndex(feature ? firstEntryWithData(*cmbReqType, feature.get("Key").toLong()) : 0);
    });
}

// Acts for new requirements alone. Clicks caused by filling the list are turned away by the flag.
void GeneralTab::onTypeChosen() {
    if (m_window.m.fillingTypes || m_window.owner().displayType() != vlguiservices::display::kNewObject)
        return;
    const int index = cmbReqType->listIndex();
    // No selection is treated like key 0, and neither creates anything.
    const int32_t typeKey = index >= 0 ? cmbReqType->itemData(index) : 0;
    if (typeKey <= 0)
        return;
    try {
        VozOvaperty& owner = m_window.owner();
        // The blank passed as the text is the one that onBoxFocus() removes when the user enters
        // the box.
        const dialogs::LateBound requirement = owner.project().object(
            "CreateRequirement", QString(), QStringLiteral(" "), typeKey, dialogs::lookup::kCreateTypeByKey, QString(), QString(), 0, 0);
        // Reached only after creation succeeded, so a failed creation leaves the owner with its
        // former requirement, and the return below leaves the window unfilled.
        owner.setRequirement(requirement);
    } catch (...) {
        m_window.reportError(QStringLiteral("frmVozOvaperty - cmbReqType_Click"));
        return;
    }
    m_window.populateVozOvaperties();
}

// Just a single blank is removed; two blanks or any other text stay as they are.
void GeneralTab::onBoxFocus(ui::TextBox& box) {
    // A new requirement's text is one blank until its box is entered.
    if (box.text() == QLatin1String(" "))
        box.setText(QString());
}

// Keeps the window disabled while the picker is open and enables it again after success and error
// alike, since the code after the catch runs in both cases.
void GeneralTab::onSelectPackage() {
    VozOvaperty& owner = m_window.owner();
    bool pickerShown = false;
    try {
        const dialogs::LateBound requirement = owner.requirement();
        // A choice made earlier in this window counts before the stored package, so a second
        // browse starts from the package shown.
        const int32_t currentKey =
            m_window.m.package ? m_window.m.package.get("Key").toLong() : requirement.get("PackageKey").toLong();
        const dialogs::LateBound picker(com::createObject(vlguiservices::kProgIdPackagesApplication));
        // The picker object is created first: if that fails, the window has not been disabled and
        // pickerShown stays false, so no focus is moved below.
        m_window.setEnabled(false);
        pickerShown = true;
        // Goes in as the current package and comes back as the chosen one. An equal value means
        // that there is nothing to change.
        com::Variant key(currentKey);
        picker.call("DisplayBrowser", owner.project().ptr(), com::Variant::byRef(key), 0);
        if (key.toLong() != currentKey)
            choosePackage(requirement, key.toLong());
    } catch (...) {
        m_window.reportError(QStringLiteral("frmVozOvaperty - cmdSelectPackage_Click"));
    }
    m_window.setEnabled(true);
    if (pickerShown) {
        // Reached also when the picker failed after the window was disabled, so the window returns
        // to the front with the keyboard focus.
        component().setTopMost(m_window.hwnd());
        m_window.activateWindow();
        m_window.setFocus();
    }
}

void GeneralTab::choosePackage(const dialogs::LateBound& requirement, int32_t chosenKey) {
    const dialogs::LateBound root = requirement.object("Project").object("GetRootPackage", 0);
    const int32_t rootKey = root.get("Key").toLong();
    // The root is already at hand; any other key is looked up in the project.
    const dialogs::LateBound package =
        chosenKey == rootKey ? root : m_window.owner().project().object("GetPackage", chosenKey, 0);
    if (!package)
        return;
    const int32_t packageKey = package.get("Key").toLong();
    // Choosing the package the requirement is in already cancels an earlier choice: after
    // "Functional" and then the original "Features", m.package is empty again. A requirement
    // without a package has no such match, so choosing the root records it.
    m_window.m.package = packageKey == requirement.get("PackageKey").toLong() ? dialogs::LateBound() : package;
    const QString name = package.get("Name").toString();
    txtPackage->setText(packageKey == rootKey ? name + resourceText(kRootPackageSuffix) : name);
}

// The type list's background is the one thing about it that follows the flag. The text box is
// enabled or disabled, while the name box is left untouched.
void GeneralTab::applyReadOnly(bool readOnly) {
    cmbReqType->setEnabled(false);
    ui::Colors::setBackColor(cmbReqType, readOnly ? ui::Colors::ButtonFace : ui::Colors::WindowBackground);
    txtReqText->setEnabled(!readOnly);
}

}  // namespace vlrequirementgui
