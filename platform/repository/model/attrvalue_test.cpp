// Attribute values: texts checked against the data type on every write, single and multiple
// selection lists, rights on values and entries, and custom types through GetCustomValue.
#include "repository/model/attrvalue.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "repository/database/database.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalues.h"
#include "repository/model/customtype.h"
#include "repository/model/listitemvalue.h"
#include "repository/model/listitemvalues.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"
#include "win/localesettings.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// GoogleTest builds a new fixture for each test and engine, so every test starts from its own
// sample model and may save, rewrite rights or clear types without disturbing the next.
class AttrValueTest : public ::testing::TestWithParam<Engine> {
protected:
    // Turns a sample tag into its key and asks the project by key (kind 1). Tests call it again
    // after a save to check what a new lookup reads.
    com::Ptr<Requirement> feature(const char* tag = "FEAT11") {
        return project->getRequirement(sample.main().requirements.value(QString::fromLatin1(tag)), 1);
    }
    // Goes through Item with kind 4, so the label matches in any case. A label the type lacks
    // gives a null pointer, so callers that dereference the result must name an attribute of the
    // requirement's type.
    com::Ptr<AttrValue> value(const com::Ptr<Requirement>& r, const char* label) {
        return r->attrValues()->item(QString::fromLatin1(label), 4);
    }

    // Texts such as "3/15/2005" and "12.5" depend on the locale. Members are built in declaration
    // order, so it is in force before the sample and the project exist.
    win::ScopedLocale locale{win::LocaleSettings::unitedStates()};
    testing::SampleModel sample{GetParam()};
    // Needs the sample, so it must stay declared after it; destruction runs in reverse and
    // releases the project first.
    com::Ptr<Project> project = sample.open();
};

TEST_P(AttrValueTest, ValuesFollowTheTypesAttributeOrder) {
    const com::Ptr<AttrValues> values = feature()->attrValues();
    // An ASSERT, because the loop below indexes the nine expected labels by this count; a tenth
    // value would read past the list.
    ASSERT_EQ(values->count(), 9);
    const QStringList expected{QStringLiteral("Priority"), QStringLiteral("Status"), QStringLiteral("Platforms"), QStringLiteral("Owner"),
                               QStringLiteral("Effort"), QStringLiteral("Cost"), QStringLiteral("Due Date"), QStringLiteral("Defect"),
                               QStringLiteral("EnhancementRequest")};
    for (int32_t i = 1; i <= values->count(); ++i)
        EXPECT_EQ(values->item(i, 2)->label(), expected[i - 1]);
    // The lower-case label still finds Effort; its key then leads back to the same attribute
    // through kind 1.
    const com::Ptr<AttrValue> effort = values->item(QStringLiteral("effort"), 4);
    EXPECT_EQ(values->item(effort->key(), 1)->label(), QStringLiteral("Effort"));
    EXPECT_EQ(effort->dataType(), 2);
    EXPECT_EQ(effort->attr()->key(), effort->key());
    // Positions start at 1, so 0 gives a null pointer and no error. An unknown kind, such as 3
    // below, raises instead.
    EXPECT_FALSE(values->item(0, 2));
    EXPECT_FALSE(values->item(QStringLiteral("Review Time"), 4));  // an SR attribute
    EXPECT_EQ(errorOf([&] { values->item(1, 3); }), com::kErrInvalidProcedureCall);
    EXPECT_EQ(values->requirement()->tag(), QStringLiteral("FEAT11"));
}

// Each row writes one text and names the expected error, with 0 for an accepted write, and the
// text to read back. Rows run in order on one requirement, so a refused write must leave what an
// earlier row stored: "twelve" leaves Effort at "12".
TEST_P(AttrValueTest, WritesAreCheckedAgainstTheDataType) {
    struct Case {
        const char* label;
        QString text;
        int32_t error;
        QString readBack;
    };
    // List texts come back in the list's own form: "low" reads as "Low", and "Windows, Linux" as
    // "Linux, Windows". One unknown entry refuses the whole text, so "Linux, BeOS" does not select
    // Linux alone.
    const std::vector<Case> cases = {
        {"Effort", QStringLiteral("12"), 0, QStringLiteral("12")},
        {"Effort", QStringLiteral("twelve"), modelerr::ValueNotConvertible, {}},
        {"Effort", QStringLiteral("99999999999"), modelerr::ValueOutOfRange, {}},
        {"Cost", QStringLiteral("12.5"), 0, QStringLiteral("12.5")},
        {"Cost", QStringLiteral("cheap"), modelerr::ValueNotConvertible, {}},
        {"Due Date", QStringLiteral("3/15/2005"), 0, QStringLiteral("3/15/2005")},
        {"Due Date", QStringLiteral("not a date"), modelerr::ValueNotConvertible, {}},
        {"Priority", QStringLiteral("low"), 0, QStringLiteral("Low")},
        {"Priority", QStringLiteral("Urgent"), modelerr::ValueOutOfRange, {}},
        {"Platforms", QStringLiteral("Windows, Linux"), 0, QStringLiteral("Linux, Windows")},
        {"Platforms", QStringLiteral("Linux, BeOS"), modelerr::ValueOutOfRange, {}},
        {"Owner", QStringLiteral("Ann's team | \"core\""), 0, QStringLiteral("Ann's team | \"core\"")},
    };
    const com::Ptr<Requirement> r = feature();
    for (const Case& c : cases) {
        const com::Ptr<AttrValue> v = value(r, c.label);
        // Taken before the write, since a refused row has no fixed read-back text and is compared
        // with this one.
        const QString before = v->text();
        EXPECT_EQ(errorOf([&] { v->setText(c.text); }), c.error) << c.label << " " << c.text.toStdString();
        EXPECT_EQ(v->text(), c.error ? before : c.readBack) << c.label;
    }
    // One save stores the pending values of all the attributes; the rows above worked on unsaved
    // values.
    r->save();
    const com::Ptr<Requirement> again = feature();
    EXPECT_EQ(value(again, "Cost")->text(), QStringLiteral("12.5"));
    EXPECT_EQ(value(again, "Due Date")->text(), QStringLiteral("3/15/2005"));
    EXPECT_EQ(value(again, "Platforms")->text(), QStringLiteral("Linux, Windows"));
    // The date is stored as a day count, not as its text: 104 years of 365 days, 26 leap days and
    // the 73 days from January 1 to March 15, 2005 make 37960 + 26 + 73 = 38059.
    EXPECT_EQ(sample.mainDatabase()
                  .scalar(QStringLiteral("SELECT FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                          {again->key(), value(again, "Due Date")->key()})
                  .toString(),
              QStringLiteral("38059"));  // days since 1901-01-01
    // A numeric attribute also fills NUMERICVALUE, so the number can be read from the database
    // without parsing the text.
    EXPECT_DOUBLE_EQ(sample.mainDatabase()
                         .scalar(QStringLiteral("SELECT NUMERICVALUE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                                 {again->key(), value(again, "Cost")->key()})
                         .toDouble(),
                     12.5);
}

// Selecting an entry of a single-select list replaces the earlier choice, while a multi-select
// list adds to it.
TEST_P(AttrValueTest, SingleSelectionKeepsOneEntryMultipleSelectionMany) {
    const com::Ptr<Requirement> r = feature();
    const com::Ptr<ListItemValues> priority = value(r, "Priority")->listItemValues();
    ASSERT_EQ(priority->count(), 3);
    priority->item(QStringLiteral("High"), 4)->setSelected(true);
    // Low takes over from High without High being deselected first; the text then names Low alone.
    priority->item(QStringLiteral("Low"), 4)->setSelected(true);
    EXPECT_FALSE(priority->item(1, 2)->selected());
    EXPECT_TRUE(priority->item(3, 2)->selected());
    EXPECT_EQ(value(r, "Priority")->text(), QStringLiteral("Low"));
    // Deselecting the only chosen entry is allowed and leaves an empty text, which the save below
    // stores as well.
    priority->item(3, 2)->setSelected(false);
    EXPECT_EQ(value(r, "Priority")->text(), QString());

    const com::Ptr<ListItemValues> platforms = value(r, "Platforms")->listItemValues();
    // Clears whatever the sample had selected, so the text checked below comes from the next two
    // selections only.
    for (int32_t i = 1; i <= platforms->count(); ++i)
        platforms->item(i, 2)->setSelected(false);
    platforms->item(QStringLiteral("macOS"), 4)->setSelected(true);
    // Selects the first entry, Linux, by its key after macOS. The text still reads "Linux, macOS",
    // as entries follow the list's order and not the order of selection.
    platforms->item(platforms->item(1, 2)->key(), 1)->setSelected(true);
    EXPECT_EQ(value(r, "Platforms")->text(), QStringLiteral("Linux, macOS"));
    // Owner holds free text, so it has no list entries and the collection is null.
    EXPECT_FALSE(value(r, "Owner")->listItemValues());
    r->save();
    EXPECT_EQ(value(feature(), "Platforms")->text(), QStringLiteral("Linux, macOS"));
    EXPECT_EQ(value(feature(), "Priority")->text(), QString());
}

// Covers both directions of the reset on a multi-select list, and the cases refused for a
// single-select list and for a value that is no list.
TEST_P(AttrValueTest, ResetAllListItemValuesSelectsEveryEntryOrNone) {
    const com::Ptr<Requirement> r = feature();
    const com::Ptr<AttrValue> platforms = value(r, "Platforms");
    platforms->resetAllListItemValues(true);
    EXPECT_EQ(platforms->text(), QStringLiteral("Linux, Windows, macOS"));
    EXPECT_TRUE(platforms->isModified());
    r->save();
    EXPECT_EQ(value(feature(), "Platforms")->text(), QStringLiteral("Linux, Windows, macOS"));
    // With all three entries selected, the first in list order is returned.
    EXPECT_EQ(value(feature(), "Platforms")->selectedListItemValue()->text(), QStringLiteral("Linux"));

    const com::Ptr<AttrValue> priority = value(r, "Priority");
    EXPECT_EQ(errorOf([&] { priority->resetAllListItemValues(true); }), com::kErrInvalidProcedureCall);  // one entry at most
    // Clearing is valid for a single-select list too; afterwards no entry is selected and the
    // lookup gives null.
    priority->resetAllListItemValues(false);
    EXPECT_FALSE(priority->selectedListItemValue());
    EXPECT_EQ(errorOf([&] { value(r, "Owner")->resetAllListItemValues(false); }), com::kErrInvalidProcedureCall);
}

// Setting or clearing a custom type changes the Attr object at hand; a value fetched anew does not
// see it, and revert brings the cleared type back.
TEST_P(AttrValueTest, AttributeTakesACustomTypeObjectOrIdentifierInTheObjectOnly) {
    const com::Ptr<Attr> owner = value(feature(), "Owner")->attr();
    const com::Ptr<Attr> defect = value(feature(), "Defect")->attr();
    owner->setCustomType(com::Variant(com::Ptr<com::Dispatchable>(defect->getCustomType())), 0);
    EXPECT_EQ(owner->getCustomType()->progId(), QStringLiteral("PlexorConnector.Connector"));
    EXPECT_TRUE(owner->isModified());
    EXPECT_FALSE(value(feature(), "Owner")->attr()->isCustom());  // not stored
    owner->clearCustomType();
    EXPECT_FALSE(owner->getCustomType());
    defect->clearCustomType();
    EXPECT_FALSE(defect->isCustom());
    // Drops the unsaved clear, so the custom type the attribute had before shows again.
    defect->revert(false);
    EXPECT_TRUE(defect->isCustom());
}

// Rights are checked at two levels, the attribute and the single list entry, as a user of the
// Users group meets them.
TEST_P(AttrValueTest, RightsOnValuesAndListEntries) {
    sample.secureMainProject();
    const int32_t users = sample.main().groups.value(QStringLiteral("Users"));
    const int32_t owner = sample.main().attributes.value(QStringLiteral("Owner"));
    // Lowers the group's right on Owner to read before ann opens the project, so the project she
    // opens is built on the changed row. Effort keeps its right and serves as the counterpart.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDUSERS SET ACCESSRIGHTS = 1 WHERE FIELDID = ? AND USERGROUPID = ?"),
                              {owner, users});
    const com::Ptr<Project> ann = sample.open(QStringLiteral("ann"), QStringLiteral("ann-pw"));
    const com::Ptr<Requirement> r = ann->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT11")), 1);
    EXPECT_FALSE(value(r, "Owner")->isPermitted(3));
    EXPECT_EQ(errorOf([&] { value(r, "Owner")->setText(QStringLiteral("me")); }), modelerr::WriteRefused);
    EXPECT_TRUE(value(r, "Effort")->isPermitted(3));
    // Users may change the first Status entry only (VLUSERDEFINEDLISTITEMUSERS 3) ...
    const com::Ptr<ListItemValues> status = value(r, "Status")->listItemValues();
    EXPECT_EQ(errorOf([&] { status->item(1, 2)->setSelected(true); }), 0);
    // ... and none once the entry's row says read.
    sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERDEFINEDLISTITEMUSERS SET ACCESSRIGHTS = 1 WHERE LISTITEMID = ?"),
                              {status->item(1, 2)->key()});
    // The row was changed by SQL behind the open project, so the project must reload its
    // definitions. The requirement is then fetched again to test the new right.
    ann->refresh(true);
    const com::Ptr<Requirement> fresh = ann->getRequirement(r->key(), 1);
    EXPECT_EQ(errorOf([&] { value(fresh, "Status")->listItemValues()->item(1, 2)->setSelected(false); }), modelerr::WriteRefused);
}

// A custom attribute type's plug-in, scripted by the test.
class ScriptedCustomType final : public com::AutomationObject<ScriptedCustomType> {
public:
    // The class factory creates the plug-in, so the test holds no instance to configure and talks
    // to it through statics. These keep their values between tests; set the result before each
    // call that relies on it.
    static inline int32_t result = 1;
    static inline QString returned;
    static inline QString error;
    static inline QString seenText;
    static inline QString seenClass;

    // The text parameter works both ways: it arrives holding the current text and leaves holding
    // the answer. It must be recorded before it is overwritten.
    int32_t getValue(const com::Ptr<com::Dispatchable>& value, int32_t, int32_t, int32_t, int32_t, const com::Variant&,
                     QString& returnText, QString& errorText) {
        seenText = returnText;
        seenClass = com::getProperty(*value, "ClassName").toString();
        returnText = returned;
        errorText = error;
        return result;
    }
    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<ScriptedCustomType>().method("GetValue", &ScriptedCustomType::getValue);
        return table;
    }
};

TEST_P(AttrValueTest, GetCustomValueRunsThePluginAndStoresItsAnswer) {
    // Registers the scripted class under the identifier that Defect's custom type names. This has
    // to come before the first GetCustomValue, which creates the plug-in.
    const com::ClassObjectCookie cookie = com::registerClassObject(
        com::Guid::literal("{0F3E2D1C-0000-4000-8000-00000000C0DE}"), QStringLiteral("PlexorConnector.Connector"),
        com::makeClassFactory<ScriptedCustomType>());
    const com::Ptr<Requirement> r = feature();
    const com::Ptr<AttrValue> defect = value(r, "Defect");
    EXPECT_TRUE(defect->attr()->isCustom());
    EXPECT_EQ(defect->attr()->getCustomType()->progId(), QStringLiteral("PlexorConnector.Connector"));

    ScriptedCustomType::result = 1;
    ScriptedCustomType::returned = QStringLiteral("CQ00000042");
    // Result 1 puts the returned text on the requirement, where it is readable at once without a
    // save.
    EXPECT_EQ(defect->getCustomValue(0, 10, 20, QStringLiteral("typed")), 1);
    EXPECT_EQ(ScriptedCustomType::seenText, QStringLiteral("typed"));
    EXPECT_EQ(ScriptedCustomType::seenClass, QStringLiteral("Veltra40.AttrValue"));
    EXPECT_EQ(defect->text(), QStringLiteral("CQ00000042"));

    ScriptedCustomType::result = 2;  // cancelled: the value stays
    ScriptedCustomType::returned = QStringLiteral("ignored");
    EXPECT_EQ(defect->getCustomValue(0, 10, 20, defect->text()), 2);
    EXPECT_EQ(defect->text(), QStringLiteral("CQ00000042"));

    ScriptedCustomType::result = 4;
    ScriptedCustomType::error = QStringLiteral("The tracker is not reachable.");
    // Caught by hand because errorOf yields only the code, and here the plug-in's own text must
    // arrive as the description. ADD_FAILURE covers the case that nothing is raised.
    try {
        defect->getCustomValue(0, 10, 20, defect->text());
        ADD_FAILURE() << "no error";
    } catch (const com::Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("The tracker is not reachable."));
    }
    com::revokeClassObject(cookie);
    // The project keeps the plug-in it created; another project cannot create one any more.
    ScriptedCustomType::result = 2;
    EXPECT_EQ(defect->getCustomValue(0, 10, 20, QString()), 2);
    // A second open gives a project that has no plug-in yet. With the class revoked, creating one
    // fails, whereas Owner, having no custom type, fails with NotFound.
    const com::Ptr<Requirement> elsewhere = sample.open()->getRequirement(r->key(), 1);
    EXPECT_EQ(errorOf([&] { value(elsewhere, "Defect")->getCustomValue(0, 10, 20, QString()); }), com::kErrCantCreateObject);
    EXPECT_EQ(errorOf([&] { value(r, "Owner")->getCustomValue(0, 0, 0, QString()); }), modelerr::NotFound);
}

// Without a requirement there is no attribute definition to check against, so the text is taken as
// it is and no database is involved.
TEST_P(AttrValueTest, AStandaloneValueHoldsItsOwnText) {
    const com::Ptr<AttrValue> standalone = com::makeObject<AttrValue>();
    EXPECT_EQ(standalone->className(), QStringLiteral("Veltra40.AttrValue"));
    EXPECT_EQ(standalone->classId(), 9);
    standalone->setText(QStringLiteral("anything"));
    EXPECT_EQ(standalone->text(), QStringLiteral("anything"));
}

// Runs the whole suite once per engine, and the label function puts the engine in each test's
// name.
INSTANTIATE_TEST_SUITE_P(, AttrValueTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
