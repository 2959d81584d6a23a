// The subscription type as the repository client drives it, on a subscriber attribute added to
// the sample project's features (the project opened by admin, erin inactive): the silent edits
// and the checks as tables, the dialog in its modes with each way of closing it, an edit through
// the model saved, and the texts without the resource service.
#include "frmsubscribe.h"
#include "namelist.h"
#include "subscriberesources.h"

#include "testing/testmodule.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "dovrel/testing/screenshotpath.h"
#include "repository/database/database.h"
#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"
#include "testing/regsvr.h"
#include "ui/commandbutton.h"
#include "ui/form.h"
#include "ui/testing/harness.h"

#include <gtest/gtest.h>

namespace vlreqemailsubscribe {
namespace {

using common::testing::raised;
using repository::Engine;

// The fixture adds the attribute under this label and later finds the feature's value by it, so
// both uses need the same text.
const QString kLabel = QStringLiteral("Subscribers");

// The texts of the library's resource set, read as the test's own.
QString subscribeText(int32_t id, const QStringList& values = {}) {
    // The resource object is made anew for each text. LoadResources has to come first, because it
    // names the library and resource set that the id is then looked up in.
    const com::Ptr<com::Dispatchable> resource = com::createObject(u"VlResourceServices.Resource");
    com::callMethod(*resource, u"LoadResources", QStringLiteral("VlReqEMailSubscribe"),
                    QStringLiteral("VlReqEMailSubscribeRes.dll"));
    std::vector<com::Variant> items(values.begin(), values.end());
    // The values travel as one array of variants. With no values an empty array is passed, so
    // plain texts and texts with insertions take the same call.
    return com::callMethod(*resource, u"ResourceStringV", id, com::Variant(com::SafeArray::fromVector(items))).toString();
}

// The expected message for a list of names takes a single value: the joined names followed by a
// line break. A test that left out the break would compare against a different text.
QString namesMessage(int32_t id, const QStringList& names) { return subscribeText(id, {messageList(names) + "\r\n"}); }

// What one call into the type gave back. The result starts at -1, a number that no case in the
// tables expects.
struct Answer {
    int32_t result = -1;
    QString returned;
    QString error;
};

// Each test runs on its own sample project. The members are built in the order they are declared,
// so the harness and the sample database exist before the plugin is created, and the constructor
// body can rely on all three.
class SubscriptionOnTheSample : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() {
        // Runs once, before the first fixture object is built. The plugin member is created by its
        // ProgID, which is found only after the library has been registered here.
        common::testing::registerComponents();
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_VLREQEMAILSUBSCRIBE)}), 0);
    }
    SubscriptionOnTheSample() {
        // The attribute and its properties are written to the database before the project is
        // opened, so that the model opened from it already knows the attribute as one of this
        // custom type.
        attributeKey =
            repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), kLabel, {QStringLiteral("FEAT")});
        // The ProgID names the class to create and Name has to equal the Name property the plugin
        // answers. When the two differ, GetValue raises 10006, as the test without the resource
        // service shows.
        sample.mainDatabase().run(QStringLiteral("UPDATE VLUSERDEFINEDFIELDS SET FIELDPROPERTIES = ? WHERE ID = ?"),
                                  {QStringLiteral("ProgID=VlReqEmailSubscribe.Application;Name=User Name"), attributeKey});
        project = sample.open();
        feature = project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT1")), 1);
        value = feature->attrValue(kLabel, 4);
    }

    // Calls GetValue on the shared value after setting its Text, so each table row starts from its
    // own list whatever the row before left behind. Note the order: top comes before left, here
    // and in the call.
    Answer getValue(const QString& text, int32_t mode, const com::Variant& extra = {}, int32_t top = -1, int32_t left = -1) {
        com::letProperty(*value, u"Text", text);
        // Seeded with the same text, so a call that leaves the argument alone can be told from one
        // that writes a new list into it.
        com::Variant returned(text);
        com::Variant error{QString()};
        const int32_t result = com::callMethod(*plugin, u"GetValue", com::Variant(value), 0, top, left, mode, extra,
                                               com::Variant::byRef(returned), com::Variant::byRef(error))
                                   .toLong();
        return {result, returned.toString(), error.toString()};
    }
    // Passes the proposed text as an argument only and leaves the value's own Text as it was. The
    // `returned` member is just that input again, since ValidateValue has a by-reference argument
    // for the error alone.
    Answer validateValue(const QString& proposed) {
        com::Variant error{QString()};
        const int32_t result = com::callMethod(*plugin, u"ValidateValue", com::Variant(value), 0, 0, 0, 0, com::Variant(),
                                               proposed, com::Variant::byRef(error))
                                   .toLong();
        return {result, proposed, error.toString()};
    }

    ui::testing::Harness harness;
    repository::testing::SampleModel sample{GetParam()};
    int32_t attributeKey = 0;
    com::Ptr<repository::Project> project;
    com::Ptr<repository::Requirement> feature;
    com::Ptr<repository::AttrValue> value;
    com::Ptr<com::Dispatchable> plugin = com::createObject(u"VlReqEmailSubscribe.Application");
};

// In mode 1 no dialog appears and the extra argument picks the edit: 1 adds the current user, 2
// removes that user. The sample is opened by admin, so admin is the only name that may come or go.
TEST_P(SubscriptionOnTheSample, SilentEditsAddAndRemoveOnlyTheCurrentUser) {
    struct Case {
        const char* text;
        int32_t mode;
        com::Variant extra;
        int32_t result;
        const char* after;  // the value's Text, and what is returned with 1
    };
    // An edit also tidies the list: " ann ,, bob " loses its blanks and the empty entry, then
    // gains admin, giving "ann, bob, admin". Names compare without regard to case, so removing
    // takes out both "admin" and "Admin". An extra of 3 or none at all gives 0, and the mode 5
    // gives 4, with the text untouched.
    const Case cases[] = {
        {"ann, bob", 1, com::Variant(int32_t(1)), 1, "ann, bob, admin"},
        {" ann ,, bob ", 1, com::Variant(int32_t(1)), 1, "ann, bob, admin"},
        {"ann, ADMIN", 1, com::Variant(int32_t(1)), 1, "ann, ADMIN"},  // listed already
        {"", 1, com::Variant(QStringLiteral("1")), 1, "admin"},
        {"admin, ann, Admin", 1, com::Variant(int32_t(2)), 1, "ann"},
        {"ann, bob, ann, admin", 1, com::Variant(int32_t(2)), 1, "ann, bob, ann"},  // another user twice
        {"ann", 1, com::Variant(int32_t(2)), 1, "ann"},
        {"ann, bob", 1, com::Variant(int32_t(3)), 0, "ann, bob"},
        {"ann, bob", 1, com::Variant(), 0, "ann, bob"},
        {"ann, bob", 5, com::Variant(int32_t(1)), 4, "ann, bob"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const Answer answer = getValue(text, c.mode, c.extra);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(value->text(), QString::fromUtf8(c.after));
        // The by-reference argument carries the new list only with result 1; otherwise it still
        // holds the text it was seeded with.
        EXPECT_EQ(answer.returned, c.result == 1 ? QString::fromUtf8(c.after) : text);
    }
}

// The checks run in a fixed order, form of the text, then repeats, then users, and the first that
// fails decides the message.
TEST_P(SubscriptionOnTheSample, ValidateValueChecksTheTextRepeatsAndUsers) {
    struct Case {
        const char* proposed;
        int32_t result;
        // A QString and not a literal, because the expected messages are read from the resource
        // service when the table is built.
        QString error;
    };
    // Blanks at the end, a trailing comma, a tab or a line break are refused with 10009. Repeats
    // ignore case but are reported by spelling: "ann, bob, ann" names ann once, while "ann, Ann"
    // names both forms. Unknown users such as ghost and inactive ones such as erin share message
    // 10008, in the order they were typed.
    const Case cases[] = {
        {"", 1, {}},
        {"ann, bob, admin", 1, {}},
        {"ANN,bob", 1, {}},
        {"ann, bob ", 4, subscribeText(10009)},
        {"ann,", 4, subscribeText(10009)},
        {"ann\tbob", 4, subscribeText(10009)},
        {"ann\r\nbob", 4, subscribeText(10009)},
        {"ann, bob, ann", 4, namesMessage(10012, {QStringLiteral("ann")})},
        {"ann, Ann", 4, namesMessage(10012, {QStringLiteral("ann"), QStringLiteral("Ann")})},
        {"Anna, anna, Ann, ann", 4,
         namesMessage(10012, {QStringLiteral("Anna"), QStringLiteral("anna"), QStringLiteral("Ann"), QStringLiteral("ann")})},
        {"ann, erin", 4, namesMessage(10008, {QStringLiteral("erin")})},
        {"ghost, bob, erin", 4, namesMessage(10008, {QStringLiteral("ghost"), QStringLiteral("erin")})},
        {"erin, erin", 4, namesMessage(10012, {QStringLiteral("erin")})},  // repeats first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        const Answer answer = validateValue(QString::fromUtf8(c.proposed));
        EXPECT_EQ(answer.result, c.result);
        // For an accepted list the expected error is empty, so this also proves that success
        // writes no message.
        EXPECT_EQ(answer.error, c.error);
    }
    com::Variant error{QString()};
    // "ghost," ends in a comma, a form the table above shows refused. Result 1 therefore means
    // that the missing object is noticed before the text is looked at.
    EXPECT_EQ(com::callMethod(*plugin, u"ValidateValue", com::Variant(com::Ptr<com::Dispatchable>()), 0, 0, 0, 0,
                              com::Variant(), QStringLiteral("ghost,"), com::Variant::byRef(error))
                  .toLong(),
              1);  // no value: nothing to check
}

// Mode 0 enables only the button that would change the list and returns the new list. Mode 2
// enables both and returns the choice as "1" for add, "2" for remove or "3" for cancel, while the
// list itself goes into the value's Text.
TEST_P(SubscriptionOnTheSample, TheDialogInEachModeAndEachWayOfClosingIt) {
    enum class Close { Add, Remove, Escape, CloseBox };
    struct Case {
        const char* text;
        int32_t mode;
        Close close;
        bool addEnabled;
        bool removeEnabled;
        int32_t result;
        const char* returned;
        const char* after;
    };
    // In the fifth row "ann" in mode 2 with Add returns "1" and leaves "ann, admin" in the value,
    // so `returned` and `after` have to be checked apart. Escape and the close box both give
    // result 2 and change nothing in the list.
    const Case cases[] = {
        {"ann", 0, Close::Add, true, false, 1, "ann, admin", "ann, admin"},
        {"ann, admin", 0, Close::Remove, false, true, 1, "ann", "ann"},
        {"ann, admin", 0, Close::Escape, false, true, 2, "ann, admin", "ann, admin"},
        {"ann", 0, Close::CloseBox, true, false, 2, "ann", "ann"},
        {"ann", 2, Close::Add, true, true, 1, "1", "ann, admin"},
        {"ann", 2, Close::Remove, true, true, 1, "2", "ann"},  // not listed: the list rewritten
        {"ann, admin", 2, Close::Add, true, true, 1, "1", "ann, admin"},
        {"ann", 2, Close::Escape, true, true, 2, "3", "ann"},
        {"ann", 2, Close::CloseBox, true, true, 2, "3", "ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " mode " << c.mode << " close " << int(c.close));
        // The handler is set before getValue because that call does not return until the dialog is
        // closed. It captures the row by reference, which holds since it runs inside the same loop
        // pass.
        harness.whenShown(QStringLiteral("frmSubscribe"), [&](ui::Form& form) {
            auto* add = harness.find<ui::CommandButton>(form, QStringLiteral("cmdSubscribe"));
            auto* remove = harness.find<ui::CommandButton>(form, QStringLiteral("cmdUnSubscribe"));
            EXPECT_EQ(add->isEnabled(), c.addEnabled);
            EXPECT_EQ(remove->isEnabled(), c.removeEnabled);
            EXPECT_EQ(form.caption(), subscribeText(10001));
            EXPECT_EQ(add->caption(), subscribeText(10002));
            // Each branch closes the dialog; one that did not would leave the GetValue call below
            // waiting.
            switch (c.close) {
            case Close::Add:
                harness.click(form, QStringLiteral("cmdSubscribe"));
                break;
            case Close::Remove:
                harness.click(form, QStringLiteral("cmdUnSubscribe"));
                break;
            case Close::Escape:
                harness.pressKey(form, Qt::Key_Escape);
                break;
            case Close::CloseBox:
                form.close();
                break;
            }
        });
        const Answer answer = getValue(QString::fromUtf8(c.text), c.mode);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.returned, QString::fromUtf8(c.returned));
        EXPECT_EQ(value->text(), QString::fromUtf8(c.after));
    }
}

// The position given to GetValue reaches the form in twips, with 1500 as top and 3000 as left. Two
// different numbers are used so that swapped arguments would show.
TEST_P(SubscriptionOnTheSample, TheDialogIsPlacedAndOffersHelp) {
    harness.whenShown(QStringLiteral("frmSubscribe"), [&](ui::Form& form) {
        EXPECT_EQ(form.topTwips(), 1500);
        EXPECT_EQ(form.leftTwips(), 3000);
        // F1 has to come before the click, because the click closes the form.
        harness.pressKey(form, Qt::Key_F1);
        harness.click(form, QStringLiteral("cmdSubscribe"));
    });
    EXPECT_EQ(getValue(QString(), 0, {}, 1500, 3000).result, 1);
    const auto& calls = harness.services().help().calls();
    // An assertion that stops the test, since front() on an empty list below would be undefined.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.front().file.endsWith(QStringLiteral("/help/Veltra.hlp >(w95sec)"))) << calls.front().file.toStdString();
    EXPECT_EQ(calls.front().data, 12051);
}

// Here the model calls the type, as a client would, so the test covers the path from the dialog
// through the held text to the stored row.
TEST_P(SubscriptionOnTheSample, AnEditThroughTheModelIsHeldAndSaved) {
    // Saving "ann" first gives the stored row a known start, so the "ann, admin" read later can
    // only come from the edit.
    com::letProperty(*value, u"Text", QStringLiteral("ann"));
    feature->save();
    harness.whenShown(QStringLiteral("frmSubscribe"), [&](ui::Form& form) {
        // The picture is taken before the click, while the form is still on screen.
        EXPECT_TRUE(ui::testing::Harness::screenshot(form, dovrel::testing::screenshotPath(QStringLiteral("subscribe-dialog.png"))));
        harness.click(form, QStringLiteral("cmdSubscribe"));
    });
    EXPECT_EQ(value->getCustomValue(0, -1, -1, value->text()), 1);
    feature->save();
    // Reads the row straight from the database and not from the model, which would answer with its
    // held text even if the save had written nothing.
    EXPECT_EQ(sample.mainDatabase()
                  .scalar(QStringLiteral("SELECT FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                          {feature->key(), attributeKey})
                  .toString(),
              QStringLiteral("ann, admin"));
    // A typed list the model validates: an inactive user is refused and nothing is held.
    EXPECT_EQ(value->getCustomValue(0, 0, 0, QString(), 1, com::Variant(int32_t(2))), 1);
    // The silent removal took admin out of "ann, admin" again, which shows that the model passes
    // the mode and the extra argument on to the type.
    EXPECT_EQ(value->text(), QStringLiteral("ann"));
    com::letProperty(*value, u"Text", QStringLiteral("erin"));
    // Setting the text to "erin" directly is accepted. The refusal comes when the custom edit adds
    // admin and the resulting list, still holding the inactive erin, is validated.
    EXPECT_EQ(repository::testing::errorOf([&] { value->getCustomValue(0, 0, 0, QString(), 1, com::Variant(int32_t(1))); }),
              com::objectError(0x2D0A));
}

// An object that is not an attribute value.
class OtherObject final : public com::AutomationObject<OtherObject> {
public:
    // The only property this object offers. GetValue answers it with error 10007, the case of an
    // object that is no attribute value.
    int32_t classId() const { return 5; }
    static const com::DispatchTable& dispatchTable() {
        static const com::DispatchTable table = com::DispatchTable::of<OtherObject>().get("ClassID", &OtherObject::classId);
        return table;
    }
};

TEST_P(SubscriptionOnTheSample, GetValueRaisesForAnotherObjectOrType) {
    const QString source = QStringLiteral("VlReqEmailSubscribe.Application.:IVlCustomType_GetValue");
    struct Case {
        com::Variant object;
        int32_t number;
        QString description;
    };
    // The three rows are an object of another class, an attribute value that belongs to a
    // different attribute, and no object at all. The last has an empty description, which makes
    // the loop compare its number only.
    const Case cases[] = {
        {com::Variant(com::Ptr<com::Dispatchable>(com::makeObject<OtherObject>())), com::objectError(10007), subscribeText(10007)},
        {com::Variant(com::Ptr<com::Dispatchable>(feature->attrValue(QStringLiteral("Defect"), 4))), com::objectError(10006),
         subscribeText(10006)},
        {com::Variant(com::Ptr<com::Dispatchable>()), com::kErrObjectNotSet, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        com::Variant returned{QString()};
        com::Variant error{QString()};
        // Mode 1 with extra 1 is the silent edit, so no dialog handler is needed even if a check
        // were to let the object through.
        const com::Error e = raised([&] {
            com::callMethod(*plugin, u"GetValue", c.object, 0, 0, 0, 1, com::Variant(int32_t(1)), com::Variant::byRef(returned),
                            com::Variant::byRef(error));
        });
        EXPECT_EQ(e.number(), c.number);
        if (!c.description.isEmpty()) {
            EXPECT_EQ(e.source(), source);
            EXPECT_EQ(e.description(), c.description);
        }
    }
    // Properties that need no attribute value and answer the same at any time, each compared as a
    // variant so that its type counts along with its content.
    struct Fixed {
        const char16_t* member;
        com::Variant answer;
    };
    for (const Fixed& f : {Fixed{u"ClassName", com::Variant(QStringLiteral("VlReqEmailSubscribe"))},
                           Fixed{u"ClassVersion", com::Variant(QString())}, Fixed{u"ClassID", com::Variant(int32_t(0))},
                           Fixed{u"Name", com::Variant(QStringLiteral("User Name"))}, Fixed{u"Datatype", com::Variant(int32_t(1))},
                           Fixed{u"IsValidationRequired", com::Variant(true)}})
        EXPECT_EQ(com::getProperty(*plugin, QStringView(f.member)), f.answer);
}

TEST_P(SubscriptionOnTheSample, WithoutTheResourceServiceEveryTextSaysSo) {
    // The service is unregistered while the plugin already exists, so each text asked for from
    // here on has to do without it.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_LIB_RESOURCESERVICES)}), 0);
    const QString name = com::getProperty(*plugin, u"Name").toString();
    // The type's name is the message too, so no attribute is of this type any more.
    const com::Error error = raised([&] { getValue(QStringLiteral("ann"), 1, com::Variant(int32_t(1))); });
    harness.whenShown(QStringLiteral("frmSubscribe"), [&](ui::Form& form) {
        EXPECT_EQ(form.caption(), kNoResourceService);
        EXPECT_EQ(harness.find<ui::CommandButton>(form, QStringLiteral("cmdSubscribe"))->caption(), kNoResourceService);
        EXPECT_EQ(harness.find<ui::CommandButton>(form, QStringLiteral("cmdUnSubscribe"))->caption(), kNoResourceService);
        harness.pressKey(form, Qt::Key_Escape);
    });
    // The dialog is built directly, because GetValue now stops at the type check and would not get
    // as far as showing it.
    FrmSubscribe dialog;
    dialog.place(-1, -1);
    dialog.showModal();
    // The service is registered again before the collected results are compared. Later tests read
    // their expected texts through it, and a stop further down must not leave them without it.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_LIB_RESOURCESERVICES)}), 0);
    EXPECT_EQ(name, kNoResourceService);
    EXPECT_EQ(error.number(), com::objectError(10006));
    EXPECT_EQ(error.description(), kNoResourceService);
    // Escape counts as cancelling here too, so the missing texts do not disturb how the dialog
    // reports its outcome.
    EXPECT_EQ(dialog.subscribeState(), FrmSubscribe::Cancel);
}

// Runs each TEST_P above once per database engine and puts the engine's label into the test name.
INSTANTIATE_TEST_SUITE_P(, SubscriptionOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

TEST(NameList, SplittingAndJoining) {
    // Empty pieces are dropped, both between two separators and after the last one.
    EXPECT_EQ(splitToCollection(QStringLiteral("a,b,,c,"), QStringLiteral(",")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Blanks alone give a list without names, which differs from the two cases below, where there
    // is no list at all.
    EXPECT_EQ(splitToCollection(QStringLiteral("   "), QStringLiteral(",")), QStringList());
    EXPECT_EQ(splitToCollection(QString(), QStringLiteral(",")), std::nullopt);
    EXPECT_EQ(splitToCollection(QStringLiteral("a"), QString()), std::nullopt);
    // Each character of the separator text splits on its own: "; " cuts "a;b c" at the semicolon
    // and at the blank.
    EXPECT_EQ(splitToCollection(QStringLiteral("a;b c"), QStringLiteral("; ")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(joinList({}), QString());
    EXPECT_EQ(joinList({QStringLiteral("ann")}), QStringLiteral("ann"));
}

}  // namespace
}  // namespace vlreqemailsubscribe
