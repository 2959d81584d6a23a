// The modeller's window through its menus, and the modeller as its own process with a scripted
// user at its screen and a registered add-in.
#include "calder/window/calderwindow.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/hostilemodels.h"

#include "testing/peerprocess.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "ui/testing/nodisplayrun.h"
#include "win/registry.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace calder {
namespace {

// Where the sample was saved and the ids of its elements. The tests send these ids to other
// processes, so they rely on ids being the same after a save and a reopen.
struct SampleModel {
    QString path;
    QString useCaseId;
    QString documentId;
    QString packageId;
};

// Writes a model with the package "Requirements", which owns the use case "Log on" and the diagram
// "Main" showing it; the use case owns one external document. The session is local, so it is gone
// before a test starts a modeller on the file.
SampleModel writeSample(const QString& name) {
    const QString base = testing_env::freshFolder(name);
    SampleModel sample{base + QStringLiteral("/Sample.mdl"), {}, {}, {}};
    CalderSession session;
    morvane::Model& model = session.create();
    // Relies on a newly created model's root owning at least one element; the package goes under
    // the first.
    morvane::Element& view = *model.root().ownedElements()[0];
    morvane::Element& package = model.createElement(view, morvane::metaclass::kPackage);
    model.setText(package, morvane::TextField::Name, QStringLiteral("Requirements"));
    morvane::Element& useCase = model.createElement(package, morvane::metaclass::kUseCase);
    model.setText(useCase, morvane::TextField::Name, QStringLiteral("Log on"));
    morvane::Element& document = model.createElement(useCase, morvane::metaclass::kExternalDocument);
    model.setText(document, morvane::TextField::Location, QStringLiteral("\\\\server\\docs\\Log on.docx"));
    morvane::Element& diagram = model.createElement(package, morvane::metaclass::kDiagram);
    model.setText(diagram, morvane::TextField::Name, QStringLiteral("Main"));
    morvane::addView(model, diagram, useCase);
    morvane::addUnit(model, package, QStringLiteral("Requirements.cat"));
    session.save(sample.path);
    sample.useCaseId = useCase.uniqueId();
    sample.documentId = document.uniqueId();
    sample.packageId = package.uniqueId();
    return sample;
}

// Registers the test add-in and names two add-ins in the modeller's settings, one that can be
// created and one that can't, so a single run covers both.
class CalderStandInProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test's body from running against an add-in that isn't
        // registered.
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_CALDER_TEST_ADDIN)}), 0);
        win::writeString(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Sefton Software\\Calder\\AddIns"),
                         QStringLiteral("Veltra"), QStringLiteral("CalderTest.Addin"));
        // Nothing registers this programmatic identifier. The modeller is expected to log the
        // failure and carry on with the other add-in.
        win::writeString(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Sefton Software\\Calder\\AddIns"),
                         QStringLiteral("Missing"), QStringLiteral("CalderTest.NotThere"));
    }
    void TearDown() override {
        // Runs even when SetUp() failed, so the result is not checked: there may be nothing to
        // unregister.
        testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_CALDER_TEST_ADDIN)});
        win::regDeleteTree(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Sefton Software\\Calder\\AddIns"));
    }
};

// Steps and answers go in lockstep: the replies to a step must be read up to its "ok" or "error"
// before the next is sent, or a later expectation would read a left-over line.
TEST_F(CalderStandInProgram, AScriptedUserDrivesTheModellerAndItsAddinInItsOwnProcess) {
    const SampleModel sample = writeSample(QStringLiteral("program"));
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                    QStringLiteral("open ") + sample.path);
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
    calder.send({QStringLiteral("menu"), sample.useCaseId});
    QStringList items;
    // Ends at the first line that is not an item, which also consumes the closing "ok". An error
    // reply would end it too and show up as a wrong list.
    for (QString line = calder.line(); line.startsWith(QLatin1String("item ")); line = calder.line()) {
        items << line;
    }
    // The last number is the item's state. OpenDocument is 0, greyed, because the add-in disables
    // it before a use-case menu, even though this use case has a document.
    EXPECT_EQ(items, (QStringList{QStringLiteral("item AssocPackage 1"), QStringLiteral("item OpenDocument 0"),
                                  QStringLiteral("item NewDocument 1")}));
    // The order matters: the pick needs the menu built just before, and the save comes last so
    // that the file holds both the new name and the deletion, which the end of the test reads
    // back.
    for (const QStringList& step : {QStringList{QStringLiteral("pick"), QStringLiteral("NewDocument")},
                                    QStringList{QStringLiteral("rename"), sample.useCaseId, QStringLiteral("Sign on")},
                                    QStringList{QStringLiteral("docdelete"), sample.documentId},
                                    QStringList{QStringLiteral("save")}}) {
        calder.send(step);
        EXPECT_EQ(calder.line(), QStringLiteral("ok")) << step.join(u' ').toStdString();
    }
    // An unknown id must give an error reply and leave the process serving steps, as the log step
    // after it shows.
    calder.send({QStringLiteral("rename"), QStringLiteral("{no-such-id}"), QStringLiteral("x")});
    EXPECT_TRUE(calder.line().startsWith(QLatin1String("error ")));
    calder.send({QStringLiteral("log")});
    QStringList log;
    for (QString line = calder.line(); line.startsWith(QLatin1String("log ")); line = calder.line()) {
        log << line.mid(4);
    }
    // Takes the prefix as a regular expression anchored at the line's start, which is why the slot
    // texts below are escaped.
    const auto has = [&log](const QString& prefix) { return !log.filter(QRegularExpression(QLatin1Char('^') + prefix)).isEmpty(); };
    EXPECT_TRUE(has(QStringLiteral("LoadFailed Missing CalderTest.NotThere"))) << log.join(u'\n').toStdString();
    // Each text is a slot, the add-in's name in the settings and the start of what the slot
    // answered; OnActivate returns nothing, so its text ends at the name.
    for (const char* slot : {"OnActivate Veltra", "SetupContextMenu Veltra 0", "OnOpenModel Veltra True",
                             "OnEnableContextMenuItems Veltra False", "OnSelectedContextMenuItem Veltra 0",
                             "OnModifiedModelElement Veltra Empty", "OnModifiedExternalDoc Veltra True", "OnSaveModel Veltra 0"}) {
        EXPECT_TRUE(has(QRegularExpression::escape(QString::fromLatin1(slot)))) << slot << "\n" << log.join(u'\n').toStdString();
    }
    calder.send({QStringLiteral("exit")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));

    // Reads the file in a session of the test's own, so the checks see what was saved and not what
    // the other process had in memory.
    CalderSession reread;
    reread.open(sample.path);
    EXPECT_EQ(reread.openModel().find(sample.useCaseId)->name(), QStringLiteral("Sign on"));
    EXPECT_EQ(reread.openModel().find(sample.documentId), nullptr);
}

// Opens a good model first, then tries each bad file in the same process. The rename at the end
// uses an id from the good model, so it succeeds only if no refused file replaced or closed that
// model.
TEST(CalderStandInModelFiles, AFileThatCannotBeAModelIsRefusedWithAClearErrorAndTheModellerGoesOn) {
    const SampleModel sample = writeSample(QStringLiteral("hostile-before"));
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                    QStringLiteral("open ") + sample.path);
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));
    for (const morvane::testing::HostileModel& hostile : morvane::testing::hostileModels()) {
        // Each case gets its own folder named after it, with hyphens for spaces, so "a b" becomes
        // "a-b".
        const QString folder = testing_env::freshFolder(QString::fromLatin1(hostile.name).replace(QLatin1Char(' '), QLatin1Char('-')));
        calder.send({QStringLiteral("open"), morvane::testing::writeHostileModel(hostile, folder, QStringLiteral("mdl"))});
        // The whole message is compared, built for the same folder and extension as the file. Both
        // sides are std::string so that a mismatch prints as readable text.
        EXPECT_EQ(calder.line().toStdString(),
                  (QStringLiteral("error ") + morvane::testing::refusal(hostile, folder, QStringLiteral("mdl"))).toStdString())
            << hostile.name;
    }
    // The model open before is still open.
    calder.send({QStringLiteral("rename"), sample.useCaseId, QStringLiteral("Sign on")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
    calder.send({QStringLiteral("exit")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
}

// Which modeller gets the file for writing depends on the order: the first must have answered its
// open step before the second is started.
TEST(CalderStandInModelFiles, AModelOpenInOneModellerOpensReadOnlyInASecond) {
    const SampleModel sample = writeSample(QStringLiteral("two-modellers"));
    // Taken before either modeller runs, to compare byte for byte after the refused save.
    const QByteArray saved = testing_env::readFile(sample.path);
    testing_env::PeerProcess first(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")}, QStringLiteral("open ") + sample.path);
    ASSERT_EQ(first.line(), QStringLiteral("ok"));
    testing_env::PeerProcess second(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")}, QStringLiteral("open ") + sample.path);
    ASSERT_EQ(second.line(), QStringLiteral("ok"));
    // The title step answers with two lines, the title and then "ok", and both must be read. Only
    // the second modeller's title carries the mark.
    for (const auto& [calder, title] : {std::pair{&first, QStringLiteral("title Sefton Calder - %1").arg(sample.path)},
                                        std::pair{&second, QStringLiteral("title Sefton Calder - %1 [Read-Only]").arg(sample.path)}}) {
        calder->send({QStringLiteral("title")});
        EXPECT_EQ(calder->line(), title);
        EXPECT_EQ(calder->line(), QStringLiteral("ok"));
    }
    // A read-only model can still be edited in memory; it is the save that is refused.
    second.send({QStringLiteral("rename"), sample.packageId, QStringLiteral("Second's")});
    EXPECT_EQ(second.line(), QStringLiteral("ok"));
    second.send({QStringLiteral("save")});
    EXPECT_EQ(second.line().toStdString(),
              QStringLiteral("error The model \"%1\" cannot be saved: another program has it open for writing, "
                             "so it is open read-only here.")
                  .arg(sample.path)
                  .toStdString());
    EXPECT_EQ(testing_env::readFile(sample.path), saved);

    // The second modeller's refused save must not cost the first its hold on the file, so the
    // first still edits and saves.
    first.send({QStringLiteral("rename"), sample.useCaseId, QStringLiteral("Sign on")});
    EXPECT_EQ(first.line(), QStringLiteral("ok"));
    first.send({QStringLiteral("save")});
    EXPECT_EQ(first.line(), QStringLiteral("ok"));
    for (testing_env::PeerProcess* calder : {&first, &second}) {
        calder->send({QStringLiteral("exit")});
        EXPECT_EQ(calder->line(), QStringLiteral("ok"));
    }
    CalderSession reread;
    reread.open(sample.path);
    // The first's new name is in the file, and the package keeps its old one, so the second's
    // rename never reached the disk.
    EXPECT_EQ(reread.openModel().find(sample.useCaseId)->name(), QStringLiteral("Sign on"));
    EXPECT_EQ(reread.openModel().find(sample.packageId)->name(), QStringLiteral("Requirements"));
}

// Runs the window inside the test's process, with no scripted user, so widgets can be examined
// directly.
TEST(CalderStandInWindow, TheTreeTheDiagramAndTheDocumentsFollowTheSelection) {
    const SampleModel sample = writeSample(QStringLiteral("window"));
    CalderDriver driver;
    CalderWindow window(driver);
    window.openModel(sample.path);
    window.show();
    // The sizes measured below count only once the window has been laid out and shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Sefton Calder - ") + sample.path);
    QTreeWidgetItem* useCase = nullptr;
    for (QTreeWidgetItem* item : window.tree()->findItems(QStringLiteral("Log on"), Qt::MatchRecursive)) {
        useCase = item;
    }
    ASSERT_NE(useCase, nullptr);
    // A name made from a requirement's text is shown whole in the window as it opens.
    const QString longName = QStringLiteral("The system shall display maintenance logs each night.");
    window.driver().rename(sample.useCaseId, longName);
    window.refresh();
    // refresh() deletes the tree's items, so the earlier pointer is dead and the item has to be
    // found again; the same holds after the next refresh.
    useCase = window.tree()->findItems(longName, Qt::MatchRecursive).value(0);
    ASSERT_NE(useCase, nullptr);
    const QRect shown = window.tree()->visualItemRect(useCase);
    // The text's right edge is the item's indent plus the text's width: with an indent of 40 and a
    // text of 300 pixels, 340 are needed. The pane must be that wide to show the name without
    // scrolling, and the column, checked next, to show it without cutting it short.
    EXPECT_GE(window.tree()->viewport()->width(), shown.left() + window.tree()->fontMetrics().horizontalAdvance(longName));
    EXPECT_GE(window.tree()->columnWidth(0), shown.left() + window.tree()->fontMetrics().horizontalAdvance(longName));
    window.driver().rename(sample.useCaseId, QStringLiteral("Log on"));
    window.refresh();
    for (QTreeWidgetItem* item : window.tree()->findItems(QStringLiteral("Log on"), Qt::MatchRecursive))
        useCase = item;
    // No refresh() follows: the change of current item alone has to fill both panes.
    window.tree()->setCurrentItem(useCase);
    ASSERT_EQ(window.diagram()->count(), 1);
    EXPECT_EQ(window.diagram()->item(0)->text(), QString::fromUtf8(CalderWindow::kSelectedMark) + QStringLiteral("Log on"));
    ASSERT_EQ(window.documents()->count(), 1);
    EXPECT_EQ(window.documents()->item(0)->text(), QStringLiteral("\\\\server\\docs\\Log on.docx"));
    // The driver was not started here, so no add-in supplies items. The menu must still exist, but
    // empty; a null one would mean that no element was current.
    const std::unique_ptr<QMenu> menu = window.contextMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->actions().isEmpty()) << "no add-in built a menu";
}

// main() looks for a display before it creates the QApplication, which would otherwise abort the
// process itself, so the program can end with its own message and exit code.
TEST(CalderStandInWindow, StartedWithoutADisplayItSaysSo) {
    ui::testing::expectEndsSayingThereIsNoDisplay(QStringLiteral(VL_CALDER_PATH));
}

}  // namespace
}  // namespace calder
