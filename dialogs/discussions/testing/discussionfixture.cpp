/*
 * Prepares what the discussion window tests run on: registered outside components, a sample
 * project built on disk, and steps that run while a dialog is up. SetUpTestSuite does the
 * registration, SetUp resets the shared logs and builds the sample, and TearDown destroys it,
 * which closes the projects it opened. Sessions are kept per login, so repeated calls for one user
 * work on the same open project.
 */
#include "discussionfixture.h"

#include "testbroker.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/discussions.h"
#include "repository/model/mailsettings.h"
#include "repository/model/requirement.h"
#include "repository/model/servicecalls.h"
#include "repository/model/veltracollection.h"
#include "testing/testenvironment.h"
#include "ui/listbox.h"
#include "win/process.h"

#include <QDir>
#include <QUuid>

namespace vldiscussiongui::testing {

namespace {

void runRegsvr(const QString& library) {
    const win::ProcessResult run = win::runProcess(QStringLiteral(VL_REGSVR_PATH), {library}, {QByteArray(), 60000, QString()});
    // ASSERT_TRUE leaves just this function, so after a failure the caller still goes on to the
    // next library.
    ASSERT_TRUE(run.succeeded()) << library.toStdString() << ": " << run.standardError.toStdString() << run.errorText.toStdString();
}

com::Ptr<repository::VeltraCollection> keysOf(const std::vector<int32_t>& keys) {
    auto collection = com::makeObject<repository::VeltraCollection>();
    for (const int32_t key : keys)
        collection->add(com::Variant(key), com::Variant(key));
    return collection;
}

}  // namespace

void registerOutsideComponents() {
    static bool registered = false;
    if (registered)
        return;
    for (const char* library :
         {VL_LIB_RESOURCESERVICES, VL_LIB_UTILITIES, VL_LIB_GUISERVICES, VL_LIB_EMAILSERVICES, VL_LIB_REQUIREMENTGUI})
        runRegsvr(QString::fromUtf8(library));
    registered = true;
}

// The fresh UUID gives every sample its own folder, so one test cannot meet the project files of
// another.
SampleDiscussions::SampleDiscussions()
    : m_folder(QDir(testing_env::processFolder()).filePath(QStringLiteral("sample-") + QUuid::createUuid().toString(QUuid::Id128))) {
    QDir().mkpath(m_folder);
    repository::sample::SampleOptions options;
    options.folder = m_folder;
    m_files = repository::sample::buildSampleProject(m_folder, options, std::nullopt, true);
    // Erin has left: her account moves to the group of deleted users.
    const com::Ptr<repository::Project> admin = open(QStringLiteral("admin"));
    repository::Database& db = admin->database();
    // The key is remembered because the sample's own key table was made before this group existed;
    // group() answers for it separately.
    m_deletedUsers = db.nextKey(QStringLiteral("Group"));
    db.run(QStringLiteral("INSERT INTO VLUSERGROUPS (ID, NAME, VLGUID) VALUES (?, ?, ?)"),
           {m_deletedUsers, QStringLiteral("<Deleted Users>"), QUuid::createUuid().toString(QUuid::WithBraces).toUpper()});
    db.run(QStringLiteral("INSERT INTO VLPROJECTUSERS (PROJECTID, USERGROUPID, ACCESSRIGHTS) VALUES (?, ?, ?)"),
           {admin->key(), m_deletedUsers, 0});
    db.run(QStringLiteral("UPDATE VLUSERS SET GROUPID = ? WHERE ID = ?"), {m_deletedUsers, user(QStringLiteral("erin"))});
    // The statements above went past the object model, and the admin's project stays open for
    // later calls. Users it already holds must be dropped, or it could go on showing erin in her
    // old group.
    com::Variant users(int32_t(64));
    admin->dropObjects(users);
}

SampleDiscussions::~SampleDiscussions() {
    for (auto& [login, session] : m_sessions)
        if (session.project)
            session.project->closeProject();
}

int32_t SampleDiscussions::group(const QString& name) const {
    return name == u"<Deleted Users>" ? m_deletedUsers : keys().groups.value(name);
}

com::Ptr<repository::Project> SampleDiscussions::open(const QString& login, bool readOnly) {
    // The suffix keeps a read-only session apart from the ordinary one: "ann" and "ann/read-only"
    // can be open side by side.
    const QString id = login + (readOnly ? QStringLiteral("/read-only") : QString());
    // This creates the entry before the project is opened. If openProject raises, an entry without
    // a project remains: the next call tries again, and the destructor has to check for null.
    Session& session = m_sessions[id];
    if (!session.project) {
        session.application = com::makeObject<repository::Application>();
        session.project = session.application->openProject(com::Variant(m_files.mainProjectFile), 1, login, QString(),
                                                           readOnly ? 4 : 0, 2);
    }
    return session.project;
}

int32_t SampleDiscussions::createDiscussion(const NewDiscussion& draft) {
    const com::Ptr<repository::Project> project = open(draft.author);
    const com::Ptr<repository::Discussion> discussion =
        project->getDiscussions(com::Variant(int32_t(1)), 1)
            ->add(draft.subject, draft.text, draft.priority, draft.restricted, keysOf(draft.users), keysOf(draft.groups),
                  keysOf(draft.requirements));
    // Without outbound mail set up the notification fails after storing; the discussion is stored.
    const auto save = [&] {
        try {
            discussion->save();
        } catch (const com::Error& e) {
            // Any other error goes on to the caller, so a draft that could not be stored does not
            // pass for a stored one.
            if (e.number() != com::objectError(2038))
                throw;
        }
    };
    save();
    // A closed discussion is stored open first and then saved again with its new status. The
    // second save can fail in its notification as well, so it goes through the same handler.
    if (draft.closed) {
        discussion->setStatus(2);
        save();
    }
    return discussion->key();
}

QString SampleDiscussions::tagOf(int32_t requirementKey) {
    return open(QStringLiteral("admin"))->getRequirement(com::Variant(requirementKey), 1)->tag(2);
}

com::Ptr<repository::Discussion> SampleDiscussions::discussion(const QString& login, int32_t key) {
    return open(login)->getDiscussions(com::Variant(int32_t(1)), 1)->item(com::Variant(key), 1);
}

// Nothing here refreshes discussions already fetched, so add the row before calling discussion()
// for the object under test.
void SampleDiscussions::linkUserRow(int32_t discussionKey, int32_t userKey) {
    open(QStringLiteral("admin"))->database().run(QStringLiteral("INSERT INTO VLDISCUSSIONUSERS (DISCUSSIONID, USERID) VALUES (?, ?)"),
                                                  {discussionKey, userKey});
}

void DiscussionTest::SetUpTestSuite() {
    registerOutsideComponents();
    registerTestBroker();
}

void DiscussionTest::SetUp() {
    // The broker's calls and the service call log outlive a single test; without these two resets
    // a test would find the entries of the one before it.
    TestBroker::reset();
    repository::clearServiceCalls();
    sample = std::make_unique<SampleDiscussions>();
    setMailConfigured(true);
}

void DiscussionTest::setMailConfigured(bool configured) {
    // For false, default settings are written over the stored ones, so a test can undo what SetUp
    // configured.
    repository::MailSettings settings;
    if (configured)
        settings = {QStringLiteral("smtp.example.org"), QStringLiteral("veltra@example.org")};
    settings.write();
}

// Closes the projects while the harness and the picker, whose callback reads the sample, still
// exist.
void DiscussionTest::TearDown() { sample.reset(); }

com::Ptr<Application> DiscussionTest::newApplication() { return com::makeObject<Application>(); }

com::Ptr<DiscussionProperty> DiscussionTest::properties(Application& application, const com::Ptr<repository::Project>& project,
                                                        int32_t displayType, int32_t discussionKey, const com::Variant& data) {
    com::Variant projectArg(project);
    // Key 0 stands for no discussion, and the dialog is then given Nothing in place of an object.
    com::Variant discussionArg = com::Variant::nothing();
    if (discussionKey)
        discussionArg = com::Variant(project->getDiscussions(com::Variant(int32_t(1)), 1)->item(com::Variant(discussionKey), 1));
    return application.displayProperties(projectArg, 2, displayType, discussionArg, data);
}

void DiscussionTest::show(DiscussionProperty& dialog, const std::function<void(FrmDiscussProperty&)>& step) {
    // The handler must be in place before dialog.show below, which comes back after the step has
    // ended the window.
    harness.whenShown(QStringLiteral("frmDiscussProperty"), [this, step](ui::Form& form) {
        // The cast is unchecked and relies on the form name given above belonging to this class.
        auto& window = static_cast<FrmDiscussProperty&>(form);
        // A window can be visible before its activation has initialised it. If that does not
        // happen in time, the assertion leaves the lambda and the step is not run.
        ASSERT_TRUE(harness.waitFor([&] { return window.isInitialised(); })) << "the window was never activated";
        step(window);
    });
    bool onTop = true;
    dialog.show(onTop);
}

void DiscussionTest::whenPickerShown(const std::function<void(ui::Form&)>& step) {
    harness.whenShown(QStringLiteral("frmDiscussAddusers"), step);
}

QStringList DiscussionTest::enabledControls(ui::Form& window, const QStringList& names) {
    QStringList enabled;
    for (const QString& name : names) {
        auto* control = qobject_cast<QWidget*>(window.control(name));
        // A name that matches no widget is left out just like a disabled control, so a misspelt
        // name in a test looks like a disabled one. Qt also reports a control as disabled while
        // its parent is.
        if (control && control->isEnabled())
            enabled << name;
    }
    return enabled;
}

QStringList DiscussionTest::entries(ui::Form& window, const QString& listName) {
    QStringList texts;
    // A window without this list box gives the same empty result as a list without entries.
    if (auto* list = window.control<ui::ListBox>(listName))
        for (int i = 0; i < list->listCount(); ++i)
            texts << list->list(i);
    return texts;
}

void DiscussionTest::expectRequirementPickerAsRequested() const {
    // front() needs at least one call, so an empty log has to end the check here.
    ASSERT_FALSE(TestBroker::calls().empty());
    // The first call since SetUp's reset is examined: a test that makes another broker request
    // before the picker's would fail here.
    const TestBroker::Call& call = TestBroker::calls().front();
    EXPECT_EQ(call.lookupValue, QStringLiteral("VlRequirementGUI.ReqBrowser"));
    EXPECT_EQ(call.lookupType, 1);
    EXPECT_EQ(call.displayMode, 2);
    EXPECT_EQ(call.displayType, 0);
    EXPECT_EQ(requirementPicker.lastCaption(), QStringLiteral("Select Requirements"));
    EXPECT_EQ(requirementPicker.lastMultiselect(), 2);
}

}  // namespace vldiscussiongui::testing
