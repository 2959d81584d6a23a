// The document picker as its callers use it: VlDocumentGUI.Application created
// by programmatic identifier, DisplayBrowser, the picker's members late-bound,
// and its windows worked on the offscreen platform over the sample project.

#include "dialogstesting.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/safearray.h"
#include "repository/model/doctype.h"
#include "repository/model/servicecalls.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/forms.h"
#include "ui/listbox.h"
#include "ui/screenshot.h"
#include "ui/testing/harness.h"
#include "ui/textbox.h"

#include <QTest>

#include <gmock/gmock.h>

namespace vldocumentgui {
namespace {

using dialogs::testing::Component;
using ::testing::ElementsAre;
using ui::testing::StackingRequest;

// A caller's sink of the picker's CreateClicked event.
class CreateSink final : public com::AutomationObject<CreateSink> {
public:
    // The table lets the picker reach this sink by the event's name alone.
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<CreateSink>().method("CreateClicked", &CreateSink::createClicked);
        return table;
    }
    void createClicked() {
        ++count;
        // The hook runs inside the event, so a test can look at the window while the picker is
        // still raising it. It is optional, and calling an empty std::function would throw.
        if (onCreate)
            onCreate();
    }
    int count = 0;
    std::function<void()> onCreate;
};

class DocBrowserTest : public ::testing::Test {
protected:
    // Runs once for the suite. The components must be registered before createObject can find them
    // by programmatic identifier.
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents(
            {Component::ResourceServices, Component::Utilities, Component::DataConverter, Component::DocumentGUI});
    }
    // The record of service calls is shared by all tests, so each one starts with an empty record
    // and can compare the whole of it.
    void SetUp() override { repository::clearServiceCalls(); }

    // DisplayBrowser as the broker calls it.
    com::Ptr<com::Dispatchable> displayBrowser(int32_t mode, com::Ptr<com::Dispatchable> project = {},
                                               std::optional<int32_t> callerHwnd = std::nullopt) {
        // Kept in the fixture so that a test can compare it with the picker's Application
        // property.
        entry = com::createObject(u"VlDocumentGUI.Application");
        com::Variant projectArg(project ? project : com::Ptr<com::Dispatchable>(sample.projectPtr()));
        // Arguments passed by reference need named variables that live until the call returns.
        com::Variant modeArg(mode), typeArg(int32_t(0));
        std::vector<com::Variant> args{com::Variant::byRef(projectArg), com::Variant::byRef(modeArg), com::Variant::byRef(typeArg)};
        // Without a handle the fourth argument is left out altogether, which is how DisplayBrowser
        // sees a missing optional value.
        if (callerHwnd)
            args.push_back(*callerHwnd);
        return entry->invoke(u"DisplayBrowser", com::InvokeKind::Method, args).toObject();
    }
    // Returns only when the window is hidden, so the steps that end it must be registered with
    // whenShown beforehand.
    static void show(const com::Ptr<com::Dispatchable>& picker) { com::callMethod(*picker, "Show"); }
    static com::Variant keysOf(const com::Ptr<com::Dispatchable>& picker) { return com::getProperty(*picker, "DocumentKeys"); }
    // The result is not checked for null, so call this only after displayBrowser has created the
    // window.
    static ui::Form& window() { return *ui::Forms::find(QStringLiteral("frmDocBrowser")); }
    static ui::ListBox& list(ui::Form& f) { return *f.control<ui::ListBox>(QStringLiteral("lDocs")); }
    static ui::ComboBox& types(ui::Form& f) { return *f.control<ui::ComboBox>(QStringLiteral("cmbDocsOfType")); }
    static QStringList entries(ui::Form& f) {
        QStringList texts;
        for (int i = 0; i < list(f).listCount(); ++i)
            texts << list(f).list(i);
        return texts;
    }
    int32_t document(const char* name) const { return sample.keys().documents.value(QString::fromUtf8(name)); }
    // Looks the type up by its name, so that no test depends on the key's number.
    int32_t srsType() const {
        return sample.project().docType(com::Variant(u"Software Requirements Document"), 2)->key();
    }

    // Members are destroyed in reverse order: the entry object goes first, then the harness, and
    // the sample project last.
    dialogs::testing::SampleProject sample;
    ui::testing::Harness harness;
    com::Ptr<com::Dispatchable> entry;
};

// The list is filled while the picker is being set up, so its content can be checked without
// showing the window.
TEST_F(DocBrowserTest, ModeTwoGivesAFilledPickerThatIsNotShown) {
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    ASSERT_TRUE(picker);
    ui::Form& f = window();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.isVisible());
    // Of the four documents only the one with an offline path carries the mark and its extension.
    EXPECT_THAT(entries(f), ElementsAre(u"Product Vision", u"Core Requirements", u"Security Requirements [offline] (srs)",
                                        u"Login Use Case"));
    QStringList typeTexts;
    for (int i = 0; i < types(f).listCount(); ++i)
        typeTexts << types(f).list(i);
    // "All document types" comes first, then the project's types as extension and name.
    EXPECT_THAT(typeTexts, ElementsAre(u"All document types", u"vis: Vision", u"srs: Software Requirements Document",
                                       u"uc: Use-Case Description"));
    EXPECT_EQ(types(f).itemData(0), -99);
    EXPECT_TRUE(f.control<ui::CommandButton>(QStringLiteral("cmdOK"))->isEnabled());
    EXPECT_EQ(com::getProperty(*picker, "ClassName"), com::Variant(u"VlDocumentGUI.DocBrowser"));
    EXPECT_EQ(com::getProperty(*picker, "ClassDescription"), com::Variant(u"VlDocumentGUI.DocBrowser"));
    EXPECT_EQ(com::getProperty(*picker, "ClassID"), com::Variant(int32_t(502)));
    // Compares the objects themselves: the picker hands back the very entry object that created
    // it.
    EXPECT_EQ(com::getProperty(*picker, "Application").toObject(), entry);
    EXPECT_TRUE(com::getProperty(*picker, "AllDocTypes").toBool());
    // Nothing has been chosen yet, so the keys are an empty variant and not an empty array.
    EXPECT_TRUE(keysOf(picker).isEmpty());
    EXPECT_EQ(com::getProperty(*entry, "ClassName"), com::Variant(u"VlDocumentGUI.Application"));
    EXPECT_EQ(com::getProperty(*entry, "ClassDescription"), com::Variant(u"VlDocumentGUI.Application"));
    EXPECT_EQ(com::getProperty(*entry, "ClassID"), com::Variant(int32_t(101)));
}

// Follows one choice from the list to the caller: entry 1 is the second document, whose key is
// stored at element 2 of the key table and comes back at (0, 0).
TEST_F(DocBrowserTest, OkWithAnEntryGivesItsKeyAsAOneByOneArray) {
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) {
        harness.choose(f, QStringLiteral("lDocs"), 1);
        harness.click(f, QStringLiteral("cmdOK"));
    });
    show(picker);
    const com::Variant keys = keysOf(picker);
    ASSERT_TRUE(keys.isArray());
    const com::SafeArray& array = keys.toArray();
    // One selected entry still gives two dimensions, each running from 0 to 0. bounds() counts the
    // dimensions from 1, while get() takes indexes from 0.
    EXPECT_EQ(array.rank(), 2);
    EXPECT_EQ(array.bounds(1), (com::Bounds{0, 0}));
    EXPECT_EQ(array.bounds(2), (com::Bounds{0, 0}));
    EXPECT_EQ(array.get(0, 0), com::Variant(document("Core Requirements")));
    // Callers get the key as a Long inside a variant array.
    EXPECT_EQ(array.get(0, 0).type(), com::VarType::Long);
}

// All three endings run on one picker, so the OK without a selection also works on a list that was
// refilled after the close box emptied it.
TEST_F(DocBrowserTest, EndingWithoutAChoiceLeavesTheKeysEmpty) {
    const std::function<void(ui::Form&)> endings[] = {
        [this](ui::Form& f) { harness.click(f, QStringLiteral("cmdCancel")); },
        [](ui::Form& f) { f.close(); },
        [this](ui::Form& f) { harness.click(f, QStringLiteral("cmdOK")); },  // OK with no entry selected
    };
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    for (const auto& end : endings) {
        harness.whenShown(QStringLiteral("frmDocBrowser"), end);
        show(picker);
        EXPECT_TRUE(keysOf(picker).isEmpty());
        // OK without a selection is no error, so no message may appear.
        EXPECT_TRUE(harness.messageBoxes().shown().isEmpty());
    }
}

// Shows the same picker three times: a choice, then the close box, then another choice.
TEST_F(DocBrowserTest, AShowAgainForgetsTheEarlierChoiceAndRefillsAListTheCloseBoxEmptied) {
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) { harness.doubleClick(f, QStringLiteral("lDocs"), 0); });
    show(picker);  // a double click acts as OK
    EXPECT_EQ(keysOf(picker).toArray().get(0, 0), com::Variant(document("Product Vision")));
    // The close box unloads the window. The keys of the first show were already dropped when this
    // second show began.
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) { f.close(); });
    show(picker);
    EXPECT_TRUE(keysOf(picker).isEmpty());
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) {
        // All four documents are back, because show() refills a list that the close box emptied.
        EXPECT_EQ(list(f).listCount(), 4);
        harness.choose(f, QStringLiteral("lDocs"), QStringLiteral("Login Use Case"));
        harness.click(f, QStringLiteral("cmdOK"));
    });
    show(picker);
    EXPECT_EQ(keysOf(picker).toArray().get(0, 0), com::Variant(document("Login Use Case")));
}

// Sets the filter first through the properties, while the window is hidden, and then through the
// type box, while it is shown.
TEST_F(DocBrowserTest, ATypeFilterListsOnlyDocumentsOfThatType) {
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    // Switching "all types" off leaves the four entries in place until a type key arrives.
    com::letProperty(*picker, "AllDocTypes", com::Variant(false));  // only stored
    EXPECT_EQ(list(window()).listCount(), 4);
    // A key below 1 does not start a new filtering either.
    com::letProperty(*picker, "DocTypeKey", com::Variant(int32_t(0)));  // only stored
    EXPECT_EQ(list(window()).listCount(), 4);
    // A real key filters at once, although the window has not been shown, and keeps "all types"
    // off.
    com::letProperty(*picker, "DocTypeKey", com::Variant(srsType()));
    EXPECT_FALSE(com::getProperty(*picker, "AllDocTypes").toBool());
    EXPECT_THAT(entries(window()), ElementsAre(u"Core Requirements", u"Security Requirements [offline] (srs)"));
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) {
        // The box was not touched when the key was set on the hidden window; show() selected the
        // type while rebuilding it.
        EXPECT_EQ(types(f).itemData(types(f).listIndex()), srsType());
        // Back to every type through the type box.
        harness.choose(f, QStringLiteral("cmbDocsOfType"), 0);
        EXPECT_EQ(list(f).listCount(), 4);
        harness.choose(f, QStringLiteral("cmbDocsOfType"), QStringLiteral("uc: Use-Case Description"));
        EXPECT_THAT(entries(f), ElementsAre(u"Login Use Case"));
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    show(picker);
    // The choice in the type box has reached the property: item 3 is the use-case type, after "all
    // types", vis and srs.
    EXPECT_EQ(com::getProperty(*picker, "DocTypeKey"), com::Variant(types(window()).itemData(3)));
    // The mouse pointer must be back to normal once the filtering is over.
    EXPECT_EQ(harness.services().cursor().screenPointer(), ui::MousePointer::Default);
}

TEST_F(DocBrowserTest, AProjectWithoutDocumentsGivesAnEmptyListAndNoOk) {
    // The partner project's path is the sample's with the file name exchanged. QString::replace
    // changes its object, so it works on a copy.
    const com::Ptr<repository::Project> partner = sample.application().openProject(
        com::Variant(QString(sample.projectFile()).replace(QStringLiteral("Sample.vls"), QStringLiteral("Partner.vls"))), 1,
        QStringLiteral("admin"), QString(), 0, 2);
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2, partner);
    EXPECT_EQ(list(window()).listCount(), 0);
    // OK is enabled only for a list with entries.
    EXPECT_FALSE(window().control<ui::CommandButton>(QStringLiteral("cmdOK"))->isEnabled());
}

// Uses the two documents of the srs type, of which only one is offline.
TEST_F(DocBrowserTest, OfflineInfoShowsTheClickedOfflineDocument) {
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    com::letProperty(*picker, "DocTypeKey", com::Variant(srsType()));
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) {
        auto* info = f.control<ui::CommandButton>(QStringLiteral("cmdOfflineInfo"));
        harness.choose(f, QStringLiteral("lDocs"), QStringLiteral("Core Requirements"));
        // The button follows the selected entry: a document without offline data disables it, the
        // offline one enables it.
        EXPECT_FALSE(info->isEnabled());
        harness.choose(f, QStringLiteral("lDocs"), QStringLiteral("Security Requirements [offline] (srs)"));
        EXPECT_TRUE(info->isEnabled());
        harness.click(f, QStringLiteral("cmdOfflineInfo"));
        // The click returns while the information window is still open, so it can be found and
        // worked on from here.
        ui::Form* offline = ui::Forms::find(QStringLiteral("frmOfflineInfo"));
        ASSERT_TRUE(offline);
        EXPECT_TRUE(offline->isVisible());
        EXPECT_EQ(offline->caption(), u"Offline Information");
        const auto text = [&](const char* name) { return offline->control<ui::TextBox>(QString::fromLatin1(name)); };
        EXPECT_EQ(text("txtDocument")->text(), u"Security Requirements");
        // Author and time are only checked to be filled in; the test does not fix their values.
        EXPECT_FALSE(text("txtAuthor")->text().isEmpty());
        EXPECT_FALSE(text("txtDateTime")->text().isEmpty());
        // Only the end of the path is compared, so the folder of the sample project does not
        // matter.
        EXPECT_TRUE(text("txtLocation")->text().endsWith(QStringLiteral("security.srs")));
        EXPECT_EQ(text("txtReason")->text(), u"Reviewed");
        // The window only displays its values, so each of the five boxes must refuse typing.
        for (const char* name : {"txtDocument", "txtAuthor", "txtDateTime", "txtLocation", "txtReason"})
            EXPECT_TRUE(text(name)->isLocked()) << name;
        EXPECT_TRUE(ui::Screenshot::save(*offline, dialogs::testing::screenshotPath(QStringLiteral("offline-information.png"))));
        // The help request is recorded as a service call and compared at the end of the test.
        harness.pressKey(*offline, Qt::Key_F1);
        harness.click(*offline, QStringLiteral("cmdClose"));
        EXPECT_FALSE(offline->isVisible());
        // Ends the picker too; otherwise show would go on waiting.
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    show(picker);
    // The list must match as a whole, so F1 may lead to exactly one call.
    EXPECT_THAT(repository::serviceCalls(),
                ElementsAre(u"HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/r_offline_information.html)"));
}

// The properties are set and read back by name, as a late-bound caller would do it.
TEST_F(DocBrowserTest, SelectionModeAndDisplayValuesAreStoredOnly) {
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    // The setter ignores its value: 2 goes in, 0 comes back, and the list stays a single-selection
    // list.
    com::letProperty(*picker, "Multiselect", com::Variant(int32_t(2)));
    EXPECT_EQ(com::getProperty(*picker, "Multiselect"), com::Variant(int32_t(0)));
    EXPECT_EQ(list(window()).multiSelect(), ui::ListBox::MultiSelect::None);
    // What is set as DisplayType is read back as DisplayMode.
    com::letProperty(*picker, "DisplayType", com::Variant(int32_t(2)));
    EXPECT_EQ(com::getProperty(*picker, "DisplayMode"), com::Variant(int32_t(2)));
    com::letProperty(*picker, "HelpContextID", com::Variant(int32_t(77)));
    com::letProperty(*picker, "HelpFile", com::Variant(u"x.hlp"));
    EXPECT_EQ(com::getProperty(*picker, "HelpContextID"), com::Variant(int32_t(77)));
    EXPECT_EQ(com::getProperty(*picker, "HelpFile"), com::Variant(u"x.hlp"));
    // At 15 twips to a pixel, 1500 and 900 are 100 and 60 whole pixels, so no rounding blurs the
    // comparison.
    com::letProperty(*picker, "Left", com::Variant(int32_t(1500)));
    com::letProperty(*picker, "Top", com::Variant(int32_t(900)));
    EXPECT_EQ(com::getProperty(*picker, "Left"), com::Variant(int32_t(1500)));
    EXPECT_EQ(com::getProperty(*picker, "Top"), com::Variant(int32_t(900)));
}

TEST_F(DocBrowserTest, TheCreateButtonMovesTheOthersAndRaisesCreateClickedWhileShowWaits) {
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    // Reads the positions afresh at each call, in the order OK, Cancel, offline info, help.
    const auto lefts = [] {
        std::vector<double> result;
        for (const char* name : {"cmdOK", "cmdCancel", "cmdOfflineInfo", "cmdHelp"})
            result.push_back(ui::Control::left(window().control<QWidget>(QString::fromLatin1(name))));
        return result;
    };
    // The picker's constructor hides the Create button, which gives the closer layout first.
    EXPECT_FALSE(com::getProperty(*picker, "CreateButtonVisible").toBool());
    EXPECT_THAT(lefts(), ElementsAre(600, 1680, 2800, 4200));
    com::letProperty(*picker, "CreateButtonVisible", com::Variant(true));
    EXPECT_TRUE(com::getProperty(*picker, "CreateButtonVisible").toBool());
    EXPECT_THAT(lefts(), ElementsAre(240, 1300, 2320, 4560));
    // Lies between offline info at 2320 and help at 4560, in the gap that the wide layout opens.
    EXPECT_EQ(ui::Control::left(window().control<QWidget>(QStringLiteral("cmdCreate"))), 3550);

    const auto sink = com::makeObject<CreateSink>();
    com::callMethod(*picker, "Advise", com::Ptr<com::Dispatchable>(sink));
    bool waiting = false;
    // Recorded inside the event, since after show has returned the window is neither visible nor
    // waiting. The captured variable outlives the call, as the event arrives while show runs.
    sink->onCreate = [&] { waiting = window().isVisible() && window().isWaiting(); };
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) {
        harness.click(f, QStringLiteral("cmdCreate"));
        // Create leaves the window open, unlike OK and Cancel, so a Cancel is still needed to end
        // show.
        EXPECT_TRUE(f.isVisible());
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    show(picker);
    EXPECT_EQ(sink->count, 1);
    EXPECT_TRUE(waiting);
}

// Covers both branches of the placement in show(): first without a caller's handle, then with one.
TEST_F(DocBrowserTest, ShowMakesThePickerTopMostOrPutsItBehindItsCaller) {
    ui::Form caller(QStringLiteral("frmCaller"));
    auto& stacking = harness.services().stacking();
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    // The handle can be read before the first show, because the window already exists.
    const qint32 hwnd = com::getProperty(*picker, "hwnd").toLong();
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) {
        EXPECT_TRUE(stacking.isTopMost(hwnd));
        harness.pressKey(f, Qt::Key_F1);
        EXPECT_FALSE(stacking.isTopMost(hwnd));  // out of the top-most band for the help
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    show(picker);
    EXPECT_THAT(repository::serviceCalls(),
                ElementsAre(u"HelpViewer.ShowHelpTopic(com.kordan.veltra.help/reference/r_open_document_dialog_box.html)"));

    // Forgets the requests of the first show, so that the list below holds those of the second one
    // only.
    stacking.clear();
    int32_t callerHwnd = caller.hwnd();
    // Any handle above 0 makes show() place the picker behind that window.
    com::letProperty(*picker, "CallingFromHWnd", com::Variant(callerHwnd));
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) { harness.click(f, QStringLiteral("cmdCancel")); });
    show(picker);
    // A single request is expected, so the picker must not have been made top-most as well.
    EXPECT_THAT(stacking.requestsFor(hwnd), ElementsAre(StackingRequest{StackingRequest::Kind::Behind, hwnd, callerHwnd}));
}

TEST_F(DocBrowserTest, ModeOneShowsThePickerBeforeDisplayBrowserReturns) {
    // Registered before displayBrowser, because in mode 1 the window is shown and ended inside
    // that call.
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) {
        EXPECT_TRUE(harness.services().stacking().isTopMost(f.hwnd()));
        harness.choose(f, QStringLiteral("lDocs"), 0);
        harness.click(f, QStringLiteral("cmdOK"));
    });
    const com::Ptr<com::Dispatchable> picker = displayBrowser(1);
    // The choice is already there when the call returns, with no separate Show. Entry 0 is
    // "Product Vision".
    EXPECT_EQ(keysOf(picker).toArray().get(0, 0), com::Variant(document("Product Vision")));
}

TEST_F(DocBrowserTest, ScreenshotOnTheSampleProject) {
    const com::Ptr<com::Dispatchable> picker = displayBrowser(2);
    com::letProperty(*picker, "Caption", com::Variant(u"Open Document"));
    harness.whenShown(QStringLiteral("frmDocBrowser"), [&](ui::Form& f) {
        // Entry 2 is the offline document, so the picture shows a selected entry with its mark.
        harness.choose(f, QStringLiteral("lDocs"), 2);
        EXPECT_TRUE(ui::Screenshot::save(f, dialogs::testing::screenshotPath(QStringLiteral("document-picker.png"))));
        harness.click(f, QStringLiteral("cmdCancel"));
    });
    show(picker);
}

}  // namespace
}  // namespace vldocumentgui
