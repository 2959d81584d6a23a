// The window utilities in their three component variants, over the real
// resource service, system information and help viewer components.

#include "utilities/componentversion.h"
#include "utilities/dialogutilities.h"

#include "dialogstesting.h"

#include "com/callermistakes.h"
#include "com/dispatch.h"
#include "repository/model/servicecalls.h"
#include "testing/testenvironment.h"
#include "ui/commandbutton.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/testing/harness.h"
#include "ui/treeview.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

namespace dialogs {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::testing::StackingRequest;
using Kind = StackingRequest::Kind;

// A resource library of the test's own: texts for every rule the variants
// differ in. The library is found through VL_RESOURCE_PATH.
void writeCatalog(const QString& baseName, const QString& fontLine) {
    // Every catalogue goes into one folder below the process folder, so the two files SetUp writes
    // lie side by side and are told apart by base name alone.
    const QString folder = QDir(testing_env::processFolder()).filePath(QStringLiteral("resources"));
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(baseName + QStringLiteral(".restext")));
    // A failed ASSERT returns from this helper only. SetUp and the test body still run, so an
    // unwritable folder is followed by failures in the text checks as well.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The font line comes first, and an empty one leaves a catalogue that names no control font
    // but still has the view font. Text 600 ends in "_" and 601 does not, so a joined read covers
    // exactly those two. 16513 also ends in "_", but nothing follows it under 16514.
    const QString text = fontLine +
                         QStringLiteral("\n@viewfont DejaVu Serif; bold=1; italic=1; size=11\n"
                                        "600\tThe first half_\n601\t and the second\n"
                                        "16508\tCaption of 16508\n16510\tColumn text\n"
                                        "16511\tMenu text\n16512\tTip text\n16513\tWindow caption_\n"
                                        "16041\tPackage Browser\n16802\tThe fonts could not be set.\n16621\tComponent error \n16803\tThe package could not be chosen.\n");
    file.write(text.toUtf8());
    // Both calls from SetUp set the same folder, so the second does not hide the first catalogue.
    // The variable has to be set before make() binds a library.
    qputenv("VL_RESOURCE_PATH", folder.toLocal8Bit());
}

// Fixture that gives each test freshly written catalogues, an empty log of service calls and its
// own harness for message boxes, stacking and help. Tests get their object from make(), which
// binds it to one of the catalogues.
class UtilitiesTest : public ::testing::Test {
protected:
    // Registration happens once for the whole suite, so a test that unregisters a component has to
    // register it again before it ends.
    static void SetUpTestSuite() {
        testing::registerComponents({testing::Component::ResourceServices, testing::Component::Utilities});
    }
    void SetUp() override {
        writeCatalog(QStringLiteral("VlTestRes"), QStringLiteral("@font DejaVu Serif"));
        writeCatalog(QStringLiteral("VlNoFontRes"), QString());
        // The help test compares the complete list of calls, so entries left from an earlier test
        // would make it fail.
        repository::clearServiceCalls();
    }

    // Builds the utilities for one variant and binds them to a catalogue, by default the one with
    // a font line. The result of bind is not checked: a catalogue that did not load shows up as
    // wrong or failing texts in the test.
    DialogUtilities make(UtilitySettings settings, const QString& library = QStringLiteral("VlTestRes.dll")) {
        DialogUtilities utilities(std::move(settings));
        utilities.texts().bind(QStringLiteral("VlTest"), library);
        return utilities;
    }

    ui::testing::Harness harness;
};

// A window with one control of each kind the localisation rules tell apart.
class SampleWindow final : public ui::Form {
public:
    // Each control stands for one localisation rule, and the ids match the texts of writeCatalog.
    // Changing a tag here means changing the catalogue and the expectations with it.
    SampleWindow() : Form(QStringLiteral("frmSample")) {
        setDesignSize(6000, 4000);
        button = add<ui::CommandButton>(QStringLiteral("cmdOK"), {120, 120, 1200, 315});
        button->setCaption(QStringLiteral("OK"));
        ui::Control::setTag(button, QStringLiteral("16508"));
        // The tool tip is itself an id, which localizeForm is expected to replace with "Tip text".
        ui::Control::setToolTipText(button, QStringLiteral("16512"));
        joined = add<ui::Label>(QStringLiteral("lblJoined"), {120, 600, 4000, 315});
        // No design caption is set, so whatever the label shows after localizeForm came from text
        // 600, alone or joined with 601.
        ui::Control::setTag(joined, QStringLiteral("600"));
        plain = add<ui::Label>(QStringLiteral("lblPlain"), {120, 1000, 4000, 315});
        plain->setCaption(QStringLiteral("design text"));
        // A tag that is not a number must leave the design caption alone.
        ui::Control::setTag(plain, QStringLiteral("not an id"));
        columns = add<ui::ListView>(QStringLiteral("lvRows"), {120, 2500, 4000, 1000});
        // The header has a design text besides its id, so a variant that skips column headers
        // still shows "Name".
        columns->addColumn(QStringLiteral("Name"), 1440, 0, QStringLiteral("16510"));
        menu = addComponent<ui::Menu>(QStringLiteral("mnuPopup"));
        // A menu entry has its id as the caption itself. A variant that skips menus therefore
        // leaves the bare "16511" visible.
        item = menu->addItem(QStringLiteral("mnuOpen"), QStringLiteral("16511"));
        tree = add<ui::TreeView>(QStringLiteral("tvPack"), {120, 3600, 4000, 300});
    }
    ui::CommandButton* button;
    ui::Label* joined;
    ui::Label* plain;
    ui::ListView* columns;
    ui::Menu* menu;
    QAction* item;
    ui::TreeView* tree;
};

TEST_F(UtilitiesTest, LocalizationFollowsEachComponentsRules) {
    struct Case {
        UtilitySettings settings;
        const char* joined;    // the label tagged 600
        const char* column;    // the column header tagged 16510
        const char* menuItem;  // the menu entry captioned 16511
    };
    // Only the document variant joins continued texts, so the other two show the "_" of text 600
    // as it stands. The package variant touches neither column headers nor menu entries.
    const Case cases[] = {
        {UtilitySettings::requirement(), "The first half_", "Column text", "Menu text"},
        {UtilitySettings::document(), "The first half and the second", "Column text", "Menu text"},
        {UtilitySettings::package(), "The first half_", "Name", "16511"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.componentName.toStdString());
        // A new window for each case, because localizeForm overwrites the captions and the tool
        // tip that hold the ids.
        SampleWindow window;
        window.setCaption(QStringLiteral("Design caption"));
        DialogUtilities utilities = make(c.settings);
        utilities.localizeForm(window);
        EXPECT_EQ(window.caption(), u"Design caption");  // the window's tag is empty
        EXPECT_EQ(window.button->caption(), u"Caption of 16508");
        EXPECT_EQ(window.button->toolTip(), u"Tip text");
        EXPECT_EQ(window.plain->caption(), u"design text");
        EXPECT_EQ(window.joined->caption(), QString::fromUtf8(c.joined));
        EXPECT_EQ(window.columns->columnText(0), QString::fromUtf8(c.column));
        EXPECT_EQ(window.item->text(), QString::fromUtf8(c.menuItem));
    }
}

// Even the variant that joins control texts reads the window's caption as a single text. Joining
// would drop the "_" of 16513 and go on to 16514, which the catalogue does not have.
TEST_F(UtilitiesTest, TheWindowCaptionComesFromOneTextAlsoInTheDocumentVariant) {
    SampleWindow window;
    ui::Control::setTag(&window, QStringLiteral("16513"));
    make(UtilitySettings::document()).localizeForm(window);
    EXPECT_EQ(window.caption(), u"Window caption_");
}

TEST_F(UtilitiesTest, AJoinedTextLeavesTheIdPastTheLastOneRead) {
    DialogUtilities utilities = make(UtilitySettings::document());
    int16_t id = 600;
    EXPECT_EQ(utilities.texts().joinedText(id), u"The first half and the second");
    // 600 is read and continues, 601 is read and ends the text, and the id is stepped after both
    // reads: 600, 601, 602.
    EXPECT_EQ(id, 602);
    id = 599;
    // The scope must be in place before the failing read. No text has id 599, so the first read
    // raises, and the count of one shows that joinedText did not try again or go on to 600.
    com::ProbingScope probing(QStringLiteral("599"), com::ProbingScope::Excused::AnyMistake);
    EXPECT_THROW(utilities.texts().joinedText(id), com::Error);
    EXPECT_EQ(probing.excused(), 1);
}

TEST_F(UtilitiesTest, ControlFontsFollowTheVariantAndTheSystem) {
    struct Case {
        UtilitySettings settings;
        bool nt5;
        // -1 stands for "keeps its design size", as the variant sets no point size.
        int buttonSize;
        int charSetOfZero;  // a control whose character set was 0
        const char* treeFamily;
    };
    const Case cases[] = {
        {UtilitySettings::document(), false, -1, 0, "DejaVu Serif"},
        {UtilitySettings::requirement(), false, 9, 0, "DejaVu Serif"},
        {UtilitySettings::package(), true, 9, 128, "DejaVu Serif"},
        {UtilitySettings::document(), true, -1, 128, "DejaVu Serif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.componentName.toStdString() + (c.nt5 ? " on NT 5" : ""));
        qputenv("VL_SYSTEM_PLATFORM", c.nt5 ? "nt" : "Linux");
        // The major version is 5 in every case, so the platform name alone decides whether the
        // character set rule applies.
        qputenv("VL_SYSTEM_MAJOR", "5");
        SampleWindow window;
        // Taken before setFormFont runs, as the cases with -1 compare against it afterwards.
        const int designSize = window.button->font().pointSize();
        // Only a character set of 0 is replaced on NT 5. This label starts with 1 and must still
        // have 1 in all four cases.
        DialogUtilities::setFontCharSet(window.plain, 1);
        make(c.settings).setFormFont(window);
        EXPECT_EQ(window.button->font().family(), u"DejaVu Serif");
        EXPECT_EQ(window.button->font().pointSize(), c.buttonSize < 0 ? designSize : c.buttonSize);
        EXPECT_EQ(DialogUtilities::fontCharSet(window.button), c.charSetOfZero);
        EXPECT_EQ(DialogUtilities::fontCharSet(window.plain), 1);
        EXPECT_EQ(window.tree->font().family(), QString::fromUtf8(c.treeFamily));
        // Both catalogue fonts have the same family, so the family cannot tell which one the tree
        // got. Bold, italic and size 11 come from the view font line alone and show that it was
        // applied.
        const bool viewFont = !c.settings.viewFontControl.isEmpty();
        EXPECT_EQ(window.tree->font().bold(), viewFont);
        EXPECT_EQ(window.tree->font().italic(), viewFont);
        if (viewFont) {
            EXPECT_EQ(window.tree->font().pointSize(), 11);
        }
    }
    // The variables belong to the process, not to the fixture, and would otherwise change the
    // system that later tests see.
    qunsetenv("VL_SYSTEM_PLATFORM");
    qunsetenv("VL_SYSTEM_MAJOR");
}

TEST_F(UtilitiesTest, AnEmptyResourceFontChangesNothing) {
    // The system is set to NT 5 so that the character set would become 128 if the routine went on.
    // It staying 0 shows that the empty name stops that step as well as the font change. The
    // platform is written in capitals here and in small letters in the test above; both have to
    // count as NT.
    qputenv("VL_SYSTEM_PLATFORM", "NT");
    qputenv("VL_SYSTEM_MAJOR", "5");
    SampleWindow window;
    const QFont before = window.button->font();
    make(UtilitySettings::package(), QStringLiteral("VlNoFontRes.dll")).setFormFont(window);
    EXPECT_EQ(window.button->font(), before);
    EXPECT_EQ(DialogUtilities::fontCharSet(window.button), 0);
    qunsetenv("VL_SYSTEM_PLATFORM");
    qunsetenv("VL_SYSTEM_MAJOR");
}

TEST_F(UtilitiesTest, AFontFailureIsReportedOnlyByThePackageVariant) {
    // Without the system information component the routine cannot tell the system.
    testing::unregisterComponent(testing::Component::Utilities);
    SampleWindow window;
    const QFont before = window.button->font();
    // One answer is queued although two variants run, since only the package variant is expected
    // to show a box.
    harness.answerNextMessageBox(1);
    make(UtilitySettings::package()).setFormFont(window);
    make(UtilitySettings::document()).setFormFont(window);
    // Registered again before the ASSERT below, which leaves the test at once when it fails and
    // would keep the component from the tests that follow.
    testing::registerComponents({testing::Component::Utilities});
    ASSERT_EQ(harness.messageBoxes().shown().size(), 1u);
    // The prompt is the error's own text, a space and text 16802 of the catalogue.
    EXPECT_EQ(harness.messageBoxes().last().request.prompt, u"ActiveX component can't create object The fonts could not be set.");
    // Unchanged after both calls, so the failure has to come before any font is set on the button.
    EXPECT_EQ(window.button->font(), before);
}

TEST_F(UtilitiesTest, PlacementCentresOverTheOwnerOrTheScreenWithoutClamping) {
    ui::Form owner(QStringLiteral("frmOwner"));
    owner.setLeftTwips(1000);
    owner.setTopTwips(1000);
    owner.setWidthTwips(8000);
    owner.setHeightTwips(6000);
    ui::Form window(QStringLiteral("frmWindow"));
    window.setWidthTwips(6000);
    window.setHeightTwips(4000);
    // Half the owner's size is added to its corner and half the window's size taken off: 1000 +
    // 4000 - 3000 = 2000 across and 1000 + 3000 - 2000 = 2000 down.
    DialogUtilities::setFormPlacement(window, &owner);
    EXPECT_EQ(window.leftTwips(), 2000);
    EXPECT_EQ(window.topTwips(), 2000);
    DialogUtilities::setFormPlacement(window);
    EXPECT_EQ(window.leftTwips(), ui::Screen::widthTwips() / 2 - 3000);
    EXPECT_EQ(window.topTwips(), ui::Screen::heightTwips() / 2 - 2000);
    // The owner's centre is now at -9000 + 4000 = -5000, so the window starts at -8000. A negative
    // position is kept and not moved back onto the screen.
    owner.setLeftTwips(-9000);
    DialogUtilities::setFormPlacement(window, &owner);
    EXPECT_EQ(window.leftTwips(), -8000);
}

TEST_F(UtilitiesTest, ZOrderWithoutACallerDiffersBetweenThePackageAndDocumentVariants) {
    auto& stacking = harness.services().stacking();
    // With an insertAfter of 0 the package variant makes the window top-most, while the document
    // variant passes the 0 on as an ordinary position. With 5 the package variant places the
    // window behind that handle.
    make(UtilitySettings::package()).setZOrder(77, 0);
    make(UtilitySettings::document()).setZOrder(78, 0);
    make(UtilitySettings::package()).setZOrder(79, 5);
    // Handles 0 and -1 must leave no request at all. ElementsAre below checks number and order, so
    // a stray request would fail the test.
    make(UtilitySettings::document()).setTopMost(0);
    make(UtilitySettings::document()).setZOrder(-1, 5);
    EXPECT_THAT(stacking.requests(), ElementsAre(StackingRequest{Kind::TopMost, 77, 0}, StackingRequest{Kind::Behind, 78, 0},
                                                 StackingRequest{Kind::Behind, 79, 5}));
}

TEST_F(UtilitiesTest, HelpShowsTopicsAndContextsAndNothingWithoutOne) {
    ui::Form window(QStringLiteral("frmWindow"));
    const qint32 hwnd = window.hwnd();
    auto& stacking = harness.services().stacking();
    DialogUtilities utilities = make(UtilitySettings::package());
    // The window starts top-most so that the checks can tell a call that did nothing from one that
    // went on to show help.
    stacking.setTopMost(hwnd);
    utilities.callHelp(hwnd, window, QString());
    utilities.callHelp(hwnd, window, 0, QStringLiteral("Veltra.HLP"));
    EXPECT_TRUE(stacking.isTopMost(hwnd));
    EXPECT_THAT(repository::serviceCalls(), IsEmpty());
    EXPECT_THAT(harness.services().help().calls(), IsEmpty());

    utilities.callHelp(hwnd, window, QStringLiteral("com.kordan.veltra.help/reference/r_package_browser_dialog_box.html"));
    EXPECT_FALSE(stacking.isTopMost(hwnd));
    EXPECT_THAT(repository::serviceCalls(),
                ElementsAre(u"HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/r_package_browser_dialog_box.html)"));
    // Kept in a counted pointer while the object is asked for again, so equal pointers mean the
    // same living viewer and not a new one at a reused address.
    const com::Ptr<com::Dispatchable> viewer = utilities.helpObject().ptr();
    EXPECT_EQ(utilities.helpObject().ptr(), viewer);  // created once and kept

    // The topic call above took the window out of the top-most band, so it is put back to see the
    // context form do the same.
    stacking.setTopMost(hwnd);
    utilities.callHelp(hwnd, window, 482, QStringLiteral("/opt/help/Veltra.HLP >(w95sec)"));
    EXPECT_FALSE(stacking.isTopMost(hwnd));
    // Exactly one call, the context one: the topic went to the viewer component and not to the
    // help service. The ASSERT also protects front() from an empty list.
    ASSERT_EQ(harness.services().help().calls().size(), 1u);
    const ui::testing::HelpCall call = harness.services().help().calls().front();
    // The file text arrives unchanged, including the part after the ">".
    EXPECT_EQ(call.file, u"/opt/help/Veltra.HLP >(w95sec)");
    EXPECT_EQ(call.command, ui::HelpService::HelpContext);
    EXPECT_EQ(call.data, 482);
}

TEST(HelpFolder, IsTheInstallationsHelpFolderBesideBinOrWorking) {
    struct Case {
        const char* library;
        const char* help;
    };
    // The name must match a whole folder, so "cabinet" and "robin" do not count as "bin". Where
    // both names occur, "bin" wins: "/srv/working/bin" keeps its "working" folder. Anything below
    // the matched folder is dropped, as "x86" is, and backslashes stay as they are.
    for (const Case c : {Case{"/opt/veltra/bin", "/opt/veltra/help"}, Case{"/opt/veltra/BIN/x86", "/opt/veltra/help"},
                         Case{"/opt/cabinet/x", "/opt/cabinet/x"}, Case{"/proj/Working/App", "/proj/help"},
                         Case{"/srv/working/bin", "/srv/working/help"}, Case{"C:\\Tools\\bin", "C:\\Tools\\help"},
                         Case{"/opt/robin/lib", "/opt/robin/lib"}, Case{"/app", "/app"}})
        EXPECT_EQ(DialogUtilities::helpFolderOf(QString::fromLatin1(c.library)), QString::fromLatin1(c.help)) << c.library;
}

TEST_F(UtilitiesTest, ErrorBoxesOfTheThreeComponents) {
    struct Case {
        UtilitySettings settings;
        com::Error error;
        const char* prompt;
        int style;
        const char* title;
    };
    // The requirement box shows the number's distance from the object error base, -2147221504. An
    // own error 500 gives 500 again, while 13 gives 13 + 2147221504 = 2147221517. The document box
    // shows the signed number itself, so own error 1001 appears as -2147221504 + 1001 =
    // -2147220503.
    const Case cases[] = {
        {UtilitySettings::requirement(), com::Error(com::objectError(500), QString(), QStringLiteral("own")),
         "frmReq - cmdOK_Click\r\nComponent error: 500", 48 | 4096, "VlRequirementGUI"},
        {UtilitySettings::requirement(), com::Error(13), "frmReq - cmdOK_Click\r\nComponent error: 2147221517", 48 | 4096,
         "VlRequirementGUI"},
        // Past 262143 the distance to the base does not fit 32 bits: the box shows the number itself.
        {UtilitySettings::requirement(), com::Error(262144), "frmReq - cmdOK_Click\r\nComponent error: 262144", 48 | 4096,
         "VlRequirementGUI"},
        {UtilitySettings::document(), com::Error(13),
         "An Error Has Occured in the Method frmReq - cmdOK_Click\r\n 13: Type mismatch", 0, "VlDocumentGUI"},
        // An outside component's number has no standard text: its description is shown.
        {UtilitySettings::document(), com::Error(com::objectError(1001), QString(), QStringLiteral("The converter stopped.")),
         "An Error Has Occured in the Method frmReq - cmdOK_Click\r\n -2147220503: The converter stopped.", 0, "VlDocumentGUI"},
    };
    for (const Case& c : cases) {
        // An answer is queued ahead of each box, and the handle 0 passed to showError means that
        // there is no window to take out of the top-most band.
        harness.answerNextMessageBox(1);
        make(c.settings).showError(QStringLiteral("frmReq - cmdOK_Click"), c.error, 0);
        const ui::testing::ShownMessageBox box = harness.messageBoxes().last();
        EXPECT_EQ(box.request.prompt, QString::fromUtf8(c.prompt));
        EXPECT_EQ(box.request.style, c.style);
        EXPECT_EQ(box.request.title, QString::fromUtf8(c.title));
    }

    ui::Form window(QStringLiteral("frmPackagePicker"));
    harness.services().stacking().setTopMost(window.hwnd());
    harness.answerNextMessageBox(1);
    // This overload takes a text id in place of a source. The prompt is the text of error 91, a
    // space and text 16803, and the title matches text 16041 of the catalogue.
    make(UtilitySettings::package()).showError(com::Error(91), window.hwnd(), 16803);
    const ui::testing::ShownMessageBox box = harness.messageBoxes().last();
    EXPECT_EQ(box.request.prompt, u"Object variable or With block variable not set The package could not be chosen.");
    EXPECT_EQ(box.request.title, u"Package Browser");
    EXPECT_EQ(box.request.style, 48 | 4096);
    // The window was made top-most above, so this shows that the package variant takes it out of
    // the band for its box.
    EXPECT_FALSE(harness.services().stacking().isTopMost(window.hwnd()));
}

TEST(RemoveLineBreaks, DropsBreaksTabsAndBullets) {
    // Nothing is put in place of a dropped character, so words parted only by a break or a tab run
    // together.
    EXPECT_EQ(DialogUtilities::removeLineBreaks(QStringLiteral("a\r\nb\tc")), u"abc");
    // Only the bullet goes; the space after it stays.
    EXPECT_EQ(DialogUtilities::removeLineBreaks(QStringLiteral("\u2022 item")), u" item");
}

TEST(ComponentVersion, IsThreeNumbersJoinedByPoints) {
    // Exactly two points are required, as in 1.2.3.
    EXPECT_THAT(componentVersion().split(u'.'), ::testing::SizeIs(3));
}

}  // namespace
}  // namespace dialogs
