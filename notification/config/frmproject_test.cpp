// The configuration window offscreen, answered by the harness as a user would.
#include "notification/config/configtexts.h"
#include "notification/config/frmproject.h"
#include "notification/config/settingspanel.h"
#include "notification/config/testing/configtesting.h"
#include "notification/xmlreader/application.h"
#include "notification/xmlreader/readertexts.h"
#include "notification/shared/xmlpositions.h"

#include "dovrel/testing/screenshotpath.h"
#include "mail/mapiprofiles.h"
#include "repository/model/servicecalls.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/datetimepicker.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/testing/harness.h"
#include "ui/testing/nodisplayrun.h"
#include "ui/textbox.h"
#include "win/registry.h"

#include <QApplication>

namespace notification::config {
namespace {

// Message box answers the tests give as the user; the values match the button numbers the window
// compares with.
constexpr int kOk = 1;
constexpr int kYes = 6;
constexpr int kNo = 7;

// Opens the window on a prepared settings folder and drives its controls by name. Message boxes
// are answered in advance, and results are checked in the controls as well as in the files on
// disk.
class FrmProjectTest : public testing::ConfigTest {
protected:
    // Loading happens while the window is shown, so the project list and the answers to its
    // questions have to be in place before this call. The processor is a recording program, whose
    // runs the scheduler test reads back.
    void open() {
        window = std::make_unique<FrmProject>(
            ConfigEnvironment{configFolder(), m_dir.path(), QStringLiteral(VL_PROCESSOR_RECORDER)});
        window->showModeless();
    }
    // The plain QWidget default is enough for checks on visibility and enabled state; typed access
    // names the control's class.
    template <class T = QWidget>
    T& find(const char* name) {
        auto* control = window->control<T>(QString::fromUtf8(name));
        EXPECT_TRUE(control) << name;
        return *control;
    }
    ui::ListView& list() { return find<ui::ListView>("lvwProjectList"); }
    QString boxText(const char* name) { return find<ui::TextBox>(name).text(); }
    int listIndex(const char* name) { return find<ui::ComboBox>(name).listIndex(); }
    bool shown(const char* name) { return find(name).isVisible(); }
    bool enabled(const char* name) { return find(name).isEnabled(); }
    void choose(const char* name, int index) { harness.choose(*window, QString::fromUtf8(name), index); }
    void click(const char* name) { harness.click(*window, QString::fromUtf8(name)); }
    void type(const char* name, const QString& value) { harness.type(*window, QString::fromUtf8(name), value); }
    // Queued before the action that brings up the box. Several answers are given in the order in
    // which the boxes appear.
    void answer(int button, const QString& prompt) { harness.answerNextMessageBox(button, prompt); }
    // Reads through an Application of its own, so the checks see what was saved and not the
    // objects the window holds.
    com::Ptr<reader::Project> stored(const QString& vls) { return reader::Application(configFolder()).getProject(vls); }
    // Creates the profile as a registry key of the current user with a server value below it.
    static void addProfile(const QString& name) {
        win::writeString(win::HKEY_CURRENT_USER, mail::mapiProfilesKey() + QLatin1Char('\\') + name,
                         QStringLiteral("SmtpServer"), QStringLiteral("127.0.0.1"));
    }
    // The focus may sit in an inner widget of the control, so descendants count too.
    static bool hasFocus(const QWidget& control) {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &control || control.isAncestorOf(focus));
    }
    bool screenshot(const QString& name) {
        return ui::testing::Harness::screenshot(*window, dovrel::testing::screenshotPath(name));
    }

    // Declared before the window and therefore destroyed after it, so the harness outlives the
    // window it serves.
    ui::testing::Harness harness;
    std::unique_ptr<FrmProject> window;
};

TEST_F(FrmProjectTest, LoadingKeepsUnavailableProjectsAndAsksAboutMissingSettings) {
    const QString listed = project(QStringLiteral("listed"));
    const QString defaults = projectFile(QStringLiteral("defaults"));
    const QString dropped = projectFile(QStringLiteral("dropped"));
    const QString gone = path(QStringLiteral("gone/Gone.vls"));
    writeProjectList({listed, defaults, dropped, gone});
    // The questions follow the order of the list. Only the two projects that have a project file
    // but no email.xml are asked about, so the missing one needs no answer.
    answer(kYes, text(kMsgNoSettingsFile, {defaults}));
    answer(kNo, text(kMsgNoSettingsFile, {dropped}));
    open();

    // Four were stored and one was declined, which moves the missing project up to row 2.
    ASSERT_EQ(list().itemCount(), 3);
    EXPECT_EQ(list().itemKey(0), listed);
    EXPECT_EQ(list().itemText(0), QStringLiteral("Sample"));
    EXPECT_EQ(list().subItem(0, 1), listed);
    EXPECT_EQ(list().itemKey(1), defaults);
    EXPECT_EQ(list().itemKey(2), gone);
    // With no project file and no name to read, the row falls back to the file name.
    EXPECT_EQ(list().itemText(2), text(kMsgProjectUnavailable, {QStringLiteral("Gone.vls")}));
    const QByteArray xml = read(configFile());
    EXPECT_TRUE(xml.contains(gone.toUtf8()));  // a missing project file stays listed
    EXPECT_FALSE(xml.contains(dropped.toUtf8()));
    // The first project's stored settings are shown.
    EXPECT_EQ(list().selectedItem(), 0);
    EXPECT_EQ(boxText("txtHost"), QStringLiteral("127.0.0.1:2525"));
    EXPECT_EQ(boxText("txtInterval"), QStringLiteral("2"));
    EXPECT_EQ(find<ui::CommandButton>("cmdStartStop").caption(), text(kTextStart));
    // A project listed with defaults does not make the window dirty by itself; row 0, whose
    // settings are shown, has stored ones.
    EXPECT_FALSE(window->isDirty());
    // The unavailable project shows nothing to edit.
    choose("lvwProjectList", 2);
    EXPECT_EQ(boxText("txtHost"), QString());
    EXPECT_FALSE(enabled("txtHost"));
    // An unavailable project can still be taken off the list.
    EXPECT_TRUE(enabled("cmdDelete"));
}

TEST_F(FrmProjectTest, AddingSelectsListedProjectsAndRefusesASecondOfAFolder) {
    const QString first = project(QStringLiteral("first"));
    writeProjectList({first});
    open();
    auto& files = harness.services().fileOpen();

    // A cancelled dialog brings no message box and leaves the list alone.
    files.cancel();
    click("cmdAdd");
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].title, QStringLiteral("Configure project"));
    EXPECT_EQ(files.requests()[0].filter, QStringLiteral("VLS Files (*.VLS)|*.VLS|All files (*.*)|*.*"));
    EXPECT_EQ(list().itemCount(), 1);

    // Two ways into a listed folder: another project file beside the first, and the same path with
    // the folder in capitals. Neither equals a row's key, so both reach the folder check.
    for (const QString& sameFolder : {projectFile(QStringLiteral("first"), QStringLiteral("Other.vls")),
                                      path(QStringLiteral("FIRST/Sample.vls"))}) {
        files.answer(sameFolder);
        answer(kOk, text(kMsgFolderListed));
        click("cmdAdd");
        EXPECT_EQ(list().itemCount(), 1);
    }
    // The path as it is listed brings no refusal; its row is only selected.
    files.answer(first);
    click("cmdAdd");
    EXPECT_EQ(list().itemCount(), 1);

    const QString added = projectFile(QStringLiteral("added"));
    files.answer(added);
    click("cmdAdd");
    ASSERT_EQ(list().itemCount(), 2);
    EXPECT_EQ(list().selectedItem(), 1);
    EXPECT_TRUE(read(configFile()).contains(added.toUtf8()));
    // A project without email.xml shows the defaults, which count as changes.
    EXPECT_EQ(listIndex("cmbProvider"), SettingsPanel::kSmtpEntry);
    EXPECT_EQ(listIndex("cmbPollingType"), SettingsPanel::kIntervalEntry);
    EXPECT_EQ(boxText("txtHost"), QString());
    EXPECT_EQ(boxText("txtEMailAddress"), QString());
    EXPECT_EQ(boxText("txtInterval"), QStringLiteral("12"));
    // The suggested log file lies in the project's own folder, not in the program folder given to
    // the window.
    EXPECT_EQ(boxText("txtLogFile"), path(QStringLiteral("added/")) + text(kTextDefaultLogFile));
    EXPECT_TRUE(window->isDirty());
    // Adding writes projects.xml only; email.xml waits for a save.
    EXPECT_FALSE(QFile::exists(emailFile(added)));
}

TEST_F(FrmProjectTest, RemovingAsksAndTheLastOneEmptiesTheSettings) {
    const QString first = project(QStringLiteral("first"));
    const QString second = project(QStringLiteral("second"), {.server = QStringLiteral("second.example.org")});
    writeProjectList({first, second});
    open();
    // The last row is chosen, so that its removal has to fall back to row 0.
    choose("lvwProjectList", 1);
    EXPECT_EQ(boxText("txtHost"), QStringLiteral("second.example.org"));

    answer(kNo, text(kMsgRemoveProject, {second}));
    click("cmdDelete");
    EXPECT_EQ(list().itemCount(), 2);

    answer(kYes, text(kMsgRemoveProject, {second}));
    click("cmdDelete");
    ASSERT_EQ(list().itemCount(), 1);
    EXPECT_FALSE(read(configFile()).contains(second.toUtf8()));
    // Removal takes the project off the list but leaves its settings file in its folder.
    EXPECT_TRUE(QFile::exists(emailFile(second)));
    // The remaining project's settings have replaced those of the removed one.
    EXPECT_EQ(boxText("txtHost"), QStringLiteral("127.0.0.1:2525"));

    answer(kYes, text(kMsgRemoveProject, {first}));
    click("cmdDelete");
    EXPECT_EQ(list().itemCount(), 0);
    for (const char* name : {"cmdDelete", "cmdStartStop", "txtHost", "cmbProvider", "cmdSave"})
        EXPECT_FALSE(enabled(name)) << name;
    // Add must stay usable, or an empty list could never be filled again.
    EXPECT_TRUE(enabled("cmdAdd"));
    for (const char* name : {"txtHost", "txtEMailAddress", "txtRealName", "txtInterval", "txtLogFile"})
        EXPECT_EQ(boxText(name), QString()) << name;
    EXPECT_FALSE(window->isDirty());
}

TEST_F(FrmProjectTest, LeavingChangedSettingsAsksFirst) {
    const QString first = project(QStringLiteral("first"));
    const QString second = project(QStringLiteral("second"), {.server = QStringLiteral("second.example.org")});
    const QString fresh = projectFile(QStringLiteral("fresh"));
    writeProjectList({first, second, fresh});
    answer(kYes, text(kMsgNoSettingsFile, {fresh}));
    open();
    // Kept as bytes, so that any rewrite of the file would show, even one with equal settings.
    const QByteArray firstXml = read(emailFile(first));

    // No: the other project is shown, nothing saved.
    type("txtHost", QStringLiteral("changed.example.org"));
    EXPECT_TRUE(window->isDirty());
    answer(kNo, text(kMsgSaveChanges));
    choose("lvwProjectList", 1);
    EXPECT_EQ(list().selectedItem(), 1);
    EXPECT_EQ(boxText("txtHost"), QStringLiteral("second.example.org"));
    EXPECT_EQ(read(emailFile(first)), firstXml);

    // Yes with a save the checks refuse: the project stays selected.
    type("txtEMailAddress", QString());
    answer(kYes, text(kMsgSaveChanges));
    // The second box is the panel's refusal of the empty address; it follows the Yes to saving.
    answer(kOk, reader::message(10008));
    choose("lvwProjectList", 0);
    // The click went to row 0, but the failed save has put the highlight back on row 1 with the
    // edit still pending.
    EXPECT_EQ(list().selectedItem(), 1);
    EXPECT_TRUE(window->isDirty());

    // Declined defaults of a project without settings: it may leave the list.
    answer(kNo, text(kMsgSaveChanges));
    choose("lvwProjectList", 2);
    EXPECT_EQ(boxText("txtInterval"), QStringLiteral("12"));
    // Moving away from the unsaved defaults brings three boxes: save the changes, save or remove
    // the project, and the removal's own confirmation.
    answer(kNo, text(kMsgSaveChanges));
    answer(kNo, text(kMsgSaveOrRemove));
    answer(kYes, text(kMsgRemoveProject, {fresh}));
    choose("lvwProjectList", 0);
    // The removal ends the move to row 0, so the test checks only that the project has gone and
    // not which row is selected afterwards.
    EXPECT_EQ(list().itemCount(), 2);
    EXPECT_EQ(list().findKey(fresh), -1);
    EXPECT_FALSE(read(configFile()).contains(fresh.toUtf8()));
}

// Switches the protocol and the schedule type back and forth and checks which controls show, what
// the shared label reads and that the interval typed before survives.
TEST_F(FrmProjectTest, ProtocolAndScheduleSwitchTheirControls) {
    const QString first = project(QStringLiteral("first"));
    writeProjectList({first});
    open();
    // No MAPI profile: back to SMTP.
    answer(kOk, text(kMsgNoMapiProfile));
    choose("cmbProvider", SettingsPanel::kMapiEntry);
    EXPECT_EQ(listIndex("cmbProvider"), SettingsPanel::kSmtpEntry);
    EXPECT_TRUE(shown("txtHost"));
    EXPECT_FALSE(shown("cmbProfile"));

    choose("cmbPollingType", SettingsPanel::kTimeOfDayEntry);
    EXPECT_FALSE(shown("txtInterval"));
    EXPECT_TRUE(shown("dtpTimeOfDay"));
    EXPECT_EQ(find<ui::Label>("lblIntOrTOD").caption(), text(kTextTimeOfDay));
    choose("cmbPollingType", SettingsPanel::kIntervalEntry);
    EXPECT_TRUE(shown("txtInterval"));
    EXPECT_FALSE(shown("dtpTimeOfDay"));
    // The stored two hours are still in the box after the detour through the time of day.
    EXPECT_EQ(boxText("txtInterval"), QStringLiteral("2"));
    EXPECT_EQ(find<ui::Label>("lblIntOrTOD").caption(), text(kTextInterval));
}

TEST_F(FrmProjectTest, AStoredProfileMissingFromTheUsersIsAdded) {
    addProfile(QStringLiteral("Office"));
    addProfile(QStringLiteral("Home"));
    // The project names a profile that is not among the two registered ones.
    const QString mapi = project(QStringLiteral("mapi"), {.protocol = QStringLiteral("1"), .profile = QStringLiteral("Travel")});
    writeProjectList({mapi});
    // The message names the profile and the project, and comes while the window opens because row
    // 0 is shown then.
    answer(kOk, text(kMsgProfileAdded, {QStringLiteral("Travel"), QStringLiteral("Sample")}));
    open();
    auto& profiles = find<ui::ComboBox>("cmbProfile");
    // The two registered profiles plus the stored one, which is appended as entry 2 and selected.
    ASSERT_EQ(profiles.listCount(), 3);
    EXPECT_EQ(profiles.list(2), QStringLiteral("Travel"));
    EXPECT_EQ(profiles.listIndex(), 2);
    EXPECT_TRUE(shown("cmbProfile"));
    for (const char* name : {"txtHost", "txtEMailAddress", "txtRealName"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_EQ(find<ui::Label>("lblProfileOrHost").caption(), text(kTextProfile));
    // Completing the profile list is not an edit by the user.
    EXPECT_FALSE(window->isDirty());
    // Switching to SMTP shows the boxes as they were; a save writes them.
    choose("cmbProvider", SettingsPanel::kSmtpEntry);
    EXPECT_TRUE(shown("txtHost"));
    EXPECT_EQ(find<ui::Label>("lblProfileOrHost").caption(), text(kTextSmtpServer));
    choose("cmbProvider", SettingsPanel::kMapiEntry);
    choose("cmbProfile", 0);
    click("cmdSave");
    // Entry 0 is Office, so the save has replaced Travel; the protocol is MAPI again after the
    // visit to SMTP.
    EXPECT_EQ(stored(mapi)->profile(), QStringLiteral("Office"));
    EXPECT_EQ(stored(mapi)->eMailType(), reader::eMailTypes_MAPI);
}

TEST_F(FrmProjectTest, SaveListsEveryRefusedEntryInOneBox) {
    const QString first = project(QStringLiteral("first"));
    writeProjectList({first});
    open();
    const QByteArray before = read(emailFile(first));
    type("txtEMailAddress", QString());
    type("txtHost", QString());
    // Both refusals share one box, each on its own line after a break and a space, with the
    // address before the host.
    answer(kOk, text(kMsgNotSaved, {QStringLiteral("\r\n ") + reader::message(10008) + QStringLiteral("\r\n ") +
                                    reader::message(10013)}));
    click("cmdSave");
    // The focus ends in the box of the last refused entry, the host.
    EXPECT_TRUE(hasFocus(find("txtHost")));
    EXPECT_TRUE(window->isDirty());
    EXPECT_EQ(read(emailFile(first)), before);

    type("txtEMailAddress", QStringLiteral("a@example.org"));
    type("txtHost", QStringLiteral("mail.example.org"));
    // A leading zero, a fraction and zero itself are each refused. This refusal comes as its own
    // message with the typed text in it, not within the collected list.
    for (const char* refused : {"015", "1.5", "0"}) {
        type("txtInterval", QString::fromUtf8(refused));
        answer(kOk, reader::message(10018, {QString::fromUtf8(refused)}));
        click("cmdSave");
        EXPECT_TRUE(hasFocus(find("txtInterval"))) << refused;
    }
    type("txtInterval", QStringLiteral("15"));
    click("cmdSave");
    EXPECT_FALSE(window->isDirty());
    // 15 is accepted where 015 was not, and the earlier refusals leave no trace in the stored
    // value.
    EXPECT_EQ(stored(first)->schedule().interval(), 15);
}

// Fills in a project that has no email.xml, saves it and reads it back through a separate reader,
// first with an interval and then with a time of day.
TEST_F(FrmProjectTest, ASaveReadsBackFromEmailXml) {
    const QString vls = projectFile(QStringLiteral("new project"));
    writeProjectList({vls});
    answer(kYes, text(kMsgNoSettingsFile, {vls}));
    open();
    // The defaults on show have never been saved, so they count as a pending change from the
    // start.
    EXPECT_TRUE(window->isDirty());
    type("txtHost", QStringLiteral("mail.example.org:2525"));
    type("txtEMailAddress", QStringLiteral("changes@example.org"));
    // The comma is there on purpose: the name has to come back whole, not cut at it.
    type("txtRealName", QStringLiteral("Change Desk, Team A"));
    type("txtInterval", QStringLiteral("6"));
    const QString log = path(QStringLiteral("new project/notify.log"));
    type("txtLogFile", log);
    click("cmdSave");
    EXPECT_FALSE(window->isDirty());
    auto saved = stored(vls);
    EXPECT_TRUE(saved->hasEmailXml());
    EXPECT_EQ(saved->eMailType(), reader::eMailTypes_SMTP);
    EXPECT_EQ(saved->hostName(), QStringLiteral("mail.example.org:2525"));
    EXPECT_EQ(saved->emailAddress(), QStringLiteral("changes@example.org"));
    EXPECT_EQ(saved->realName(), QStringLiteral("Change Desk, Team A"));
    EXPECT_EQ(saved->schedule().triggerType(), eTriggerTypes_Interval);
    EXPECT_EQ(saved->schedule().interval(), 6);
    EXPECT_EQ(saved->schedule().logFile(), log);
    EXPECT_TRUE(saved->enabled());
    // What the window saves must also pass the reader's own validity check, or the project would
    // never be due.
    EXPECT_TRUE(saved->isValid()) << saved->schedule().status().toStdString();

    // A time of day takes the picker's clock time on today's date.
    choose("cmbPollingType", SettingsPanel::kTimeOfDayEntry);
    find<ui::DateTimePicker>("dtpTimeOfDay").setValue(QDateTime(QDate(2001, 2, 3), QTime(7, 30)));
    click("cmdSave");
    // Read again, because the object from the first save still holds the interval.
    saved = stored(vls);
    EXPECT_EQ(saved->schedule().triggerType(), eTriggerTypes_TimeOfDay);
    // The picker was set to 3 February 2001, 7:30. Only the 7:30 may survive, joined to the
    // current date.
    EXPECT_EQ(saved->schedule().timeOfDay(), storedMinutes(com::Date::fromParts(QDate::currentDate(), QTime(7, 30))));
    EXPECT_EQ(saved->schedule().clockTimeOfDay().time(), QTime(7, 30));
}

TEST_F(FrmProjectTest, TheWindowReadsAndWritesEmailXmlByPosition) {
    // Element and attribute names do not count, only their places.
    const QString vls = projectFile(QStringLiteral("positions"));
    const QString log = path(QStringLiteral("positions/run.log"));
    // The letters carry no meaning. The first child's first attribute is the address; the third
    // child holds the host second and the real name fourth; the fourth child's inner text is the
    // interval, and the fifth child holds the log file.
    write(emailFile(vls), QStringLiteral("<?xml version=\"1.0\"?><R><a x=\"from@example.org\" y=\"Positions\"/><b z=\"1\"/>"
                                         "<c p=\"2\" s=\"smtp.example.org\" f=\"\" n=\"Desk\"/><d t=\"1\"><v>9</v></d>"
                                         "<e l=\"%1\"/><f w=\"77\"/></R>").arg(log).toUtf8());
    writeProjectList({vls});
    open();
    EXPECT_EQ(boxText("txtEMailAddress"), QStringLiteral("from@example.org"));
    EXPECT_EQ(boxText("txtHost"), QStringLiteral("smtp.example.org"));
    EXPECT_EQ(boxText("txtRealName"), QStringLiteral("Desk"));
    EXPECT_EQ(boxText("txtInterval"), QStringLiteral("9"));
    EXPECT_EQ(boxText("txtLogFile"), log);

    type("txtHost", QStringLiteral("relay.example.org"));
    type("txtEMailAddress", QStringLiteral("to@example.org"));
    type("txtRealName", QStringLiteral("Team"));
    type("txtInterval", QStringLiteral("3"));
    click("cmdSave");
    // Loaded as plain XML, not through the project reader, so that the places themselves are
    // checked.
    const auto document = com::makeObject<xml::Document>();
    ASSERT_TRUE(document->load(com::Variant(emailFile(vls))));
    const NodePtr root = rootNode(*document);
    // Child and attribute count from zero: {2, 1} is the third element's second attribute, the
    // host. The rows with Positions, 1, 2, the empty text and 77 hold values no box was typed
    // into, and the save must carry them over unchanged.
    const struct {
        int16_t child;
        int32_t attribute;
        const char* value;
    } written[] = {
        {0, 0, "to@example.org"}, {0, 1, "Positions"},         {1, 0, "1"},    {2, 0, "2"},
        {2, 1, "relay.example.org"}, {2, 2, ""},              {2, 3, "Team"}, {3, 0, "1"},
        {5, 0, "77"},
    };
    for (const auto& w : written)
        EXPECT_EQ(childAttributeValue(root.get(), w.child, w.attribute, false), QString::fromUtf8(w.value))
            << w.child << "/" << w.attribute;
    EXPECT_EQ(childText(childNode(*root, 3).get(), 0, true), QStringLiteral("3"));
    EXPECT_EQ(childAttributeValue(root.get(), 4, 0, false), log);
}

TEST_F(FrmProjectTest, DamagedSettingsFilesAreNeverReplaced) {
    // The elements are never closed, so the file cannot be read as XML.
    const QByteArray broken = "<VeltraChangeNotificationConfig><Projects>";
    write(configFile(), broken);
    // The '@' marks the place of the varying detail; the expected prompts stop just before it.
    const QString unreadable = reader::message(10002, {QStringLiteral("@")});
    answer(kOk, unreadable.left(unreadable.indexOf(QLatin1Char('@'))));
    open();
    EXPECT_EQ(list().itemCount(), 0);
    // With nothing listed there is nothing to start, even though loading ended in an error.
    EXPECT_FALSE(enabled("cmdStartStop"));
    const QString added = projectFile(QStringLiteral("added"));
    harness.services().fileOpen().answer(added);
    // Adding needs the stored list as well and meets the same error, so a second box is expected.
    answer(kOk, unreadable.left(unreadable.indexOf(QLatin1Char('@'))));
    click("cmdAdd");
    EXPECT_EQ(list().itemCount(), 0);
    // Neither opening nor adding may overwrite a list that could not be read; its bytes stay for
    // the user to repair.
    EXPECT_EQ(read(configFile()), broken);
}

TEST_F(FrmProjectTest, TheCloseBoxAsksLikeExit) {
    const QString first = project(QStringLiteral("first"));
    writeProjectList({first});
    open();
    type("txtEMailAddress", QString());
    // The close box brings the same question as Exit, and the empty address makes the save fail.
    answer(kYes, text(kMsgSaveChanges));
    answer(kOk, reader::message(10008));
    window->close();
    EXPECT_TRUE(window->isVisible());  // the refused save keeps the window

    type("txtEMailAddress", QStringLiteral("kept@example.org"));
    answer(kYes, text(kMsgSaveChanges));
    // Now the save succeeds, so the same close goes through and the new address is on disk.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored(first)->emailAddress(), QStringLiteral("kept@example.org"));
}

TEST_F(FrmProjectTest, F1AndHelpShowTheTopic) {
    writeProjectList({project(QStringLiteral("first"))});
    open();
    // Drops the calls recorded so far, so that the count below covers only F1 and the button.
    repository::clearServiceCalls();
    type("txtHost", QStringLiteral("x"));  // the focus in a box: the window sees F1 first
    harness.pressKey(*window, Qt::Key_F1);
    click("cmdHelp");
    const QString call = QStringLiteral("HelpViewer.ShowHelp(%1,").arg(QString::fromLatin1(FrmProject::kHelpTopic));
    // One call from the key and one from the button. The text searched for ends at the comma after
    // the topic, so the remaining arguments do not matter.
    EXPECT_EQ(repository::serviceCalls().filter(call).size(), 2) << repository::serviceCalls().join(u'\n').toStdString();
}

TEST_F(FrmProjectTest, EscapeLeavesAsExitDoes) {
    const QString first = project(QStringLiteral("first"));
    writeProjectList({first});
    open();
    const QByteArray before = read(emailFile(first));
    type("txtHost", QStringLiteral("not.saved.example.org"));
    // A plain No is enough here: the project has an email.xml, so no second question follows.
    answer(kNo, text(kMsgSaveChanges));
    harness.pressKey(*window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The window has closed and the typed host is nowhere in the file.
    EXPECT_EQ(read(emailFile(first)), before);
}

TEST_F(FrmProjectTest, StartedTheWindowOnlyBrowsesWhileDueProjectsAreProcessed) {
    // Last notified 500 minutes ago, beyond the two-hour interval of 120 minutes, so this project
    // is due at once; the other was notified just now and is not.
    const QString due = project(QStringLiteral("due"), {.lastNotification = now() - 500});
    const QString other = project(QStringLiteral("other"), {.server = QStringLiteral("other.example.org"),
                                                            .lastNotification = now()});
    writeProjectList({due, other}, QStringLiteral("1"));
    open();
    // Declined edits leave the controls when the scheduler starts.
    type("txtHost", QStringLiteral("typed.example.org"));
    answer(kNo, text(kMsgSaveChanges));
    click("cmdStartStop");
    EXPECT_TRUE(window->scheduler().isActive());
    // The stored 1 becomes a timer interval of 1000 milliseconds.
    EXPECT_EQ(window->scheduler().interval(), 1000);
    // The typed host has given way to the stored one, so the locked controls show what the
    // processor will use.
    EXPECT_EQ(boxText("txtHost"), QStringLiteral("127.0.0.1:2525"));
    EXPECT_EQ(find<ui::CommandButton>("cmdStartStop").caption(), text(kTextStop));
    // The settings frame frmProjects is locked, while fmeProjects, the list's frame with the
    // similar name, stays open below.
    for (const char* name : {"cmdAdd", "cmdDelete", "cmdExit", "cmdSave", "txtHost", "cmbProvider", "frmProjects"})
        EXPECT_FALSE(enabled(name)) << name;
    for (const char* name : {"lvwProjectList", "fmeProjects", "cmdStartStop", "cmdHelp"})
        EXPECT_TRUE(enabled(name)) << name;
    choose("lvwProjectList", 1);
    EXPECT_EQ(boxText("txtHost"), QStringLiteral("other.example.org"));
    // Selecting a row while the scheduler runs shows its settings but must not unlock them.
    EXPECT_FALSE(enabled("txtHost"));

    const QString runs = path(QStringLiteral("due/processor-runs.txt"));
    // Waits up to 15 seconds for the recorder's file, since the timer and the started program run
    // in their own time.
    ASSERT_TRUE(harness.waitFor([&] { return !read(runs).isEmpty(); }, 15000));
    // The first line recorded is the path of the project the processor was started for.
    EXPECT_EQ(read(runs).split('\n').first(), due.toUtf8());
    // The due project's run shows that a tick has taken place, so the missing file here means the
    // other project was passed over.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("other/processor-runs.txt"))));

    click("cmdStartStop");
    EXPECT_FALSE(window->scheduler().isActive());
    EXPECT_EQ(find<ui::CommandButton>("cmdStartStop").caption(), text(kTextStart));
    for (const char* name : {"cmdAdd", "cmdDelete", "cmdExit", "cmdSave", "txtHost", "frmProjects"})
        EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(FrmProjectTest, AStartAfterARefusedSaveStaysStopped) {
    const QString first = project(QStringLiteral("first"));
    writeProjectList({first}, QStringLiteral("1"));
    open();
    type("txtHost", QString());
    answer(kYes, text(kMsgSaveChanges));
    // The empty host is refused, which makes confirmPendingChanges give kSaveFailed before the
    // timer is touched.
    answer(kOk, reader::message(10013));
    click("cmdStartStop");
    EXPECT_FALSE(window->scheduler().isActive());
    EXPECT_EQ(find<ui::CommandButton>("cmdStartStop").caption(), text(kTextStart));
    // Controls are locked only after a successful start, so Add is still usable.
    EXPECT_TRUE(enabled("cmdAdd"));
}

TEST_F(FrmProjectTest, Screenshots) {
    addProfile(QStringLiteral("Office"));
    const QString smtp = project(QStringLiteral("Flight Control"),
                                 {.server = QStringLiteral("mail.example.org"), .address = QStringLiteral("changes@example.org"),
                                  .name = QStringLiteral("Flight Control"), .value = QStringLiteral("4")});
    // Seven o'clock tomorrow as a minute stamp, the form in which a time of day is stored; the
    // picker below must turn it back into 7:00.
    const int64_t seven = minutesSince2004(com::Date::fromParts(QDate::currentDate().addDays(1), QTime(7, 0)));
    const QString mapi = project(QStringLiteral("Ground Station"),
                                 {.protocol = QStringLiteral("1"), .profile = QStringLiteral("Office"),
                                  .name = QStringLiteral("Ground Station"), .trigger = QStringLiteral("2"),
                                  .value = QString::number(seven)});
    // Both projects have settings, so the window opens without a question.
    writeProjectList({smtp, mapi}, QStringLiteral("1"));
    open();
    EXPECT_TRUE(screenshot(QStringLiteral("notification-config-smtp-interval.png")));
    choose("lvwProjectList", 1);
    EXPECT_TRUE(shown("cmbProfile"));
    EXPECT_TRUE(shown("dtpTimeOfDay"));
    EXPECT_EQ(find<ui::DateTimePicker>("dtpTimeOfDay").value()->time(), QTime(7, 0));
    EXPECT_TRUE(screenshot(QStringLiteral("notification-config-mapi-timeofday.png")));
    choose("lvwProjectList", 0);
    click("cmdStartStop");
    EXPECT_TRUE(screenshot(QStringLiteral("notification-config-started.png")));
    // Stops the scheduler again, so that no timer is left running when the window is destroyed.
    click("cmdStartStop");
}

// Starts the built program itself and needs no prepared folder, hence no fixture.
TEST(NotificationConfigurationWithoutADisplay, SaysSoAndEnds) {
    ui::testing::expectEndsSayingThereIsNoDisplay(QStringLiteral(VL_EMAILCONFIG_PATH));
}

}  // namespace
}  // namespace notification::config
