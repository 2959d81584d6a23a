/*
 * Gives conduit tests a session, a registered ConduitShell class and a controller that writes down
 * the events it receives. SetUp clears the shared state and builds the session; a test then may
 * install the controller, open a sample model and start a shell. Events reach RecordingController,
 * which turns each into a line of text in calls. That list, the answer, the command and the
 * session pointer are class-wide, because a class factory makes the controller and the test holds
 * no instance. TearDown undoes this, starting with the shell.
 */
#include "testing/conduitfixture.h"

#include "morvaneitem.h"
#include "conduitshell.h"

#include "morvane/modelfile.h"
#include "morvane/tessik/elementobjects.h"
#include "morvane/testing/modelbuilder.h"

#include "com/classfactory.h"
#include "com/dispatch.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"

namespace vlmorvaneconduit::testing {

namespace {

constexpr com::Guid kControllerClsid = com::Guid::literal("{5A3E0000-0000-4000-8000-0000000000D1}");

}  // namespace

// Covers a controller that was initialized but never deactivated; zero means there is no
// registration to revoke.
RecordingController::~RecordingController() {
    if (m_registration != 0) {
        com::revokeActiveObject(m_registration);
    }
}

// Adds the session's open interval, if there is one, after a bar: "OnSaveSubUnit Orders" within an
// interval described as "Rename" becomes "OnSaveSubUnit Orders | Rename". The constant true lets
// handlers return the call directly, which gives 1 in those that return int16_t.
bool RecordingController::record(const QString& call) {
    const QString interval = session ? session->openIntervalDescription() : QString();
    calls.append(interval.isEmpty() ? call : call + QStringLiteral(" | ") + interval);
    return true;
}

// Turns an event argument into short text for comparison: a document gives its path and an item
// its name, while "Nothing", "empty" and "gone" mark no object, an item without an element, and an
// object that raised an error when read.
QString RecordingController::describe(const com::Variant& value) {
    const com::Variant& held = value.value();
    if (held.type() != com::VarType::Object || held.toObject().isNothing()) {
        return QStringLiteral("Nothing");
    }
    const Ptr<com::Dispatchable> object = held.toObject();
    try {
        if (const Ptr<IMorvaneExternalDocument> document = object.query<IMorvaneExternalDocument>()) {
            return document->Path();
        }
        // Tested before Name is called, because an item with no element has no name to read.
        const auto* item = dynamic_cast<const MorvaneItem*>(object.get());
        if (item != nullptr && !item->elementRef()) {
            return QStringLiteral("empty");
        }
        return object.query<IMorvaneItem>()->Name();
    } catch (const com::Error&) {
        return QStringLiteral("gone");
    }
}

// Records the question first and then gives the answer the test has set in associated, whichever
// item is asked about.
bool RecordingController::ask(const char* member, const com::Variant& item) {
    record(QLatin1String(member) + u' ' + describe(item));
    return associated;
}

int16_t RecordingController::initialize(com::Variant& application) {
    record(QStringLiteral("Initialize ") + (application.value().toObject().query<IMorvaneApplication>() ? QStringLiteral("application")
                                                                                                      : QStringLiteral("Nothing")));
    // The number returned is the only means to withdraw this registration later, so it is kept in
    // the member.
    m_registration = com::registerActiveObject(Ptr<com::Dispatchable>(this), QString::fromLatin1(kProgIdAddinController));
    return 0;
}

bool RecordingController::onDeActivate() {
    record(QStringLiteral("OnDeActivate"));
    if (m_registration != 0) {
        // Zeroing the member as it is read keeps the destructor from revoking the same
        // registration again.
        com::revokeActiveObject(std::exchange(m_registration, 0));
    }
    return true;
}

int16_t RecordingController::onSelectedMenuItem(com::Variant& menu) {
    QString selected = QStringLiteral("Nothing");
    // An error while reading the selection is swallowed, so the line is still recorded, with
    // "Nothing" as the selection.
    try {
        const Ptr<IMorvaneModel> current = ModProxy::GetApplication()->CurrentModel();
        selected = current ? describe(com::Variant(current->GetSelectedItem().query<com::Dispatchable>()))
                           : QStringLiteral("no model");
    } catch (const com::Error&) {
    }
    record(QStringLiteral("OnSelectedMenuItem %1 %2").arg(menu.toLong()).arg(selected));
    // Runs after the line is recorded, so events caused by the command follow it in calls. It is
    // outside the try block, so its errors reach the caller.
    if (command) {
        command();
    }
    return 0;
}

int16_t RecordingController::onSaveSubUnit(com::Variant& unit) {
    return record(QStringLiteral("OnSaveSubUnit ") + describe(unit));
}

bool RecordingController::onModifiedModelElement(const com::Variant& reason) {
    // Has no catch, unlike onSelectedMenuItem: if the selection cannot be read, the error leaves
    // the handler and no line is recorded.
    const Ptr<IMorvaneModel> current = ModProxy::GetApplication()->CurrentModel();
    const QString selected = current ? describe(com::Variant(current->GetSelectedItem().query<com::Dispatchable>()))
                                     : QStringLiteral("no model");
    return record(QStringLiteral("OnModifiedModelElement %1 %2").arg(reason.toLong()).arg(selected));
}

int16_t RecordingController::onModifiedExternalDoc(com::Variant& document, const com::Variant& reason, com::Variant& parent) {
    // A parent that was left out shows as "-", which keeps it distinct from one passed as
    // "Nothing".
    return record(QStringLiteral("OnModifiedExternalDoc %1 %2 %3")
                      .arg(describe(document))
                      .arg(reason.toLong())
                      .arg(parent.isMissing() ? QStringLiteral("-") : describe(parent)));
}

bool RecordingController::onPasteElement(com::Variant& item, const com::Variant& redo) {
    // Both texts go into one arg call, which replaces them in a single pass, so a "%2" inside an
    // item's name is left as it is.
    return record(QStringLiteral("OnPasteElement %1%2").arg(describe(item), redo.isMissing() ? QString() : QStringLiteral(" redo")));
}

int16_t RecordingController::onUndoPasteElement(com::Variant& kind, com::Variant& uniqueId) {
    return record(QStringLiteral("OnUndoPasteElement %1 %2").arg(kind.toLong()).arg(uniqueId.toString()));
}

bool RecordingController::onDeletedModelElement(com::Variant& item) {
    return record(QStringLiteral("OnDeletedModelElement ") + describe(item));
}

bool RecordingController::onUndoDeletedModelElement(com::Variant& item) {
    return record(QStringLiteral("OnUndoDeletedModelElement ") + describe(item));
}

const com::DispatchTable& RecordingController::dispatchTable() {
    // Events arrive by these names, so a handler without an entry here cannot be called by name
    // and would leave no line in calls.
    static const auto table = com::DispatchTable::of<RecordingController>(QStringLiteral("AddinController"))
                                  .method("Initialize", &RecordingController::initialize)
                                  .method("OnDeActivate", &RecordingController::onDeActivate)
                                  .method("OnSelectedMenuItem", &RecordingController::onSelectedMenuItem)
                                  .method("IsAssociatedToDoc", &RecordingController::isAssociatedToDoc)
                                  .method("IsAssociatedToReq", &RecordingController::isAssociatedToReq)
                                  .method("IsPackageAssociated", &RecordingController::isPackageAssociated)
                                  .method("OnOpenModel", &RecordingController::onOpenModel)
                                  .method("OnCloseModel", &RecordingController::onCloseModel)
                                  .method("OnSaveModel", &RecordingController::onSaveModel)
                                  .method("OnSaveSubUnit", &RecordingController::onSaveSubUnit)
                                  .method("OnModelSaveAs", &RecordingController::onModelSaveAs)
                                  .method("OnModifiedModelElement", &RecordingController::onModifiedModelElement)
                                  .method("OnModifiedExternalDoc", &RecordingController::onModifiedExternalDoc)
                                  .method("OnPasteElement", &RecordingController::onPasteElement)
                                  .method("OnUndoPasteElement", &RecordingController::onUndoPasteElement)
                                  .method("OnDeletedModelElement", &RecordingController::onDeletedModelElement)
                                  .method("OnUndoDeletedModelElement", &RecordingController::onUndoDeletedModelElement);
    return table;
}

void ConduitFixture::SetUpTestSuite() {
    // Runs once for the whole suite; a result of 0 means the library was registered, and the first
    // failure stops the loop.
    for (const char* library : {VL_RESOURCESERVICES_PATH, VL_OBJECTFACTORY_PATH}) {
        ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
    }
}

void ConduitFixture::SetUp() {
    // The proxy's state and the controller's statics outlive a single test, so they are reset
    // before anything new is built.
    ModProxy::ResetState();
    RecordingController::calls.clear();
    RecordingController::associated = true;
    RecordingController::command = nullptr;
    m_conduitClass = com::registerClassObject(kClsidConduitShell, QString::fromLatin1(kProgIdConduitShell),
                                              com::makeClassFactory<ConduitShell>());
    folder = testing_env::freshFolder(QStringLiteral("conduit"));
    sessionObject = com::makeObject<tessik::SessionObject>();
    // Points into sessionObject without owning it, so it is set only after that object exists.
    RecordingController::session = &sessionObject->session();
    user = std::make_unique<morvane::UserActions>(sessionObject->session());
}

void ConduitFixture::TearDown() {
    // The add-ins go first, while the session and the registered classes they may still call are
    // in place.
    if (shell) {
        shell->releaseAddIns();
        shell.reset();
    }
    ModProxy::ResetState();
    if (m_conduitClass != 0) {
        com::revokeClassObject(m_conduitClass);
    }
    if (m_controllerClass != 0) {
        com::revokeClassObject(m_controllerClass);
    }
    // Cleared last, since record reads it for events that arrive during the release above; left
    // set, it would dangle once the session is gone.
    RecordingController::session = nullptr;
}

void ConduitFixture::installController() {
    // The registration is kept for TearDown to revoke. SetUp does not call this, so a test without
    // it runs with no recording controller.
    m_controllerClass = com::registerClassObject(kControllerClsid, QString::fromLatin1(kProgIdAddinController),
                                                 com::makeClassFactory<RecordingController>());
}

void ConduitFixture::useComponentLibrary() {
    // Withdraws the class from SetUp so that it cannot answer in place of the registered library;
    // the zero left behind makes TearDown skip it.
    com::revokeClassObject(std::exchange(m_conduitClass, 0));
    ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(VL_CONDUIT_PATH)}), 0);
}

// Does not store the shell in the fixture: the caller must put the result in shell if TearDown is
// to release its add-ins.
tessik::Ptr<tessik::ShellObject> ConduitFixture::startShell(tessik::ShellOptions options) {
    tessik::Ptr<tessik::ShellObject> started = com::makeObject<tessik::ShellObject>(std::move(options), sessionObject);
    started->loadAddIns({QString::fromLatin1(kProgIdConduitShell)});
    return started;
}

// Builds a profile whose two tag sets hold one definition for each property, named by the same
// PropertyNameText that CreateProperty and GetPropertyValue use, so the tags agree.
morvane::Profile shippedProfile() {
    morvane::Profile profile{QString::fromLatin1(kProfileName), QStringLiteral("3.1"), QString(), false, {}};
    for (const char* name : {kPackageTagSet, kUseCaseTagSet}) {
        morvane::TagSet set{QString::fromLatin1(name), QStringLiteral("Package"), true, {}};
        // The range includes REQUIREMENT and relies on the property values being consecutive; a
        // property added outside these ends gets no definition.
        for (int32_t property = VeltraProjectPath; property <= REQUIREMENT; ++property) {
            const bool internal = property == VELTRAPROJECTGUID || property == VELTRAREQUIREMENTID;
            set.definitions.push_back({ModProxy::PropertyNameText(property), QStringLiteral("StringTaggedValue"), 0, 0,
                                       internal, true, QString()});
        }
        profile.tagSets.push_back(set);
    }
    return profile;
}

// Returns the model as opened from the file, not the one built in memory, which is destroyed on
// return. With shipped false, the sample keeps the profiles it was built with.
morvane::Model& ConduitFixture::openSample(const QString& name, bool shipped) {
    const QString path = folder + u'/' + name;
    std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
    if (shipped)
        built->setProfiles({shippedProfile()});
    // Must come after setProfiles, because only what is in the file reaches the opened model.
    morvane::writeModelFile(*built, path);
    return user->open(path);
}

QStringList ConduitFixture::transactions() const {
    // The lookup gives null when the session has no client of that name; the log is then an empty
    // list.
    const morvane::Client* client = sessionObject->session().client(QString::fromLatin1(kClientName));
    return client ? client->transactionLog() : QStringList();
}

// Wraps the element directly, without a search by id, so a test can compare or pass an item for
// any element it already holds.
Ptr<IMorvaneItem> ConduitFixture::itemOf(const morvane::Model& model, const morvane::Element& element) {
    const Ptr<MorvaneItem> item = com::makeObject<MorvaneItem>();
    item->setElementRef(tessik::wrapElement(sessionObject, model, element));
    return item;
}

}  // namespace vlmorvaneconduit::testing
