// The wizard on Qt's offscreen platform with the sample project on both engines, driven as a
// user would: the project picked with the file dialog, the login, the attribute rows page by
// page, the confirmation grid, the questions of the name dialog and the run; names and revision
// reasons read back through the model. Pictures of each step and of the name dialog go to
// VL_SCREENSHOT_DIR when it is set (docs/screenshots), else to the test's folder.
#include "frmwizard.h"
#include "modmain.h"

#include "com/error.h"
#include "repository/database/database.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/reqtype.h"
#include "repository/model/reqtypes.h"
#include "repository/model/requirement.h"
#include "repository/model/servicecalls.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/project/projectchecker.h"
#include "repository/sample/samplebuilder.h"
#include "testing/testenvironment.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/flexgrid.h"
#include "ui/label.h"
#include "ui/progressbar.h"
#include "ui/testing/harness.h"
#include "ui/testing/nodisplayrun.h"
#include "ui/textbox.h"
#include "ui/vscrollbar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace reqnameconv {
namespace {

using repository::Engine;

constexpr int kOk = 1;
// One label serves as the combo box entry, the grid text, the dialog caption and the argument of
// the revision reason, so the expectations below all compare against it.
const QString kAttribute = u"Source name"_s;

// The ASSERT leaves this helper only, so a caller goes on after a failed picture although the test
// is marked as failed. An image file that cannot be read loads as a null QImage of width 0, which
// the width check catches.
void picture(QWidget& window, const QString& name) {
    const QByteArray configured = qgetenv("VL_SCREENSHOT_DIR");
    const QString folder = configured.isEmpty() ? testing_env::processFolder() : QString::fromLocal8Bit(configured);
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    ASSERT_TRUE(ui::testing::Harness::screenshot(window, path)) << path.toStdString();
    EXPECT_GT(QImage(path).width(), 200);
}

// Each test gets a new fixture, and with it a new harness and a new sample project on the engine
// given as parameter, so changes to the database do not carry over from one test to the next.
class NameConversionWindow : public ::testing::TestWithParam<Engine> {
protected:
    // The scripted checker results are reached through a static function and outlive the fixture.
    // Without the clearing, a result left unused by one test could be taken by the next.
    void TearDown() override { repository::ProjectChecker::scriptedResults().clear(); }

    bool onSqlite() const { return GetParam() == Engine::SQLite; }
    // The tests use four indexes of this button array: 1 is Cancel, 2 is Back, 3 is Next and 4 is
    // Exit.
    ui::CommandButton* nav(frmWizard& window, int index) {
        return harness.find<ui::CommandButton>(window, u"cmdNav(%1)"_s.arg(index));
    }
    // On the confirmation step the same button starts the conversion, so any answers to questions
    // or message boxes must be prepared before this call.
    void next(frmWizard& window) { harness.click(window, u"cmdNav(3)"_s); }
    // Step 0, Next, the sample chosen in the file dialog.
    void chooseProject(frmWizard& window, const QString& path) {
        window.showModeless();
        next(window);
        // The answer is set before the click because the file dialog is opened and answered while
        // the click is handled. A message box expected for the project has to be prepared even
        // earlier, before chooseProject is called.
        harness.services().fileOpen().answer(path);
        harness.click(window, u"cmdChooseProject"_s);
    }
    // The row of a requirement type on the attribute step.
    int rowOf(frmWizard& window, const QString& typeName) {
        // Rows count from 1, which leaves 0 free to mean that the type has no row. Callers that go
        // on to use the row as an index check for 0 first or rely on the type having an attribute.
        for (int row = 1; row <= window.reqTypeRows(); ++row)
            if (window.control<ui::TextBox>(u"txtReqType"_s, row)->text() == typeName)
                return row;
        return 0;
    }
    // The window shows type names while the tests speak in prefixes, so the prefix is turned into
    // the type's key and the key into the stored name.
    QString typeName(const QString& prefix) {
        return model.mainDatabase().scalar(u"SELECT NAME FROM VLREQUIREMENTTYPES WHERE ID = ?"_s,
                                           {model.main().requirementTypes.value(prefix)}).toString();
    }
    // Returns the lowest keys of the type in ascending order, and fewer than count when the type
    // has fewer requirements. Callers index the list directly, so the sample must hold as many as
    // they ask for: eight FEAT and two SR at the most.
    QList<int32_t> keysOf(const QString& prefix, int count) {
        QList<int32_t> keys;
        for (const QString& key : repository::testing::rowTexts(model.mainDatabase(),
                 u"SELECT ID FROM VLREQUIREMENTS WHERE REQUIREMENTTYPEID = %1 ORDER BY ID"_s.arg(model.main().requirementTypes.value(prefix))))
            if (keys.size() < count)
                keys.append(key.toInt());
        return keys;
    }
    // Writes straight to the tables, so preparing a row creates no revision through the model.
    // With std::nullopt no value row is stored at all, while an empty string still stores one. The
    // insert is plain, so the requirement must not yet have a value for this attribute.
    void setRow(int32_t key, const QString& name, std::optional<QString> value, int32_t attribute) {
        model.mainDatabase().run(u"UPDATE VLREQUIREMENTS SET REQUIREMENTNAME = ? WHERE ID = ?"_s, {name, key});
        if (value)
            model.mainDatabase().run(u"INSERT INTO VLUSERDEFINEDFIELDVALUES (REQUIREMENTID, FIELDID, FIELDVALUE) VALUES (?, ?, ?)"_s,
                                     {key, attribute, *value});
    }

    // Members are built in this order and destroyed in reverse, so the harness is there before the
    // sample project and outlasts it.
    ui::testing::Harness harness;
    repository::testing::SampleModel model{GetParam()};
};

// Two types, each with the new attribute: empty names filled, equal names left, set names
// asked about (closed, Yes, Yes to all for the rest of the type), the next type asked again
// (No to all), an empty value and a missing value never replacing a name, a 129-character
// value cut to 128 and counted.
TEST_P(NameConversionWindow, ConvertsTheChosenAttributesAskingBeforeASetNameIsReplaced) {
    // The attribute is new, so requirements of the two types that are not in the table below have
    // no value for it and keep their names. That lets the expected totals depend on the ten rows
    // alone.
    const int32_t attribute = repository::sample::addTextAttribute(model.mainDatabase(), model.main(), kAttribute, {u"FEAT"_s, u"SR"_s});
    const QList<int32_t> feat = keysOf(u"FEAT"_s, 8);
    const QList<int32_t> sr = keysOf(u"SR"_s, 2);
    // The last character differs from the rest, so a cut at any place other than after 128
    // characters gives a different string.
    const QString long129 = QString(128, u'L') + u'M';
    const struct {
        int32_t key;
        QString name;
        std::optional<QString> value;
        QString expected;
    } rows[] = {
        {feat[0], {}, u"Alpha"_s, u"Alpha"_s},            // empty name: set without a question
        {feat[1], u"Alpha2"_s, u"Alpha2"_s, u"Alpha2"_s},  // equal: left, no question
        {feat[2], u"alpha3"_s, u"Alpha3"_s, u"alpha3"_s},  // asked: the dialog is closed (No)
        {feat[3], u"Old4"_s, long129, long129.left(128)},  // asked: Yes, cut
        {feat[4], u"Old5"_s, u"New5"_s, u"New5"_s},        // asked: Yes to all
        {feat[5], u"Old6"_s, u"New6"_s, u"New6"_s},        // not asked
        {feat[6], u"Kept"_s, QString(), u"Kept"_s},        // empty value
        {feat[7], u"Kept8"_s, std::nullopt, u"Kept8"_s},   // no stored value
        {sr[0], u"S1"_s, u"T1"_s, u"S1"_s},                // the next type asks again: No to all
        {sr[1], u"S2"_s, u"T2"_s, u"S2"_s},                // not asked
    };
    // All rows are in the database before the window opens the project.
    for (const auto& r : rows)
        setRow(r.key, r.name, r.value, attribute);

    frmWizard window;
    window.showModeless();
    picture(window, u"reqnameconv-step0-introduction.png"_s);
    chooseProject(window, model.mainPath());
    EXPECT_TRUE(window.control<ui::TextBox>(u"txtDBMSType"_s)->isVisible());
    EXPECT_EQ(window.control<ui::TextBox>(u"txtDBMSType"_s)->text(), modMain::ResourceText(2011));
    EXPECT_TRUE(nav(window, 3)->isEnabled());
    picture(window, u"reqnameconv-step1-project.png"_s);
    next(window);
    ASSERT_EQ(window.currentStep(), frmWizard::kAttributes) << "an unsecured project skips the login";
    EXPECT_FALSE(window.userId().isEmpty()) << "the fallback login of a project user";
    const int featRow = rowOf(window, typeName(u"FEAT"_s));
    const int srRow = rowOf(window, typeName(u"SR"_s));
    ASSERT_GT(featRow, 0);
    ASSERT_GT(srRow, 0);
    EXPECT_EQ(window.reqTypeRows(), 2) << "UC and TC have no text attribute";
    EXPECT_FALSE(window.control<ui::VScrollBar>(u"vsPage"_s)->isVisible());

    // Next without any attribute chosen is refused with a message, and the step stays. The box is
    // answered in advance because it appears during the click.
    harness.answerNextMessageBox(kOk, modMain::ResourceText(5002));
    next(window);
    EXPECT_EQ(window.currentStep(), frmWizard::kAttributes);
    harness.choose(window, u"cboAttributes(%1)"_s.arg(featRow), kAttribute);
    harness.choose(window, u"cboAttributes(%1)"_s.arg(srRow), kAttribute);
    picture(window, u"reqnameconv-step3-attributes.png"_s);
    next(window);
    ASSERT_EQ(window.currentStep(), frmWizard::kConfirm);
    const auto* grid = window.control<ui::FlexGrid>(u"fgConfirm"_s);
    // One heading row and one row for each of the two chosen types. As every attribute row has a
    // choice here, row n of the attribute step is also row n of the grid, which is why featRow can
    // index both.
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->textMatrix(0, 0), modMain::ResourceText(7005));
    EXPECT_TRUE(grid->cellFontBold(0, 0) && grid->cellFontBold(0, 1));
    EXPECT_EQ(grid->textMatrix(featRow, 0), typeName(u"FEAT"_s));
    EXPECT_EQ(grid->textMatrix(featRow, 1), kAttribute);
    EXPECT_EQ(nav(window, 3)->text(), modMain::ResourceText(104));
    picture(window, u"reqnameconv-step4-confirm.png"_s);

    QStringList asked;
    QList<int> countAtQuestion;  // the running count shown while each question is open
    const auto answer = [&](const QString& button) {
        // The handler runs later, when the dialog opens, so the button name is copied into it. The
        // lists and the window are captured by reference and must stay alive until the run has
        // ended.
        harness.whenShown(u"frmNameNotNull"_s, [&, button](ui::Form& dialog) {
            asked.append(dialog.control<ui::TextBox>(u"txtReqName"_s)->text());
            // The caption has the form "5 of 20", and the part before the first blank is the
            // running count, 5 in that case.
            countAtQuestion.append(window.control<ui::Label>(u"lblNumDone"_s)->caption().section(u' ', 0, 0).toInt());
            EXPECT_EQ(dialog.control<ui::Label>(u"lblAttrib"_s)->caption(), modMain::ResourceText(6008) + u' ' + kAttribute);
            // An empty button name stands for closing the dialog without pressing a button, which
            // has to count as No: the name alpha3 stays.
            if (button.isEmpty()) {
                picture(dialog, u"reqnameconv-frmnamenotnull.png"_s);
                dialog.close();
            } else {
                harness.click(dialog, button);
            }
        });
    };
    // The handlers are used up in this order, one for each question: alpha3 is closed, Old4 gets
    // Yes, Old5 gets Yes to all and S1 gets No to all. Old6 and S2 raise no question, so four
    // handlers are enough for six differing names.
    for (const QString& button : {QString(), u"cmdYes"_s, u"cmdYesToAll"_s, u"cmdNoToAll"_s})
        answer(button);
    // The whole run, with its four dialogs, takes place inside this click, so the results can be
    // checked as soon as it returns.
    next(window);
    ASSERT_EQ(window.currentStep(), frmWizard::kStatus);
    // The order shows that FEAT is converted before SR and that requirements within a type are
    // visited by ascending key. The equal name and the two rows without a usable value must not
    // appear here.
    EXPECT_EQ(asked, (QStringList{u"alpha3"_s, u"Old4"_s, u"Old5"_s, u"S1"_s}));
    ASSERT_EQ(countAtQuestion.size(), 4);
    // The first count must be above 0 and each later one above the one before, which shows that
    // the label moves during the run and not just at its end.
    for (qsizetype i = 0; i < countAtQuestion.size(); ++i)
        EXPECT_GT(countAtQuestion[i], i > 0 ? countAtQuestion[i - 1] : 0) << i;
    // The total is read from the progress bar because it depends on the sample, and the label must
    // then show that number on both sides, as in "20 of 20".
    const int32_t work = window.control<ui::ProgressBar>(u"progUpgrade"_s)->maximum();
    EXPECT_EQ(window.control<ui::Label>(u"lblNumDone"_s)->caption(), u"%1 of %1"_s.arg(work));
    // The four changed names are Alpha, the cut value, New5 and New6. The cut one counts as
    // updated and as truncated.
    EXPECT_EQ(window.updated(), 4);
    EXPECT_EQ(window.truncated(), 1);
    EXPECT_EQ(window.control<ui::Label>(u"lblSummary"_s)->caption(), modMain::ResourceText(8005, {u"4"_s}));
    EXPECT_TRUE(window.control<ui::Label>(u"lblTruncated"_s)->isVisible());
    EXPECT_TRUE(nav(window, 4)->isEnabled());
    EXPECT_FALSE(nav(window, 1)->isVisible());
    picture(window, u"reqnameconv-step5-status.png"_s);

    const auto project = model.open();
    for (const auto& r : rows) {
        const auto requirement = project->getRequirement(com::Variant(r.key), 1, 1, com::Variant(0));
        EXPECT_EQ(requirement->name(), r.expected) << r.key;
        // The revision reason is checked just for names that changed; for the others the unchanged
        // name is the whole expectation.
        if (r.expected != r.name) {
            EXPECT_EQ(requirement->versionReason(), modMain::ResourceText(8007, {kAttribute})) << r.key;
        }
    }
    project->closeProject();
    harness.click(window, u"cmdNav(4)"_s);
    EXPECT_FALSE(window.isLoaded());
}

// The login step of a secured project: a trailing blank, a wrong password and a user of another
// group are refused; an administrator (the group's name in any case) is taken without blanks.
TEST_P(NameConversionWindow, ASecuredProjectAsksForAnAdministrator) {
    model.secureMainProject();
    // The changed spelling makes the login below succeed only if the group name is compared
    // without regard to case.
    model.mainDatabase().run(u"UPDATE VLUSERGROUPS SET NAME = 'ADMINistrators' WHERE NAME = 'Administrators'"_s);
    frmWizard window;
    chooseProject(window, model.mainPath());
    next(window);
    ASSERT_EQ(window.currentStep(), frmWizard::kLogin);
    picture(window, u"reqnameconv-step2-login.png"_s);
    // The first row pairs the blank with the password that is accepted further down, so the blank
    // alone causes the refusal. The last row is a user name made of blanks with no password.
    const struct {
        QString user;
        QString password;
    } refused[] = {{u"admin "_s, u"admin-pw"_s}, {u"admin"_s, u"wrong"_s}, {u"ann"_s, u"ann-pw"_s}, {u"  "_s, QString()}};
    for (const auto& r : refused) {
        harness.type(window, u"txtProjectUserID"_s, r.user);
        harness.type(window, u"txtProjectPassword"_s, r.password);
        // All four refusals must show the same message, so the user is not told whether the name,
        // the password or the group was the reason.
        harness.answerNextMessageBox(kOk, modMain::ResourceText(3004));
        next(window);
        EXPECT_EQ(window.currentStep(), frmWizard::kLogin) << r.user.toStdString();
    }
    // The user name is accepted in capitals with the same password, and userId returns it as
    // typed, not in lower case.
    harness.type(window, u"txtProjectUserID"_s, u"ADMIN"_s);
    harness.type(window, u"txtProjectPassword"_s, u"admin-pw"_s);
    next(window);
    ASSERT_EQ(window.currentStep(), frmWizard::kAttributes);
    EXPECT_EQ(window.userId(), u"ADMIN"_s);
    harness.click(window, u"cmdNav(2)"_s);
    EXPECT_EQ(window.currentStep(), frmWizard::kLogin) << "Back from the attributes of a secured project";
}

// Nine types with text attributes make two pages of eight rows; row 9 sits at row 1's place.
// F1 asks for the step's help; Back from an unsecured project's attributes goes to the project.
TEST_P(NameConversionWindow, AttributeRowsComeEightToAPage) {
    {
        const auto project = model.open();
        // The sample already has two types with text attributes, so seven more give nine rows, one
        // more than a page holds.
        for (int i = 1; i <= 7; ++i) {
            const auto type = project->reqTypes()->add(u"Extra type %1"_s.arg(i), u"XT%1"_s.arg(i), std::nullopt, std::nullopt,
                                                       std::nullopt, std::nullopt, std::nullopt, std::nullopt);
            type->attrs()->add(u"Note"_s, com::Variant(-1), false, 1, QString(), false);
        }
        // The project is closed here, before the wizard opens the same one, so the added types are
        // in place when it reads them.
        project->closeProject();
    }
    frmWizard window;
    chooseProject(window, model.mainPath());
    next(window);
    ASSERT_EQ(window.currentStep(), frmWizard::kAttributes);
    ASSERT_EQ(window.reqTypeRows(), 9);
    EXPECT_EQ(window.pages(), 2);
    auto* page = window.control<ui::VScrollBar>(u"vsPage"_s);
    EXPECT_TRUE(page->isVisible());
    // The scroll bar counts pages and not rows, so nine rows give a maximum of 2 and the value 2
    // selects the second page.
    EXPECT_EQ(page->maximum(), 2);
    const auto shown = [&](int row) { return window.control<ui::ComboBox>(u"cboAttributes"_s, row)->isVisible(); };
    EXPECT_TRUE(shown(1) && shown(8));
    EXPECT_FALSE(shown(9));
    // The controls of row 9 exist from the start and are hidden, not created on paging. With eight
    // rows to a page, row 9 has the offset (9 - 1) % 8 = 0, the same as row 1.
    EXPECT_EQ(window.control<ui::ComboBox>(u"cboAttributes"_s, 9)->y(), window.control<ui::ComboBox>(u"cboAttributes"_s, 1)->y());
    // The first entry of the list carries -1 in place of an attribute key.
    EXPECT_EQ(window.control<ui::ComboBox>(u"cboAttributes"_s, 1)->itemData(0), -1);
    page->setScrollValue(2);
    EXPECT_TRUE(shown(9));
    EXPECT_FALSE(shown(1) || shown(8));

    harness.pressKey(window, Qt::Key_F1);
    // Exactly one recorded call may match, so a second help request for the same key press would
    // fail here too. The comma in the filter keeps longer context numbers such as 5201 from
    // matching.
    EXPECT_TRUE(repository::serviceCalls().filter(u"HelpViewer.ShowHelpContext(520,"_s).size() == 1);
    harness.click(window, u"cmdNav(2)"_s);
    EXPECT_EQ(window.currentStep(), frmWizard::kProject);
}

// What the project step says of a refused project; a cancelled file dialog changes nothing.
TEST_P(NameConversionWindow, RefusedProjectsKeepNextDisabled) {
    // The first two cases script the checker's result and use an unchanged copy. The third scripts
    // nothing and relies on the size of the file, yet expects the same message as a project that
    // cannot be opened.
    const struct {
        const char* name;
        int32_t checker;  // -1: not scripted
        bool tooLarge;
        int32_t message;
    } cases[] = {
        {"needs an upgrade", 4, false, 2009},
        {"cannot be opened", 99, false, 2008},
        {"over 400,000 bytes", -1, true, 2008},
    };
    for (const auto& c : cases) {
        const QString copy = QDir(model.folder()).filePath(u"Copy.vls"_s);
        // QFile::copy does not overwrite an existing file, so the copy of the previous case has to
        // go first.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(model.mainPath(), copy));
        if (c.tooLarge) {
            QFile file(copy);
            ASSERT_TRUE(file.open(QIODevice::Append));
            // Fills the copy up to exactly 400,001 bytes, one over the limit: a file of 1,500
            // bytes gets 398,501 more. The file object closes at the end of this block, which
            // writes the data out before the wizard looks at the size.
            file.write(QByteArray(400001 - QFileInfo(copy).size(), ';'));
        }
        if (c.checker >= 0)
            repository::ProjectChecker::scriptedResults().script(c.checker);
        frmWizard window;
        harness.answerNextMessageBox(kOk, modMain::ResourceText(c.message));
        chooseProject(window, copy);
        EXPECT_FALSE(nav(window, 3)->isEnabled()) << c.name;
        // The second dialog is cancelled after the refusal: the path of the refused copy must stay
        // in the box and Next must stay disabled.
        harness.services().fileOpen().cancel();
        harness.click(window, u"cmdChooseProject"_s);
        EXPECT_EQ(window.control<ui::TextBox>(u"txtSourceLocation"_s)->text(), copy) << c.name;
        EXPECT_FALSE(nav(window, 3)->isEnabled()) << c.name;
        window.unload();
    }
}

// A project without a text attribute has no rows: the window says so and stays on the project.
TEST_P(NameConversionWindow, AProjectWithoutTextAttributesHasNoRows) {
    // Turns every text attribute into another data type, so readAttributeRows, which keeps data
    // type 1 only, would find no type to list.
    model.mainDatabase().run(u"UPDATE VLUSERDEFINEDFIELDS SET DATATYPE = 2 WHERE DATATYPE = 1"_s);
    frmWizard window;
    chooseProject(window, model.mainPath());
    // The message is prepared after the project was chosen, because choosing it succeeds and the
    // refusal comes with Next.
    harness.answerNextMessageBox(kOk, modMain::ResourceText(5007));
    next(window);
    EXPECT_EQ(window.currentStep(), frmWizard::kProject);
    EXPECT_EQ(window.reqTypeRows(), 0);
    // The combo box of row 1 still exists when there are no rows, so it has to be hidden and not
    // merely left empty.
    EXPECT_FALSE(window.control<ui::ComboBox>(u"cboAttributes"_s, 1)->isVisible());
}

// A name another requirement of the type already holds ends the run: the error box names the
// clash, and the window leaves the conversion state with Exit enabled; the name set before stays.
TEST_P(NameConversionWindow, ANameClashEndsTheRunWithExitEnabled) {
    const int32_t attribute = repository::sample::addTextAttribute(model.mainDatabase(), model.main(), kAttribute, {u"FEAT"_s});
    const QList<int32_t> feat = keysOf(u"FEAT"_s, 2);
    // Both names are empty, so neither raises a question. The first requirement takes the value,
    // and saving the second with the same value is what fails.
    for (const int32_t key : feat)
        setRow(key, QString(), u"Same name"_s, attribute);
    // The message is expected to name the requirement that already holds the name, which is the
    // one with the lower key because it is converted first.
    const QString firstTag = model.mainDatabase().scalar(u"SELECT REQUIREMENTPREFIX FROM VLREQUIREMENTS WHERE ID = ?"_s,
                                                         {feat[0]}).toString();
    frmWizard window;
    chooseProject(window, model.mainPath());
    next(window);
    ASSERT_EQ(window.currentStep(), frmWizard::kAttributes);
    harness.choose(window, u"cboAttributes(%1)"_s.arg(rowOf(window, typeName(u"FEAT"_s))), kAttribute);
    next(window);
    ASSERT_EQ(window.currentStep(), frmWizard::kConfirm);
    // No text is given here; the box is simply answered, and its full prompt is compared after the
    // run.
    harness.answerNextMessageBox(kOk);
    next(window);

    // Exactly one box may appear. This is an ASSERT because the next line reads the last entry and
    // needs the list to have one.
    ASSERT_EQ(harness.messageBoxes().shown().size(), 1);
    const QString prompt = harness.messageBoxes().shown().back().request.prompt;
    EXPECT_EQ(prompt, u"An error occurred:\r\n\r\nVeltra40.Requirement.Save\r\n\r\n2221\r\n\r\nThe name \"Same name\" is already used by "_s
                          + firstTag + u"."_s)
        << prompt.toStdString();
    // A failed run still ends on the status step, so the checks that follow tell it from a
    // finished one by the labels, the hidden summary and the hidden progress bar.
    EXPECT_EQ(window.currentStep(), frmWizard::kStatus);
    EXPECT_TRUE(nav(window, 4)->isVisible());
    EXPECT_TRUE(nav(window, 4)->isEnabled());
    EXPECT_FALSE(nav(window, 1)->isVisible()) << "Exit stands in Cancel's place";
    EXPECT_FALSE(window.control<ui::Label>(u"lblSummary"_s)->isVisible()) << "no longer \"Converting ...\"";
    EXPECT_EQ(window.control<ui::Label>(u"lblStep"_s, 15)->caption(),
              u"The conversion stopped at the error shown; the names changed before it stay changed."_s);
    EXPECT_TRUE(window.control<ui::Label>(u"lblStep"_s, 15)->isVisible());
    EXPECT_EQ(window.control<ui::Label>(u"lblStep"_s, 14)->caption(), u"Stopped"_s) << "not \"Progress\"";
    EXPECT_FALSE(window.control<ui::ProgressBar>(u"progUpgrade"_s)->isVisible()) << "no bar left part-way";
    picture(window, u"reqnameconv-step5-clash.png"_s);
    harness.click(window, u"cmdNav(4)"_s);
    EXPECT_FALSE(window.isLoaded());
}

// Each TEST_P runs once per engine, and the engine name becomes the last part of the test's name,
// for example Engines/NameConversionWindow.AttributeRowsComeEightToAPage/SQLite.
INSTANTIATE_TEST_SUITE_P(Engines, NameConversionWindow, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL"; });

// Negative numbers from 0x80040000 upwards are shown without that base: 0x80045BCD - 0x80040000 =
// 0x5BCD = 23501, and -1, which is 0xFFFFFFFF, gives 0x7FFBFFFF. 0x80004005 lies below the base
// and 91 is positive, so both are shown as they are.
TEST(NameConversionErrors, ShownNumbersAndSources) {
    const struct {
        int32_t number;
        int32_t shown;
    } numbers[] = {{int32_t(0x80045BCD), 23501}, {91, 91}, {int32_t(0x80040001), 1}, {int32_t(0x80004005), int32_t(0x80004005)}, {-1, int32_t(0x7FFBFFFF)}};
    for (const auto& n : numbers)
        EXPECT_EQ(modMain::ShownErrorNumber(n.number), n.shown) << n.number;
    // The arrow is added only when there is a source to append, so an empty second part leaves no
    // trailing "->".
    EXPECT_EQ(modMain::ChainSource(u"A"_s, u"B->C"_s), u"A->B->C"_s);
    EXPECT_EQ(modMain::ChainSource(u"A"_s, QString()), u"A"_s);
    // The marker in this example is three control characters in front of the name. A name without
    // it must come back unchanged.
    EXPECT_EQ(modMain::StripTableMarker(u"\u0005\u0001\u0006vlProjects"_s), u"vlProjects"_s);
    EXPECT_EQ(modMain::StripTableMarker(u"vlProjects"_s), u"vlProjects"_s);
}

// This starts the built program as a process of its own, since the window tests above create
// frmWizard directly and do not pass through the program's start.
TEST(NameConversionProgram, WithoutADisplayItSaysSoAndEnds) {
    ui::testing::expectEndsSayingThereIsNoDisplay(QStringLiteral(VL_REQNAMECONV_PATH));
}

}  // namespace
}  // namespace reqnameconv
