#pragma once

// What the conduit's tests share: the resource and object-factory components registered with
// regsvr, the conduit created in-process by its programmatic identifier (so the test sees the
// same conduit-wide state), a recording add-in controller, the environment's shell over a
// model of the sample written to a fresh folder, and its scripted user.

#include "modproxy.h"

#include "morvane/session.h"
#include "morvane/tessik/shellobjects.h"
#include "morvane/useractions.h"

#include "com/activation.h"
#include "com/runningobjects.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vlmorvaneconduit::testing {

// The add-in controller as the conduit calls it, late-bound: each call is recorded as
// "<member> <arguments>" followed by " | <open undo interval>" when one is open.
class RecordingController final : public com::AutomationObject<RecordingController> {
public:
    static inline QStringList calls;
    static inline morvane::Session* session = nullptr;
    static inline bool associated = true;
    // Run by OnSelectedMenuItem, as the add-in's command changes the model.
    static inline std::function<void()> command;

    ~RecordingController() override;

    int16_t initialize(com::Variant& application);
    bool onDeActivate();
    int16_t onSelectedMenuItem(com::Variant& menu);
    bool isAssociatedToDoc(com::Variant& item) { return ask("IsAssociatedToDoc", item); }
    bool isAssociatedToReq(com::Variant& item) { return ask("IsAssociatedToReq", item); }
    bool isPackageAssociated(com::Variant& item) { return ask("IsPackageAssociated", item); }
    bool onOpenModel() { return record(QStringLiteral("OnOpenModel")); }
    bool onCloseModel() { return record(QStringLiteral("OnCloseModel")); }
    int16_t onSaveModel() { return record(QStringLiteral("OnSaveModel")); }
    int16_t onSaveSubUnit(com::Variant& unit);
    int16_t onModelSaveAs() { return record(QStringLiteral("OnModelSaveAs")); }
    bool onModifiedModelElement(const com::Variant& reason);
    int16_t onModifiedExternalDoc(com::Variant& document, const com::Variant& reason, com::Variant& parent);
    bool onPasteElement(com::Variant& item, const com::Variant& redo);
    int16_t onUndoPasteElement(com::Variant& kind, com::Variant& uniqueId);
    bool onDeletedModelElement(com::Variant& item);
    bool onUndoDeletedModelElement(com::Variant& item);

    static const com::DispatchTable& dispatchTable();

    // "Nothing", "empty" (a wrapper without an element), "gone" (its element is gone) or the
    // wrapper's name (an external document: its path).
    static QString describe(const com::Variant& value);

private:
    bool record(const QString& call);
    bool ask(const char* member, const com::Variant& item);

    com::RotCookie m_registration = 0;
};

// The profile "Veltra" as the environment ships it: the package and use-case tag sets with a tag
// of every association property.
morvane::Profile shippedProfile();

class ConduitFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    void SetUp() override;
    void TearDown() override;

    // Registers the recording controller's class (the add-in installed).
    void installController();
    // The conduit from its component library, registered with regsvr, in place of the class
    // compiled into the test (its conduit-wide state is then the library's own).
    void useComponentLibrary();
    // The shell with the conduit loaded as the environment loads it.
    tessik::Ptr<tessik::ShellObject> startShell(tessik::ShellOptions options = {});
    morvane::Session& session() { return sessionObject->session(); }
    // The sample model written as <folder>/<name> and opened by the user; with the shipped
    // profile when asked.
    morvane::Model& openSample(const QString& name = QStringLiteral("sample.mdx"), bool shipped = false);
    // The conduit client's transactions, "<mode> <name>" each.
    QStringList transactions() const;
    // The MorvaneItem of an element of the model.
    Ptr<IMorvaneItem> itemOf(const morvane::Model& model, const morvane::Element& element);

    QString folder;
    tessik::Ptr<tessik::SessionObject> sessionObject;
    tessik::Ptr<tessik::ShellObject> shell;
    std::unique_ptr<morvane::UserActions> user;

private:
    com::ClassObjectCookie m_conduitClass = 0;
    com::ClassObjectCookie m_controllerClass = 0;
};

}  // namespace vlmorvaneconduit::testing

// Texts in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE
