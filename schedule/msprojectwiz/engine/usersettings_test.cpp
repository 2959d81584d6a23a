// The per-user settings: text and DWORD values, missing keys (never created), the preferences'
// defaults and the schedule application's class by version.

#include "clsregistry.h"
#include "usersettings.h"
#include "wizardstate.h"

#include <gtest/gtest.h>

namespace {

using namespace msprojectwiz::modReqMSPrj;

// The steps build on one another: the defaults need the keys to be absent, and the later writes
// create them.
TEST(VlMSProjectWizSettings, ReadersAndWriter) {
    // Nothing there yet: defaults, and no key made by the writer.
    EXPECT_EQ(GetDesiredProjectVersion(), QStringLiteral("0"));
    EXPECT_FALSE(GetTraceRevisionsPreference());
    EXPECT_EQ(GetLastProjectPath(), QString());
    SaveLastLoginID(QStringLiteral("ann"));
    EXPECT_FALSE(win::keyExists(win::HKEY_CURRENT_USER, settingskey::kApplication));

    // Stored as a DWORD on purpose: the path is found only if its decimal text, "261", matches the
    // subkey written next.
    ASSERT_EQ(win::writeDword(win::HKEY_CURRENT_USER, settingskey::kPreferences, QStringLiteral("LastProjectKey"), 261),
              win::ERROR_SUCCESS);
    // The NUL inside the value checks the cut: "junk" must not reach the returned path.
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, settingskey::kProjects + QStringLiteral("\\261"),
                               QStringLiteral("Path"), QStringLiteral("/data/Plant.vls") + QChar(u'\0') + QStringLiteral("junk")),
              win::ERROR_SUCCESS);
    EXPECT_EQ(GetLastProjectPath(), QStringLiteral("/data/Plant.vls"));

    // The preference is compared as exact text, neither trimmed nor read as a number, so "01" and
    // "1 " count as off.
    const struct {
        QString stored;
        bool on;
    } traceCases[] = {{QStringLiteral("1"), true}, {QStringLiteral("01"), false}, {QStringLiteral("1 "), false},
                      {QString(), false}};
    for (const auto& c : traceCases) {
        win::writeString(win::HKEY_CURRENT_USER, settingskey::kPreferences, QStringLiteral("TraceRevisions"), c.stored);
        EXPECT_EQ(GetTraceRevisionsPreference(), c.on) << c.stored.toStdString();
    }
    // 2,000 characters exceed the reader's limit, so the read fails and the default comes back
    // instead of a shortened text.
    win::writeString(win::HKEY_CURRENT_USER, settingskey::kPreferences, QStringLiteral("MSProjectVersion"),
                     QString(2000, QLatin1Char('8')));
    EXPECT_EQ(GetDesiredProjectVersion(), QStringLiteral("0"));  // too long for the reader

    // win::writeString makes the key that SaveLastLoginID would not, so the same call that had no
    // effect at the top now stores "ann".
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, settingskey::kApplication, QStringLiteral("LastLoginID"), QString()),
              win::ERROR_SUCCESS);
    SaveLastLoginID(QStringLiteral("ann"));
    EXPECT_EQ(GetLastLoginID(), QStringLiteral("ann"));
}

// The run's last user name starts from the last login id; the logon's name replaces it.
TEST(VlMSProjectWizSettings, LastUserNameStartsFromTheLastLoginId) {
    // "ERR" and an empty login ID both give "Wizard User". The match is case-sensitive, so "err"
    // is kept as a name.
    const struct {
        QString stored;
        QString lastUserName;
    } cases[] = {{QStringLiteral("ERR"), QStringLiteral("Wizard User")},
                 {QString(), QStringLiteral("Wizard User")},
                 {QStringLiteral("err"), QStringLiteral("err")},
                 {QStringLiteral("ann"), QStringLiteral("ann")}};
    for (const auto& c : cases) {
        ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, settingskey::kApplication, QStringLiteral("LastLoginID"), c.stored),
                  win::ERROR_SUCCESS);
        // Init keeps an object that already exists, so without this reset each case would still
        // see the name from the first one.
        msprojectwiz::wizardState().registry.reset();
        msprojectwiz::clsRegistry::Init();
        EXPECT_EQ(msprojectwiz::clsRegistry::shared().LastUserName(), c.lastUserName) << c.stored.toStdString();
    }
    // Made once: a later login id changes nothing until the name is set.
    SaveLastLoginID(QStringLiteral("bob"));
    // The loop's last case left "ann" in the shared object; "bob" is now in the registry, but Init
    // does not read it again.
    msprojectwiz::clsRegistry::Init();
    EXPECT_EQ(msprojectwiz::clsRegistry::shared().LastUserName(), QStringLiteral("ann"));
    msprojectwiz::clsRegistry::shared().setLastUserName(QStringLiteral("carl"));
    EXPECT_EQ(msprojectwiz::clsRegistry::shared().LastUserName(), QStringLiteral("carl"));
    // The object lives in the shared wizard state, so "carl" would otherwise carry over into later
    // tests.
    msprojectwiz::wizardState().registry.reset();
}

TEST(VlMSProjectWizSettings, ScheduleApplicationClassByVersion) {
    EXPECT_EQ(ScheduleApplicationClass(QStringLiteral("4_1")), QStringLiteral("MSProject.Application.4_1"));
    EXPECT_EQ(ScheduleApplicationClass(QStringLiteral("8")), QStringLiteral("MSProject.Application.8"));
    // "0" is what GetDesiredProjectVersion gives when no version is set, so that default leads to
    // the class without a version.
    EXPECT_EQ(ScheduleApplicationClass(QStringLiteral("0")), QStringLiteral("MSProject.Application"));
    EXPECT_EQ(ScheduleApplicationClass(QStringLiteral("9")), QStringLiteral("MSProject.Application"));
}

}  // namespace
