// The requirement-type step on the sample project: the editor and comparisons each data type
// gets, the values written into the query, the date and time checks in two locales, and the
// type list's character-code order.

#include "wizardfixture.h"
#include "wizardrun.h"

#include "wizardstate.h"

#include "testing/testmodule.h"

#include "com/latebound.h"
#include "ui/combobox.h"
#include "ui/controlarray.h"
#include "ui/listbox.h"
#include "ui/msgboxstyle.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"
#include "win/localesettings.h"

namespace msprojectwiz {
namespace {

using wizardtesting::text;

// Walks a wizard to step 3 and reads its state back by control name. The helpers undo nothing, so
// a test that loops over cases carries the attribute, comparison and text from one case into the
// next.
class VlMSProjectWizFilterStep : public wizardtesting::WizardRun {
public:
    // It has to return void, because ASSERT_EQ returns from the function it stands in; a failure
    // there ends this helper and not the test that called it.
    void toFilterStep(const QString& type = QStringLiteral("FEAT: Feature")) {
        start({{QStringLiteral("Design"), QString()}});
        toActionStep();
        click(QStringLiteral("optSelAction(2)"));
        next();
        ASSERT_EQ(window->currentStep(), 3);
        harness.choose(*window, QStringLiteral("listReqtype"), type);
        click(QStringLiteral("optAttrFilter(1)"));
    }
    // ValidateEntry in the locale ("US" or "UK") with the text typed and the comparison chosen;
    // a box it shows is answered OK when `answerBox`.
    bool validates(const char* localeName, const char* typed, const char* option, bool answerBox) {
        // Stays in force until the function returns, so the typing and the check both run under
        // it. A name other than "UK" means the United States settings.
        const win::ScopedLocale locale(QLatin1String(localeName) == QLatin1String("UK") ? win::LocaleSettings::unitedKingdom()
                                                                                        : win::LocaleSettings::unitedStates());
        click(QString::fromLatin1(option));
        harness.type(*window, QStringLiteral("txtAttrValue"), QString::fromLatin1(typed));
        // The answer is lined up first because the box is shown during the ValidateEntry call
        // itself.
        if (answerBox)
            harness.answerNextMessageBox(ui::msgbox::AnswerOK);
        return window->ValidateEntry();
    }
    void chooseAttribute(const QString& label) { harness.choose(*window, QStringLiteral("cmbAttributes"), label); }
    // Tests isHidden() and not isVisible(): the first tells whether the editor itself was hidden,
    // while the second also depends on the window and panel around it being shown. With more than
    // one editor showing, the first in the list wins, and with none the result is empty.
    QString visibleEditor() {
        for (const char* name : {"txtAttrValue", "cmbListItems", "cmbMultiSelect"})
            if (!harness.find<QWidget>(*window, QString::fromLatin1(name))->isHidden())
                return QString::fromLatin1(name);
        return {};
    }
    // One digit for each comparison in index order, so "11110" means that 0 to 3 can be chosen and
    // 4 cannot.
    QString comparisons() {
        QString states;
        for (int i = 0; i < 5; ++i)
            states += harness.find<ui::OptionButton>(*window, QStringLiteral("optValueCmp(%1)").arg(i))->isEnabled() ? u'1' : u'0';
        return states;
    }
};

// Runs the cases in one wizard without leaving the step, so changing from one editor to another is
// covered too. ValidateEntry has to pass before UpdateFilter writes the criterion that queryString
// returns.
TEST_P(VlMSProjectWizFilterStep, EditorsComparisonsAndTheQuery) {
    toFilterStep();
    const int32_t type = model.main().requirementTypes.value(QStringLiteral("FEAT"));
    const auto key = [this](const char* label) { return model.main().attributes.value(QString::fromLatin1(label)); };
    // The expected criteria pin down how values are written: a quote in text is doubled and
    // optValueCmp(4) wraps it in percent signs, so O"Neil becomes "%O""Neil%"; an empty Effort
    // under optValueCmp(1) becomes NOT ... = "<no entry>"; and optValueCmp(3) on a date gives a
    // plain > comparison.
    const struct {
        const char* attribute;
        const char* editor;
        const char* comparisons;  // optValueCmp 0-4 enabled
        const char* option;       // the comparison chosen, nullptr for the first
        std::function<void(VlMSProjectWizFilterStep&)> value;
        QString criterion;  // what follows "<type>.Criteria(-16=0 AND "
    } cases[] = {
        {"Priority", "cmbListItems", "10000", nullptr, [](VlMSProjectWizFilterStep&) {},
         QStringLiteral("%1 all in %2").arg(key("Priority")).arg(-1)},
        {"Platforms", "cmbMultiSelect", "10001", "optValueCmp(4)",
         [](VlMSProjectWizFilterStep& t) { t.harness.chooseRows(*t.window, QStringLiteral("cmbMultiSelect"), {0, 2}); },
         QStringLiteral("%1 in %2")},
        {"Owner", "txtAttrValue", "11111", "optValueCmp(4)",
         [](VlMSProjectWizFilterStep& t) { t.harness.type(*t.window, QStringLiteral("txtAttrValue"), QStringLiteral("O\"Neil")); },
         QStringLiteral("%1 Like \"%O\"\"Neil%\"").arg(key("Owner"))},
        {"Effort", "txtAttrValue", "11110", "optValueCmp(1)",
         [](VlMSProjectWizFilterStep& t) { t.harness.type(*t.window, QStringLiteral("txtAttrValue"), QString()); },
         QStringLiteral("NOT %1 = \"<no entry>\"").arg(key("Effort"))},
        {"Due Date", "txtAttrValue", "11110", "optValueCmp(3)",
         [](VlMSProjectWizFilterStep& t) { t.harness.type(*t.window, QStringLiteral("txtAttrValue"), QStringLiteral("12/31/2026")); },
         QStringLiteral("%1 > \"12/31/2026\"").arg(key("Due Date"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        chooseAttribute(QString::fromLatin1(c.attribute));
        EXPECT_EQ(visibleEditor(), QString::fromLatin1(c.editor));
        EXPECT_EQ(comparisons(), QString::fromLatin1(c.comparisons));
        // A null option leaves the comparison as the wizard set it; Priority has just comparison 0
        // enabled, so there is nothing to choose.
        if (c.option)
            click(QString::fromLatin1(c.option));
        c.value(*this);
        ASSERT_TRUE(window->ValidateEntry());
        window->UpdateFilter();
        QString criterion = c.criterion;
        // The row the list selected on its own is known once the attribute has been chosen, so the
        // criterion from the table is replaced with one built from that row's item data.
        if (QLatin1String(c.attribute) == QLatin1String("Priority")) {
            auto* items = harness.find<ui::ListBox>(*window, QStringLiteral("cmbListItems"));
            criterion = QStringLiteral("%1 all in %2").arg(key("Priority")).arg(items->itemData(items->listIndex()));
        } else if (QLatin1String(c.attribute) == QLatin1String("Platforms")) {
            // Rows 0 and 2 were chosen, and their item data goes into the query joined by a comma:
            // data 7 and 9 would give "in 7,9".
            auto* items = harness.find<ui::ListBox>(*window, QStringLiteral("cmbMultiSelect"));
            criterion = c.criterion.arg(key("Platforms")).arg(QStringLiteral("%1,%2").arg(items->itemData(0)).arg(items->itemData(2)));
        }
        // The criterion is filled in last, so percent signs it carries, as in the Like case, are
        // not searched for placeholders. For type 12 and attribute 34 the Effort case reads
        // ReqType.Key(12) 12.Criteria(-16=0 AND NOT 34 = "<no entry>") 12.Sort(-2 order
        // ascending).
        EXPECT_EQ(window->queryString(), QStringLiteral("ReqType.Key(%1) %1.Criteria(-16=0 AND %2) %1.Sort(-2 order ascending)")
                                              .arg(type)
                                              .arg(criterion));
    }
}

// 12/31/2026 is a date with the month first and 31/12/2026 with the day first, while 31/31/2026 is
// none in either order, so it is refused under both locales.
TEST_P(VlMSProjectWizFilterStep, DatesCheckedInTheLocaleInForce) {
    toFilterStep();
    chooseAttribute(QStringLiteral("Due Date"));
    const struct {
        const char* locale;
        const char* typed;
        const char* option;
        // Both the expected outcome and the text id of the box: validates() must return true
        // exactly when this is 0.
        int32_t refusal;  // 0: accepted
    } cases[] = {
        {"US", "12/31/2026", "optValueCmp(0)", 0}, {"US", "31/31/2026", "optValueCmp(0)", 8095},
        {"US", "", "optValueCmp(3)", 10000},       {"UK", "31/12/2026", "optValueCmp(0)", 0},
        {"UK", "31/31/2026", "optValueCmp(0)", 8095}, {"UK", "", "optValueCmp(0)", 0},
        {"UK", "", "optValueCmp(2)", 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed + " " + c.option);
        EXPECT_EQ(validates(c.locale, c.typed, c.option, c.refusal != 0), c.refusal == 0);
        const QStringList boxes = takeBoxes();
        // This message is built around the typed text, so for 31/31/2026 the box holds text 8095,
        // then 31/31/2026, then text 8096. The other refusal shows its text alone.
        if (c.refusal == 8095)
            EXPECT_EQ(boxes, QStringList{text(8095) + QString::fromLatin1(c.typed) + text(8096)});
        else if (c.refusal)
            EXPECT_EQ(boxes, QStringList{text(c.refusal)});
        else
            EXPECT_TRUE(boxes.isEmpty());
    }
}

TEST_P(VlMSProjectWizFilterStep, TimesCheckedOnTheirOwn) {
    toFilterStep(QStringLiteral("SR: Software Requirement"));
    chooseAttribute(QStringLiteral("Review Time"));
    EXPECT_EQ(visibleEditor(), QStringLiteral("txtAttrValue"));
    // A time the check refuses is refused without a message; only a value it cannot take at all
    // (a type mismatch) is named in one.
    const struct {
        const char* locale;
        const char* typed;
        const char* option;
        // Kept apart from the message, because a refusal can be silent: 25:99 gives false and no
        // box, while empty text under optValueCmp(2) gives false and text 10000.
        bool accepted;
        int32_t message;  // 0: none
    } cases[] = {
        {"US", "10:30", "optValueCmp(0)", true, 0},
        {"US", "2:30 PM", "optValueCmp(3)", true, 0},
        {"UK", "14:30", "optValueCmp(0)", true, 0},
        {"US", "12/31/2026", "optValueCmp(0)", false, 0},
        {"US", "25:99", "optValueCmp(0)", false, 0},
        {"UK", "soon", "optValueCmp(0)", false, 0},
        {"US", "", "optValueCmp(0)", true, 0},
        {"US", "", "optValueCmp(2)", false, 10000},
        {"UK", "", "optValueCmp(3)", false, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed + " " + c.option);
        EXPECT_EQ(validates(c.locale, c.typed, c.option, c.message != 0), c.accepted);
        EXPECT_EQ(takeBoxes(), c.message ? QStringList{text(c.message)} : QStringList());
    }
}

// Entering the step selects the first type, so the attribute filter chosen first has the type's
// attributes; the value lists' double click and the search box's focus.
TEST_P(VlMSProjectWizFilterStep, FirstTypeSelectedOnFocus) {
    start({{QStringLiteral("Design"), QString()}});
    toActionStep();
    click(QStringLiteral("optSelAction(2)"));
    next();
    ASSERT_EQ(window->currentStep(), 3);
    auto* types = harness.find<ui::ListBox>(*window, QStringLiteral("listReqtype"));
    auto* search = harness.find<ui::TextBox>(*window, QStringLiteral("txtReqSearch"));
    // The focus goes to the search box first, so that the next call really moves it to the type
    // list: a widget that already has the focus gets no new focus event.
    search->setFocus();
    types->setFocus();
    ASSERT_GT(types->listCount(), 0);
    EXPECT_EQ(types->selCount(), 1);
    EXPECT_EQ(types->listIndex(), 0);
    EXPECT_EQ(window->queryReqTypeKey(), types->itemData(0));
    click(QStringLiteral("optAttrFilter(1)"));
    auto* attributes = harness.find<ui::ComboBox>(*window, QStringLiteral("cmbAttributes"));
    EXPECT_TRUE(attributes->isEnabled());
    EXPECT_GT(attributes->listCount(), 0);

    // The search box takes the focus with its whole text selected.
    harness.type(*window, QStringLiteral("txtReqSearch"), QStringLiteral("login"));
    // Typing may have left the focus in the search box; going to the type list and back gives it a
    // fresh one. "login" has five characters, hence start 0 and length 5.
    types->setFocus();
    search->setFocus();
    EXPECT_EQ(search->selStart(), 0);
    EXPECT_EQ(search->selLength(), 5);
    types->setFocus();
    EXPECT_EQ(types->selCount(), 1);  // a chosen type stays chosen
}

// As a user goes: the step entered with Next, the attribute filter chosen at once, Next. The
// filter lists the first type's attributes and the query keeps it.
TEST_P(VlMSProjectWizFilterStep, TheAttributeFilterChosenOnEnteringTheStepIsKept) {
    // The steps are spelled out because toFilterStep would choose a type itself and hide what
    // entering the step does.
    start({{QStringLiteral("Design"), QString()}});
    toActionStep();
    click(QStringLiteral("optSelAction(2)"));
    next();
    ASSERT_EQ(window->currentStep(), 3);
    auto* types = harness.find<ui::ListBox>(*window, QStringLiteral("listReqtype"));
    EXPECT_EQ(types->selCount(), 1);
    click(QStringLiteral("optAttrFilter(1)"));
    auto* attributes = harness.find<ui::ComboBox>(*window, QStringLiteral("cmbAttributes"));
    ASSERT_TRUE(attributes->isEnabled());
    ASSERT_GT(attributes->listCount(), 0);
    const int32_t attribute = attributes->itemData(attributes->listIndex());
    next();
    ASSERT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
    EXPECT_EQ(window->queryReqTypeKey(), types->itemData(0));
    EXPECT_EQ(window->queryAttrKey(), attribute);
    EXPECT_TRUE(harness.find<ui::OptionButton>(*window, QStringLiteral("optAttrFilter(1)"))->value());
}

TEST_P(VlMSProjectWizFilterStep, ValueListDoubleClickPressesNext) {
    toFilterStep();
    chooseAttribute(QStringLiteral("Priority"));
    auto* items = harness.find<ui::ListBox>(*window, QStringLiteral("cmbListItems"));
    ASSERT_FALSE(items->isHidden());
    ASSERT_GT(items->selCount(), 0);
    Q_EMIT items->dblClick();
    EXPECT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
    back();
    ASSERT_EQ(window->currentStep(), 3);
    click(QStringLiteral("optAttrFilter(1)"));
    chooseAttribute(QStringLiteral("Platforms"));
    auto* multi = harness.find<ui::ListBox>(*window, QStringLiteral("cmbMultiSelect"));
    ASSERT_FALSE(multi->isHidden());
    // Clears the rows first, as the outcome depends on the selection: none keeps the wizard on
    // step 3, while row 0 alone takes it to step 4.
    for (int i = 0; i < multi->listCount(); ++i)
        multi->setSelected(i, false);
    Q_EMIT multi->dblClick();
    EXPECT_EQ(window->currentStep(), 3);  // nothing chosen: no Next
    harness.chooseRows(*window, QStringLiteral("cmbMultiSelect"), {0});
    Q_EMIT multi->dblClick();
    EXPECT_EQ(window->currentStep(), 4) << takeBoxes().join(u'\n').toStdString();
}

// A type without attributes leaves the filter nothing to compare: Next is refused with a report
// under "ValidateEntry" and the wizard stays on the step.
TEST_P(VlMSProjectWizFilterStep, TypeWithoutAttributesRefusesNextWithAReport) {
    start({{QStringLiteral("Design"), QString()}});
    toActionStep();
    const com::LateBound project = wizardState().project;
    // Added through the project's own object model and saved before step 3 is entered. The list
    // then shows it as "BARE: Bare", the prefix, a colon and the name.
    project.object("ReqTypes").call("Add", QStringLiteral("Bare"), QStringLiteral("BARE"), 2, 1, 1, QString(), QString(), 0);
    project.call("Save");
    click(QStringLiteral("optSelAction(2)"));
    next();
    ASSERT_EQ(window->currentStep(), 3);
    harness.choose(*window, QStringLiteral("listReqtype"), QStringLiteral("BARE: Bare"));
    click(QStringLiteral("optAttrFilter(1)"));
    auto* attributes = harness.find<ui::ComboBox>(*window, QStringLiteral("cmbAttributes"));
    EXPECT_FALSE(attributes->isEnabled());
    EXPECT_EQ(attributes->listCount(), 0);
    harness.answerNextMessageBox(ui::msgbox::AnswerOK);
    next();
    EXPECT_EQ(window->currentStep(), 3);
    const QStringList boxes = takeBoxes();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'\n').toStdString();
    // Just the start is compared, so the description after the dash is left open.
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("An error occurred in ValidateEntry\rError number: 381.  - "))) << boxes[0].toStdString();
}

// Stands outside the fixture: it needs no project, so it runs once and not for each engine.
TEST(VlMSProjectWizTypeList, SortsByCharacterCode) {
    common::testing::registerComponents();
    ui::testing::Harness harness;
    wizardtesting::resetState();
    frmWizard window;
    const char* entries[] = {"sr: lower", "SR: Upper", "FEAT: Feature", "_X: Under", "Feat: Mixed", "SR: Upper"};
    int32_t key = 1;
    for (const char* entry : entries)
        window.addReqType(QString::fromLatin1(entry), key++);
    window.SortReqTypeList();
    auto* list = harness.find<ui::ListBox>(window, QStringLiteral("listReqtype"));
    QStringList order;
    QList<int32_t> keys;
    for (int i = 0; i < list->listCount(); ++i) {
        order.append(list->list(i));
        keys.append(list->itemData(i));
    }
    // Character codes put F (70) before S (83), the underscore (95) and s (115); FEAT comes before
    // Feat because E (69) is below e (101).
    EXPECT_EQ(order, (QStringList{QStringLiteral("FEAT: Feature"), QStringLiteral("Feat: Mixed"), QStringLiteral("SR: Upper"),
                                  QStringLiteral("SR: Upper"), QStringLiteral("_X: Under"), QStringLiteral("sr: lower")}));
    EXPECT_EQ(keys, (QList<int32_t>{3, 5, 2, 6, 4, 1}));  // ties in list order
    EXPECT_EQ(list->selCount(), 0);
}

// Each TEST_P above runs once with SQLite and once with PostgreSQL; engineName supplies the name
// suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Engines, VlMSProjectWizFilterStep, ::testing::Values(repository::Engine::SQLite, repository::Engine::PostgreSQL),
                         wizardtesting::engineName);

}  // namespace
}  // namespace msprojectwiz
