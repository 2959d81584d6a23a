#pragma once

// The type library of the dialog broker VlGUIServices: the dialog contract
// every dialog object of the dialog components implements, and the
// enumerations that travel between callers, the broker and the components.

#include "com/dispatch.h"
#include "com/object.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace vlguiservices {

// How a dialog ended (enumDialogResult).
enum class DialogResult : int32_t {
    Empty = 0,
    OKButton = 1,
    CancelButton = 2,
    FormControlMenu = 3,
    FormOwner = 4,
    AppTaskManager = 5,
};

// The numbers ClassID answers (enumInterfaceIdentifiers).
enum class InterfaceIdentifier : int32_t {
    Empty = 0,
    GUIService = 501,
    Dialog = 502,
};

// The display enumerations of the automation library, as the dialogs use
// them. They travel as 32-bit integers.
namespace display {
// Display mode: 1 shows the dialog before the display method returns; every
// other value returns it unshown.
inline constexpr int32_t kShowAtOnce = 1;
inline constexpr int32_t kUnshown = 2;
constexpr bool showsAtOnce(int32_t mode) noexcept { return mode == kShowAtOnce; }
// Display type.
inline constexpr int32_t kPicker = 0;
inline constexpr int32_t kReadOnly = 1;
inline constexpr int32_t kEdit = 2;
inline constexpr int32_t kNewObject = 3;
// Lookup type of the broker's lookup value.
inline constexpr int32_t kLookupByKey = 1;
inline constexpr int32_t kLookupByObject = 2;
}  // namespace display

// The dialog contract (IDialog). A caller obtains a dialog from a component,
// sets Caption, Top/Left, the help values and Data, calls Show and then reads
// Result and Data. Implementers answer ClassID 502 and a ClassDescription
// equal to their ClassName.
class IDialog : public virtual com::Dispatchable {
public:
    virtual QString className() const = 0;
    virtual QString classVersion() const = 0;
    virtual QString classDescription() const = 0;
    virtual int32_t classId() const = 0;
    // The repository object the dialog shows; Nothing for dialogs without one.
    virtual com::Ptr<com::Dispatchable> veiObject() const = 0;
    virtual void setVeiObject(com::Ptr<com::Dispatchable> object) = 0;
    virtual int32_t displayMode() const = 0;
    virtual void setDisplayMode(int32_t mode) = 0;
    virtual int32_t displayType() const = 0;
    virtual void setDisplayType(int32_t type) = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString& caption) = 0;
    // What was stored last: an object after setData, a copy after letData;
    // Empty when never assigned.
    virtual com::Variant data() const = 0;
    virtual void letData(const com::Variant& value) = 0;
    virtual void setData(com::Ptr<com::Dispatchable> object) = 0;
    // Position of the dialog's window, in whole twips.
    virtual int32_t top() = 0;
    virtual void setTop(int32_t twips) = 0;
    virtual int32_t left() = 0;
    virtual void setLeft(int32_t twips) = 0;
    // The component's Application object that made the dialog.
    virtual com::Ptr<com::Dispatchable> application() const = 0;
    virtual void setApplication(com::Ptr<com::Dispatchable> application) = 0;
    virtual void show(bool& onTop) = 0;
    virtual int32_t hwnd() = 0;
    virtual QString helpFile() const = 0;
    virtual void setHelpFile(const QString& file) = 0;
    virtual int32_t helpContextId() const = 0;
    virtual void setHelpContextId(int32_t id) = 0;
    // Empty until the dialog's window ends.
    virtual DialogResult result() const = 0;
    virtual void setResult(DialogResult result) = 0;

protected:
    ~IDialog() override = default;
};

// Adds the late-bound members of IDialog, by their contract names, to the
// dispatch table of an implementing class T.
template <class T>
com::DispatchTable::Builder<T>& addDialogMembers(com::DispatchTable::Builder<T>& table) {
    static_assert(std::is_base_of_v<IDialog, T>);
    table.get("ClassName", &IDialog::className)
        .get("ClassVersion", &IDialog::classVersion)
        .get("ClassDescription", &IDialog::classDescription)
        .get("ClassID", &IDialog::classId)
        .get("VEIObject", &IDialog::veiObject)
        .set("VEIObject", &IDialog::setVeiObject)
        .get("DisplayMode", &IDialog::displayMode)
        .let("DisplayMode", &IDialog::setDisplayMode)
        .get("DisplayType", &IDialog::displayType)
        .let("DisplayType", &IDialog::setDisplayType)
        .get("Caption", &IDialog::caption)
        .let("Caption", &IDialog::setCaption)
        .get("Data", &IDialog::data)
        .let("Data", &IDialog::letData)
        .set("Data", &IDialog::setData)
        .get("Top", &IDialog::top)
        .let("Top", &IDialog::setTop)
        .get("Left", &IDialog::left)
        .let("Left", &IDialog::setLeft)
        .get("Application", &IDialog::application)
        .set("Application", &IDialog::setApplication)
        .method("Show", &IDialog::show)
        .get("Hwnd", &IDialog::hwnd)
        .get("HelpFile", &IDialog::helpFile)
        .let("HelpFile", &IDialog::setHelpFile)
        .get("HelpContextID", &IDialog::helpContextId)
        .let("HelpContextID", &IDialog::setHelpContextId)
        .get("Result", &IDialog::result)
        .let("Result", &IDialog::setResult);
    return table;
}

}  // namespace vlguiservices

COM_INTERFACE_ID(vlguiservices::IDialog, "{8A4D2C10-5B3E-4F71-A6C2-0D1E5F7A9B01}")
