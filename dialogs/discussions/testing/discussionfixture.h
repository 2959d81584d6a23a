#pragma once

#include "application.h"
#include "discussionproperty.h"
#include "frmdiscussproperty.h"
#include "pickeruser.h"

#include "repository/model/discussion.h"
#include "repository/model/project.h"
#include "repository/sample/sampleproject.h"
#include "repository/testing/printers.h"
#include "ui/testing/harness.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace repository {
class Application;
}

namespace vldiscussiongui::testing {

// Registers, once per test process and into its own registry, the outside components the
// discussion component creates by programmatic identifier: resource texts, general utilities
// and the help viewer, the font service, the e-mail manager and the requirement component with
// its picker (their libraries, with regsvr).
void registerOutsideComponents();

// The sample project in the test's folder, with a "<Deleted Users>" group that holds erin, and
// the main project opened by several users at once (one object-model application per user).
class SampleDiscussions {
public:
    SampleDiscussions();
    ~SampleDiscussions();

    const repository::sample::SampleProject& keys() const { return m_files.set.main; }
    int32_t user(const QString& login) const { return keys().users.value(login); }
    int32_t group(const QString& name) const;
    int32_t requirement(const QString& tag) const { return keys().requirements.value(tag); }
    // The requirement keys in creation order.
    int32_t requirementAt(size_t index) const { return keys().requirementKeys.at(index); }
    // The tag of a requirement (format 2), as the admin's project gives it.
    QString tagOf(int32_t requirementKey);

    // The main project opened by `login` (kept open while this object lives).
    com::Ptr<repository::Project> open(const QString& login, bool readOnly = false);

    struct NewDiscussion {
        QString author = QStringLiteral("ann");
        QString subject = QStringLiteral("Is the export format settled?");
        QString text = QStringLiteral("Please confirm before the next baseline.");
        int32_t priority = 2;
        int32_t restricted = 2;
        std::vector<int32_t> users;
        std::vector<int32_t> groups;
        std::vector<int32_t> requirements;
        bool closed = false;

        NewDiscussion& by(const QString& login) { author = login; return *this; }
        NewDiscussion& withUsers(std::vector<int32_t> keys) { users = std::move(keys); return *this; }
        NewDiscussion& withGroups(std::vector<int32_t> keys) { groups = std::move(keys); return *this; }
        NewDiscussion& withRequirements(std::vector<int32_t> keys) { requirements = std::move(keys); return *this; }
        NewDiscussion& restrictedToParticipants() { restricted = 1; return *this; }
        NewDiscussion& alreadyClosed() { closed = true; return *this; }
    };
    // A discussion stored by its author through the object model; its key.
    int32_t createDiscussion(const NewDiscussion& draft);
    // The discussion as `login` sees it (a new object each call).
    com::Ptr<repository::Discussion> discussion(const QString& login, int32_t key);
    // Links a user key to a discussion directly in the database (a key that names nobody, say).
    void linkUserRow(int32_t discussionKey, int32_t userKey);

private:
    QString m_folder;
    repository::sample::SampleFiles m_files;
    int32_t m_deletedUsers = 0;
    struct Session {
        com::Ptr<repository::Application> application;
        com::Ptr<repository::Project> project;
    };
    std::map<QString, Session> m_sessions;
};

// What the window tests share: the outside components and the broker stand-in registered, a
// scripted harness with a user of the requirement picker, a fresh sample project per test.
class DiscussionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Outbound mail is set up for every test; without it, notifications of discussions with
    // participants fail after storing (error 2038).
    static void setMailConfigured(bool configured);
    // A new entry object, as the broker makes one for each request.
    com::Ptr<Application> newApplication();
    // DisplayProperties with display mode 2 (the dialog comes back unshown).
    com::Ptr<DiscussionProperty> properties(Application& application, const com::Ptr<repository::Project>& project,
                                            int32_t displayType, int32_t discussionKey = 0,
                                            const com::Variant& data = com::Variant::missing());
    // Shows the dialog; `step` runs once the window is up and initialised and must end it.
    void show(DiscussionProperty& dialog, const std::function<void(FrmDiscussProperty&)>& step);
    // Runs `step` on the next user and group picker.
    void whenPickerShown(const std::function<void(ui::Form&)>& step);
    // The first broker request made the requirement picker (by its key, unshown, as a picker)
    // and the picker was last shown for several requirements under "Select Requirements".
    void expectRequirementPickerAsRequested() const;

    static FrmDiscussProperty& formOf(DiscussionProperty& dialog) { return dialog.propertyForm(); }
    // Names of the enabled ones among the named controls of a window.
    static QStringList enabledControls(ui::Form& window, const QStringList& names);
    static QStringList entries(ui::Form& window, const QString& listName);

    ui::testing::Harness harness;
    std::unique_ptr<SampleDiscussions> sample;
    PickerUser requirementPicker{harness, [this](int32_t key) { return sample->tagOf(key); }};
};

}  // namespace vldiscussiongui::testing
