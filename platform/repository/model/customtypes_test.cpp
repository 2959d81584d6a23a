// The custom attribute type protocol as the model drives it: a plug-in implementing
// IVlCustomType, registered under the sample's link type ProgID, records every call it gets.
#include "com/activation.h"
#include "com/classfactory.h"
#include "com/dispatch.h"
#include "repository/database/database.h"
#include "repository/model/attr.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/ivlcustomtype.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"

#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;
using ::testing::ElementsAre;

// What the scripted plug-in answers and what it saw.
struct Script {
    // Result of GetValue. The tests expect 1 to give a value, 0 and 2 to hold nothing without an
    // error, and 3 and 4 to raise.
    int32_t getResult = 1;
    QString returned;
    QString getError;
    QString writeToValue;  // written to the value's Text inside GetValue when not empty
    // When false, the model is expected to skip ValidateValue altogether.
    bool validationRequired = true;
    // Result of ValidateValue: 1 accepts, 2 refuses without an error, and 4 refuses by raising
    // ValueOutOfRange with the rejection text as its description.
    int32_t verdict = 1;
    QString rejection;
    QStringList calls;
};
// Shared by the tests and the plug-in, because the class factory creates the plug-in itself and
// gives the test no pointer to it.
Script script;

class RecordingCustomType final : public com::AutomationObject<RecordingCustomType, vlinterfaces::IVlCustomType> {
public:
    RecordingCustomType() { script.calls << QStringLiteral("create"); }

    QString className() override { return QStringLiteral("Test.RecordingCustomType"); }
    QString classVersion() override { return QStringLiteral("1.0"); }
    QString classDescription() override { return className(); }
    int32_t classId() override { return 0; }
    QString classFilename() override { return {}; }
    QString classPath() override { return {}; }
    QString name() override { return QStringLiteral("Defect"); }
    int32_t datatype() override { return 1; }
    bool isValidationRequired() override {
        script.calls << QStringLiteral("IsValidationRequired");
        return script.validationRequired;
    }
    // On entry returnValue carries the text the caller passed in, so it is recorded before being
    // overwritten. "GetValue 9 0 - typed" reads as class ID 9, mode 0, no extra argument, incoming
    // text "typed".
    int32_t getValue(const com::Ptr<com::Dispatchable>& value, int32_t, int32_t, int32_t, int32_t mode,
                     const com::Variant& extra, QString& returnValue, QString& error) override {
        // The last two texts go into one arg call, so a percent sign within the extra argument is
        // not taken for a placeholder by the next replacement.
        script.calls << QStringLiteral("GetValue %1 %2 %3 %4")
                            .arg(com::getProperty(*value, u"ClassID").toLong())
                            .arg(mode)
                            .arg(extra.isEmpty() ? QStringLiteral("-") : extra.toString(), returnValue);
        // Writes through the value's automation property while the call is still running, which
        // lets the tests check whether the model keeps or undoes what a plug-in writes directly.
        if (!script.writeToValue.isEmpty())
            com::letProperty(*value, u"Text", script.writeToValue);
        // The incoming text is replaced even when the script returns nothing; an empty answer does
        // not echo the caller's text.
        returnValue = script.returned;
        error = script.getError;
        return script.getResult;
    }
    int32_t validateValue(const com::Ptr<com::Dispatchable>&, int32_t, int32_t, int32_t, int32_t mode, const com::Variant&,
                          const QString& proposed, QString& error) override {
        script.calls << QStringLiteral("ValidateValue %1 %2").arg(mode).arg(proposed);
        error = script.rejection;
        return script.verdict;
    }
    // Text is read at the moment of the call, so the record shows what the value held when the
    // plug-in was told: after a save message 1 with the stored text, after a revert or a refusal
    // message 2 with the restored one.
    void notify(const com::Ptr<com::Dispatchable>& value, int32_t message) override {
        script.calls << QStringLiteral("Notify %1 %2").arg(message).arg(com::getProperty(*value, u"Text").toString());
    }
    void unload() override { script.calls << QStringLiteral("Unload"); }

    static const com::DispatchTable& dispatchTable() {
        static const auto table = [] {
            auto builder = com::DispatchTable::of<RecordingCustomType>();
            vlinterfaces::addCustomTypeMembers(builder);
            return builder;
        }();
        return table;
    }
};

// Runs each test once per database engine. The members are initialised in declaration order, so
// the plug-in class is registered before the sample is built and the project opened.
class CustomTypesTest : public ::testing::TestWithParam<Engine> {
protected:
    // The body runs after the members are initialised, so whatever was recorded while the project
    // opened is wiped and each test starts with an empty call list.
    CustomTypesTest() { script = Script(); }
    ~CustomTypesTest() override { com::revokeClassObject(cookie); }

    com::Ptr<Requirement> feature() {
        return project->getRequirement(sample.main().requirements.value(QStringLiteral("FEAT11")), 1);
    }
    // Fetches the value through the requirement on each use, so a check sees the requirement's
    // present state and not a pointer kept from before a save or revert.
    static com::Ptr<AttrValue> defect(const com::Ptr<Requirement>& r) {
        return r->attrValues()->item(QStringLiteral("Defect"), 4);
    }
    // Reads the column straight from the database, past the object model, so a test can tell a
    // value held on the object from a stored one.
    QString storedDefect(int32_t key) {
        return sample.mainDatabase()
            .scalar(QStringLiteral("SELECT FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES WHERE REQUIREMENTID = ? AND FIELDID = ?"),
                    {key, sample.main().attributes.value(QStringLiteral("Defect"))})
            .toString();
    }

    com::ClassObjectCookie cookie = com::registerClassObject(com::Guid::literal("{0F3E2D1C-0000-4000-8000-00000000C0DF}"),
                                                             QStringLiteral("PlexorConnector.Connector"),
                                                             com::makeClassFactory<RecordingCustomType>());
    testing::SampleModel sample{GetParam()};
    com::Ptr<Project> project = sample.open();
};

// Follows one plug-in instance through its whole life and compares the complete call list at the
// end, so an additional, absent or reordered call fails the test.
TEST_P(CustomTypesTest, APluginIsDrivenThroughEditSaveRevertAndCloseInOrder) {
    const com::Ptr<Requirement> r = feature();
    const QString original = storedDefect(r->key());
    script.returned = QStringLiteral("CQ00000042");
    EXPECT_EQ(defect(r)->getCustomValue(0, 10, 20, QStringLiteral("typed")), 1);
    EXPECT_EQ(defect(r)->text(), QStringLiteral("CQ00000042"));
    EXPECT_EQ(storedDefect(r->key()), original);  // held on the object until Save
    r->save();
    EXPECT_EQ(storedDefect(r->key()), QStringLiteral("CQ00000042"));

    // A second edit on the same project reuses the plug-in; a revert drops it.
    script.returned = QStringLiteral("CQ00000043");
    // Called by name with the two optional arguments given: mode 1 and extra 2. They show up in
    // the record as "GetValue 9 1 2 CQ00000042".
    EXPECT_EQ(com::callMethod(*defect(r), u"GetCustomValue", 0, 10, 20, QStringLiteral("CQ00000042"), 1, 2).toLong(), 1);
    com::callMethod(*defect(r), u"Revert");
    EXPECT_EQ(defect(r)->text(), QStringLiteral("CQ00000042"));
    // Unload is expected from closing the project; it is the last entry in the list below.
    project->closeProject();
    project = {};
    // "create" stands once for two edits, since the second reuses the instance. Notify 1 comes
    // with the save, and Notify 2 carries CQ00000042 because the revert has already put the saved
    // text back.
    EXPECT_THAT(script.calls, ElementsAre(QStringLiteral("create"), QStringLiteral("GetValue 9 0 - typed"),
                                          QStringLiteral("IsValidationRequired"), QStringLiteral("ValidateValue 0 CQ00000042"),
                                          QStringLiteral("Notify 1 CQ00000042"), QStringLiteral("GetValue 9 1 2 CQ00000042"),
                                          QStringLiteral("IsValidationRequired"), QStringLiteral("ValidateValue 1 CQ00000043"),
                                          QStringLiteral("Notify 2 CQ00000042"), QStringLiteral("Unload")));
}

// The plug-in both returns CQ99 and writes it to the value's Text, so a refusal has to undo the
// direct write as well as ignore the returned text.
TEST_P(CustomTypesTest, ARejectedValueIsNeitherHeldNorStored) {
    struct Case {
        int32_t verdict;
        int32_t result;  // of GetCustomValue
        int32_t error;
    };
    // Verdict 4 raises, so the result variable keeps its initial 0; verdict 2 comes back as the
    // result 2 with no error.
    for (const Case c : {Case{4, 0, modelerr::ValueOutOfRange}, Case{2, 2, 0}}) {
        script = Script();
        script.returned = QStringLiteral("CQ99");
        script.writeToValue = QStringLiteral("CQ99");
        script.verdict = c.verdict;
        script.rejection = QStringLiteral("CQ99 is not a change request.");
        const com::Ptr<Requirement> r = feature();
        const QString original = defect(r)->text();
        int32_t result = 0;
        try {
            result = defect(r)->getCustomValue(0, 0, 0, QString());
            // Reached only when nothing was thrown, so it fails the case that should have raised.
            EXPECT_EQ(c.error, 0);
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_EQ(e.description(), script.rejection);
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(defect(r)->text(), original) << c.verdict;
        EXPECT_FALSE(r->isModified());
        // The notification carries the original text, which shows that the value is restored
        // before the plug-in is told.
        EXPECT_EQ(script.calls.last(), QStringLiteral("Notify 2 ") + original);
        // Saving now must write nothing of the refused value; a leftover pending edit would
        // surface in the stored column.
        r->save();
        EXPECT_EQ(storedDefect(r->key()), original);
        EXPECT_FALSE(script.calls.contains(QStringLiteral("Notify 1 CQ99")));
    }
}

// Any result but 1 leaves the value as it was, although the plug-in has already written CQ7 to its
// Text.
TEST_P(CustomTypesTest, GetValueAnswersOtherThanDoneHoldNothing) {
    struct Case {
        int32_t result;
        int32_t error;
        QString description;
    };
    // Result 4 raises with the plug-in's own error text; the unknown result 3 raises with a
    // message built from the ProgID and the number.
    const std::vector<Case> cases = {
        {0, 0, {}},
        {2, 0, {}},
        {4, modelerr::Unspecified, QStringLiteral("The tracker is not reachable.")},
        {3, modelerr::Unspecified, QStringLiteral("The custom type PlexorConnector.Connector did not give a value (result 3).")},
    };
    for (const Case& c : cases) {
        script = Script();
        script.getResult = c.result;
        script.returned = QStringLiteral("CQ7");
        script.writeToValue = QStringLiteral("CQ7");
        // Only result 4 supplies an error text, so the message expected for result 3 cannot have
        // come from the plug-in.
        script.getError = c.result == 4 ? c.description : QString();
        const com::Ptr<Requirement> r = feature();
        const QString original = defect(r)->text();
        try {
            EXPECT_EQ(defect(r)->getCustomValue(0, 0, 0, QString()), c.result);
            EXPECT_EQ(c.error, 0) << c.result;
        } catch (const com::Error& e) {
            EXPECT_EQ(e.number(), c.error) << c.result;
            EXPECT_EQ(e.description(), c.description);
        }
        EXPECT_EQ(defect(r)->text(), original) << c.result;
        EXPECT_FALSE(script.calls.contains(QStringLiteral("IsValidationRequired"))) << c.result;
    }
}

// In this mode the returned text is an action code, here "1", and the value is what the plug-in
// wrote to Text. In the default mode the returned text itself becomes the value.
TEST_P(CustomTypesTest, WithTheActionCodeTheValueIsWhatThePluginWrote) {
    const com::Ptr<Requirement> r = feature();
    script.writeToValue = QStringLiteral("ann, bob");
    script.returned = QStringLiteral("1");  // "added"
    EXPECT_EQ(defect(r)->getCustomValue(0, -1, -1, QString(), vlinterfaces::customtypemode::kWithAction), 1);
    EXPECT_EQ(defect(r)->text(), QStringLiteral("ann, bob"));
    EXPECT_EQ(script.calls.last(), QStringLiteral("ValidateValue 2 ann, bob"));

    // A type that asks for no validation is not asked; the interactive mode keeps the return.
    script.validationRequired = false;
    // With nothing written, the value can only come from the returned "ann", which replaces "ann,
    // bob".
    script.writeToValue.clear();
    script.returned = QStringLiteral("ann");
    EXPECT_EQ(defect(r)->getCustomValue(0, 0, 0, defect(r)->text()), 1);
    EXPECT_EQ(defect(r)->text(), QStringLiteral("ann"));
    EXPECT_EQ(script.calls.last(), QStringLiteral("IsValidationRequired"));
}

// A refused save must neither notify the plug-in nor lose the edit, so that the same collection
// can be saved again once the cause is gone.
TEST_P(CustomTypesTest, NotifyFollowsTheCommitOfACollectionSave) {
    const com::Ptr<Requirements> all = project->getRequirements(QString(), 3, 2, 0);
    // The requirement is taken from the collection itself, so that the collection's save covers
    // the edit made on it.
    const com::Ptr<Requirement> r = all->item(sample.main().requirements.value(QStringLiteral("FEAT11")), 1);
    script.returned = QStringLiteral("CQ5");
    defect(r)->getCustomValue(0, 0, 0, QString());
    project->faults().refuseSaves(modelerr::Stale);
    EXPECT_EQ(errorOf([&] { all->save(); }), modelerr::Stale);
    EXPECT_FALSE(script.calls.contains(QStringLiteral("Notify 1 CQ5")));
    EXPECT_EQ(defect(r)->text(), QStringLiteral("CQ5"));  // still held
    project->faults().allowSaves();
    all->save();
    EXPECT_EQ(script.calls.last(), QStringLiteral("Notify 1 CQ5"));
    EXPECT_EQ(storedDefect(r->key()), QStringLiteral("CQ5"));
}

// An object put on the project is found again through a value's Project property, which is the way
// a plug-in can reach it; closing the project empties the slot.
TEST_P(CustomTypesTest, ThePluginsShareTheProjectsToolSlotUntilClose) {
    EXPECT_FALSE(com::getProperty(*project, u"DovrelTool").toObject());
    const com::Ptr<com::Dispatchable> tool = com::makeObject<RecordingCustomType>();  // any object
    com::setProperty(*project, u"DovrelTool", tool);
    const com::Ptr<AttrValue> value = defect(feature());
    EXPECT_EQ(com::getProperty(*com::getProperty(*value, u"Project").toObject(), u"DovrelTool").toObject(), tool);
    EXPECT_EQ(com::getProperty(*value, u"ClassName").toString(), QStringLiteral("Veltra40.AttrValue"));
    EXPECT_EQ(com::getProperty(*value, u"ClassID").toLong(), 9);
    project->closeProject();
    EXPECT_FALSE(project->dovrelTool());
}

TEST_P(CustomTypesTest, AValueCanBeSavedAndRefreshedByName) {
    script.returned = QStringLiteral("CQ11");
    com::Ptr<AttrValue> value = defect(feature());
    value->getCustomValue(0, 0, 0, QString());
    com::callMethod(*value, u"Save");
    EXPECT_EQ(storedDefect(value->requirement()->key()), QStringLiteral("CQ11"));
    value->setText(QStringLiteral("typed over"));
    // Refresh drops the unsaved "typed over" and brings back the text saved just before.
    com::callMethod(*value, u"Refresh");
    EXPECT_EQ(value->text(), QStringLiteral("CQ11"));
    // Owner has no custom type, so asking for a custom value raises NotFound.
    EXPECT_EQ(errorOf([&] { value->requirement()->attrValues()->item(QStringLiteral("Owner"), 4)->getCustomValue(0, 0, 0, {}); }),
              modelerr::NotFound);
}

// Without a registered class the edit raises and the requirement stays unmodified.
TEST_P(CustomTypesTest, APluginThatCannotBeCreatedRaisesAndNothingIsHeld) {
    com::revokeClassObject(cookie);
    const com::Ptr<Requirement> r = feature();
    EXPECT_EQ(errorOf([&] { defect(r)->getCustomValue(0, 0, 0, QString()); }), com::kErrCantCreateObject);
    EXPECT_FALSE(r->isModified());
    const com::Ptr<Project> readOnly = sample.open(QStringLiteral("admin"), QString(), 4);
    const com::Ptr<Requirement> shown = readOnly->getRequirement(r->key(), 1);
    // The class is still revoked here, yet the error is WriteRefused: the write check comes before
    // the attempt to create the plug-in.
    EXPECT_EQ(errorOf([&] { defect(shown)->getCustomValue(0, 0, 0, QString()); }), modelerr::WriteRefused);
    EXPECT_TRUE(script.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(, CustomTypesTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
