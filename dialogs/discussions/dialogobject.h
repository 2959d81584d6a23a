#pragma once

#include "application.h"

#include "utilities/dialogbase.h"
#include "utilities/latebound.h"
#include "vlguiservices/idialog.h"

#include "com/dispatch.h"
#include "com/variant.h"
#include "ui/form.h"

#include <QString>

namespace vldiscussiongui {

// What the component's dialog objects share: the dialog state over one window (caption and
// position through it), the owning Application, the project and the bOnTop of the last Show.
// T names its programmatic identifier in kClassName and gives its window and its own show.
template <class T>
class DialogObject : public dialogs::DialogBase<T> {
public:
    static constexpr int32_t kClassId = int32_t(vlguiservices::InterfaceIdentifier::Dialog);

    // IDialog.
    QString className() const override { return QString::fromUtf16(T::kClassName); }
    QString caption() const override { return window().caption(); }
    void setCaption(const QString& caption) override { window().setCaption(caption); }
    int32_t top() override { return com::Variant(window().topTwips()).toLong(); }
    void setTop(int32_t twips) override { window().setTopTwips(twips); }
    int32_t left() override { return com::Variant(window().leftTwips()).toLong(); }
    void setLeft(int32_t twips) override { window().setLeftTwips(twips); }
    com::Ptr<com::Dispatchable> application() const override { return com::Ptr<com::Dispatchable>(m_application); }
    void setApplication(com::Ptr<com::Dispatchable> application) override {
        m_application = com::Ptr<Application>(dynamic_cast<Application*>(application.get()));
    }
    void show(bool& onTop) override {
        m_onTop = onTop;
        ownShow(onTop);
    }
    int32_t hwnd() override { return window().hwnd(); }

    // Public Show: bOnTop is optional and True when left off.
    void showOnTop(com::Variant& onTop) {
        bool value = onTop.isMissing() || onTop.value().isEmpty() ? true : onTop.toBool();
        show(value);
    }

    // Inside the component.
    Application* owner() const { return m_application.get(); }
    void setOwner(com::Ptr<Application> application) { m_application = std::move(application); }
    const dialogs::LateBound& project() const { return m_project; }
    com::Ptr<com::Dispatchable> projectObject() const { return m_project.ptr(); }
    void setProject(dialogs::LateBound project) { m_project = std::move(project); }
    bool onTop() const { return m_onTop; }

    using Members = void (*)(com::DispatchTable::Builder<T>&);
    static constexpr Members kNoMembers = [](com::DispatchTable::Builder<T>&) {};

    // A default interface of the family, in slot order: the leading members, the object the
    // dialog shows (`shown`), Project and Show, the class's own (`own`), help and result, what the
    // class adds after them (`afterHelp`), then the rest of IDialog.
    static com::DispatchTable::Builder<T> defaultInterface(const char16_t* typeName, Members shown, Members own,
                                                           Members afterHelp = kNoMembers) {
        auto table = com::DispatchTable::of<T>(QString::fromUtf16(typeName));
        addLeadingMembers(table);
        shown(table);
        table.get("Project", &T::projectGet).method("Show", &T::showOnTop);
        own(table);
        addHelpAndResultMembers(table);
        afterHelp(table);
        addRemainingDialogMembers(table);
        return table;
    }

    // The members every default interface of the family starts with, in that order.
    static void addLeadingMembers(com::DispatchTable::Builder<T>& table) {
        table.get("ClassDescription", &T::classDescription)
            .get("ClassID", &T::classId)
            .get("ClassName", &T::className)
            .get("ClassVersion", &T::classVersion)
            .get("Application", &T::application)
            .let("Caption", &T::setCaption)
            .get("Caption", &T::caption)
            .get("Hwnd", &T::hwnd)
            .set("Data", &T::setData)
            .let("Data", &T::letData)
            .get("Data", &T::data)
            .get("DisplayMode", &T::displayMode)
            .let("DisplayType", &T::setDisplayType)
            .get("Left", &T::left)
            .let("Left", &T::setLeft)
            .get("Top", &T::top)
            .let("Top", &T::setTop);
    }
    static void addHelpAndResultMembers(com::DispatchTable::Builder<T>& table) {
        table.get("HelpFile", &T::helpFile)
            .let("HelpFile", &T::setHelpFile)
            .get("HelpContextID", &T::helpContextId)
            .let("HelpContextID", &T::setHelpContextId)
            .get("Result", &T::result);
    }
    // The rest of IDialog, for callers that reach the dialog contract by name.
    static void addRemainingDialogMembers(com::DispatchTable::Builder<T>& table) {
        table.get("VEIObject", &T::veiObject)
            .set("VEIObject", &T::setVeiObject)
            .let("DisplayMode", &T::setDisplayMode)
            .get("DisplayType", &T::displayType)
            .let("Result", &T::setResult)
            .set("Application", &T::setApplication);
    }

protected:
    DialogObject() = default;
    ~DialogObject() override = default;

    // The dialog's window, made and loaded when needed.
    virtual ui::Form& window() const = 0;
    virtual void ownShow(bool onTop) = 0;

    // Releases what the object holds (its Application last).
    void releaseReferences() {
        this->releaseDialogState();
        m_project = {};
        m_application = {};
    }

private:
    com::Ptr<Application> m_application;
    dialogs::LateBound m_project;
    bool m_onTop = false;
};

}  // namespace vldiscussiongui
