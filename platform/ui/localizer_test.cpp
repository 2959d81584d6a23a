/*
 * Checks how a form's controls take their texts from numeric identifiers kept in tags, tool tips,
 * column headers and menu entries. ResourceIds feeds single texts to the static parser, while the
 * LocalizerTest cases run form.localize against an in-memory table and read the controls back. The
 * fixture builds form and table anew for each test, so a test may change tags, texts and options
 * freely before it localizes. Form and table have to agree on their identifiers: 99999 is the one
 * on the form that the table lacks, and the expectations about the missing control rest on that
 * gap.
 */
#include "ui/checkbox.h"
#include "ui/commandbutton.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/listview.h"
#include "ui/localizer.h"
#include "ui/menu.h"
#include "ui/tabcontrol.h"
#include "ui/testing/scriptedservices.h"
#include "ui/textbox.h"
#include "ui/textsource.h"

#include <QAction>
#include <QHash>

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

namespace {

using ui::Control;

// Resource texts; an identifier without a text cannot be read.
class Texts final : public ui::TextSource {
public:
    QHash<qint32, QString> texts;
    QString text(qint32 id) const override {
        // Throwing keeps a missing text apart from an empty one, and the exception type matters: a
        // test below expects exactly this one to pass through localize.
        if (!texts.contains(id))
            throw std::runtime_error("resource text not found");
        return texts.value(id);
    }
};

// One row: the text, the identifier expected from it (nullopt when it is not one) and whether the
// 16-bit limit applies, which a row may leave out.
struct IdCase {
    const char* text;
    std::optional<qint32> id;
    bool sixteenBit = false;
};

class ResourceIds : public ::testing::TestWithParam<IdCase> {};

// The comparison is between optionals, so a nullopt row passes only when nothing at all is parsed.
// The text is printed on failure to show which row broke.
TEST_P(ResourceIds, NumericTextsAreIdentifiersMadeWhole) {
    const IdCase& c = GetParam();
    EXPECT_EQ(ui::Localizer::resourceId(QString::fromLatin1(c.text), c.sixteenBit), c.id) << c.text;
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The same 40000 is accepted
// normally but refused as a 16-bit identifier, being above 32767, while -32768 just fits;
// 3000000000 is already beyond the 32-bit maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    , ResourceIds,
    ::testing::Values(IdCase{"16508", 16508}, IdCase{" 12 ", 12}, IdCase{"-3", -3}, IdCase{"1.6E4", 16000},
                      IdCase{"2.5", 2}, IdCase{"3.5", 4}, IdCase{"", std::nullopt}, IdCase{"open", std::nullopt},
                      IdCase{"12P", std::nullopt}, IdCase{"&H10", std::nullopt}, IdCase{"$5", std::nullopt},
                      IdCase{"40000", 40000}, IdCase{"40000", std::nullopt, true}, IdCase{"-32768", -32768, true},
                      IdCase{"3000000000", std::nullopt}));

// A window with one control of each kind that localisation treats apart.
class LocalizedForm final : public ui::Form {
public:
    // The captions set here differ from the table's texts, so a test can tell a control that was
    // localized from one that was left alone.
    explicit LocalizedForm(ui::Services& services) : Form(QStringLiteral("frmLocalized"), services) {
        setCaption(QStringLiteral("package browser"));
        Control::setTag(this, QStringLiteral("16041"));
        label = add<ui::Label>(QStringLiteral("lblSelectPackage"), {120, 120, 2000, 255});
        label->setCaption(QStringLiteral("select a package:"));
        Control::setTag(label, QStringLiteral("16040"));
        ok = add<ui::CommandButton>(QStringLiteral("cmdOK"), {120, 480, 1000, 315});
        ok->setCaption(QStringLiteral("ok"));
        ok->setToolTip(QStringLiteral("16618"));
        Control::setTag(ok, QStringLiteral("16005"));
        word = add<ui::CheckBox>(QStringLiteral("chkWord"), {120, 900, 1000, 315});
        word->setCaption(QStringLiteral("&Match case"));
        Control::setTag(word, QStringLiteral("open"));
        missing = add<ui::CommandButton>(QStringLiteral("cmdMissing"), {120, 1300, 1000, 315});
        missing->setCaption(QStringLiteral("Missing"));
        Control::setTag(missing, QStringLiteral("99999"));
        text = add<ui::TextBox>(QStringLiteral("txtText"), {120, 1700, 1000, 315});
        text->setText(QStringLiteral("design"));
        Control::setTag(text, QStringLiteral("500"));
        list = add<ui::ListView>(QStringLiteral("ldiscuss"), {120, 2100, 3000, 1000});
        // The identifier is the last argument, apart from the header text: a full pass turns
        // "column1" into "Subject" through 323.
        list->addColumn(QStringLiteral("column1"), 1000, 0, QStringLiteral("323"));
        list->addColumn(QStringLiteral("column2"), 1000, 0, QStringLiteral("324"));
        strip = add<ui::TabStrip>(QStringLiteral("tabStrip"), {3200, 120, 3000, 1000});
        strip->addPane(QStringLiteral("p1"), QStringLiteral("One"));
        strip->addPane(QStringLiteral("p2"), QStringLiteral("Two"));
        // The first tab has an identifier only in its tag and the second only in its tool tip, so
        // the two rules are checked independently and the second caption has to stay "Two".
        strip->setTabTag(0, QStringLiteral("16502"));
        strip->setTabToolTipText(1, QStringLiteral("16503"));
        index = add<ui::TabControl>(QStringLiteral("vsTab1"), {3200, 1200, 3000, 1000});
        index->addPane(QStringLiteral("vsElasticText"), QStringLiteral("a"));
        index->addPane(QStringLiteral("vsElasticRevision"), QStringLiteral("b"));
        // One identifier names all the tabs of this control: its text is a list divided by bars,
        // and the final bar of "General|Re&vision|" does not come back in the caption.
        Control::setTag(index, QStringLiteral("16001"));
        auto* menu = addComponent<ui::Menu>(QStringLiteral("mnuRightClick"));
        // A menu entry has no separate tag here; its caption is itself the identifier, so "320" is
        // what shows until a pass replaces it.
        entry = menu->addItem(QStringLiteral("mnuReply"), QStringLiteral("320"));
    }

    // Set once in the constructor and not deleted by this class; public so that the tests can read
    // the controls directly.
    ui::Label* label;
    ui::CommandButton* ok;
    ui::CheckBox* word;
    ui::CommandButton* missing;
    ui::TextBox* text;
    ui::ListView* list;
    ui::TabStrip* strip;
    ui::TabControl* index;
    QAction* entry;
};

class LocalizerTest : public ::testing::Test {
protected:
    // The table can be filled after the form is built because the form sees it only when localize
    // is called.
    LocalizerTest() : form(services) {
        texts.texts = {{16041, QStringLiteral("Package Browser")}, {16040, QStringLiteral("Select a &package:")},
                       {16005, QStringLiteral("OK")},               {16618, QStringLiteral("Create a requirement")},
                       {500, QStringLiteral("Welcome")},            {323, QStringLiteral("Subject")},
                       {324, QStringLiteral("From")},               {16502, QStringLiteral("&Types")},
                       {16503, QStringLiteral("Where it is held")}, {16001, QStringLiteral("General|Re&vision|")},
                       {320, QStringLiteral("&Reply...")}};
    }

    // Has to stay declared before the form, which is constructed with a reference to it; members
    // are destroyed in reverse order, so the services also outlive the form.
    ui::testing::ScriptedServices services;
    LocalizedForm form;
    Texts texts;
};

TEST_F(LocalizerTest, FullPassSetsCaptionsToolTipsHeadersTabsAndMenuEntries) {
    // Called without options, so this test also pins the defaults: per-item rules and tool tips
    // on, text box texts off, failures ignored.
    form.localize(texts);
    EXPECT_EQ(form.caption(), QStringLiteral("Package Browser"));
    EXPECT_EQ(form.label->caption(), QStringLiteral("Select a &package:"));
    EXPECT_EQ(form.ok->caption(), QStringLiteral("OK"));
    EXPECT_EQ(form.ok->toolTip(), QStringLiteral("Create a requirement"));
    EXPECT_EQ(form.word->caption(), QStringLiteral("&Match case"));  // a tag that is not numeric
    EXPECT_EQ(form.missing->caption(), QStringLiteral("Missing"));   // a text that cannot be read
    EXPECT_EQ(form.text->text(), QStringLiteral("design"));          // a text box has no caption
    EXPECT_EQ(form.list->columnText(0), QStringLiteral("Subject"));
    EXPECT_EQ(form.list->columnText(1), QStringLiteral("From"));
    EXPECT_EQ(form.strip->tabCaption(0), QStringLiteral("&Types"));
    EXPECT_EQ(form.strip->tabCaption(1), QStringLiteral("Two"));
    EXPECT_EQ(form.strip->tabToolTipText(1), QStringLiteral("Where it is held"));
    EXPECT_EQ(form.index->caption(), QStringLiteral("General|Re&vision"));
    EXPECT_EQ(form.entry->text(), QStringLiteral("&Reply..."));
}

TEST_F(LocalizerTest, PassWithoutPerItemRulesLeavesTabsHeadersAndMenusAlone) {
    ui::LocalizeOptions options;
    // Captions that come from a control's own tag are still set; only tabs, column headers and
    // menu entries keep what they had.
    options.perItemRules = false;
    form.localize(texts, options);
    EXPECT_EQ(form.ok->caption(), QStringLiteral("OK"));
    EXPECT_EQ(form.strip->tabCaption(0), QStringLiteral("One"));
    EXPECT_EQ(form.list->columnText(0), QStringLiteral("column1"));
    EXPECT_EQ(form.entry->text(), QStringLiteral("320"));
}

TEST_F(LocalizerTest, TextBoxTextAndFailuresReachingTheCaller) {
    ui::LocalizeOptions options;
    options.perItemRules = false;
    // The table does have a text for 16618, so the tool tip still reading "16618" at the end shows
    // that this switch was obeyed.
    options.toolTips = false;
    options.textBoxText = true;
    options.ignoreFailures = false;
    EXPECT_THROW(form.localize(texts, options), std::runtime_error);  // 99999 has no text
    texts.texts.insert(99999, QStringLiteral("Found"));
    // A second pass on the same form works because the identifiers stay in the tags, whatever
    // captions the interrupted first pass had already set.
    form.localize(texts, options);
    EXPECT_EQ(form.text->text(), QStringLiteral("Welcome"));
    EXPECT_EQ(form.missing->caption(), QStringLiteral("Found"));
    EXPECT_EQ(form.ok->toolTip(), QStringLiteral("16618"));
}

TEST_F(LocalizerTest, SixteenBitIdentifiersSkipWiderNumbers) {
    Control::setTag(form.ok, QStringLiteral("70000"));
    // With a text present for 70000, the unchanged caption can only come from the identifier being
    // too wide for 16 bits, not from a failed lookup.
    texts.texts.insert(70000, QStringLiteral("Wide"));
    ui::LocalizeOptions options;
    options.sixteenBitIds = true;
    form.localize(texts, options);
    EXPECT_EQ(form.ok->caption(), QStringLiteral("ok"));
    EXPECT_EQ(form.label->caption(), QStringLiteral("Select a &package:"));
}

}  // namespace
