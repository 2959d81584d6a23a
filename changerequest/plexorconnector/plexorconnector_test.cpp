// The change-request link type through the model's custom-type protocol on the sample project's
// link attribute, with the registered engine and the tracker stand-in: associations made,
// committed on Save and rolled back on Revert, one tool per project, the raised errors and
// their sources, and the pointer restored after every member.
#include "classfilename.h"
// The fixture's setup helpers hold tracker records.
#include "dovrel/dovrelentity.h"
#include "linksfixture_test.h"

#include "testing/testmodule.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "com/error.h"
#include "com/hresult.h"
#include "dovrel/dovrelfaults.h"
#include "repository/model/attrvalue.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/testing/testdatabases.h"
#include "testing/regsvr.h"
#include "typelib.h"
#include "ui/form.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace plexorconnector {
namespace {

using common::testing::raised;
using plexorintegration::testing::text;
using repository::Engine;
using ui::MousePointer;

// The connector's own errors carry their text id on top of this base, so a missing value is
// expected as kOwn | 14206.
constexpr int32_t kOwn = com::kObjectErrorBase;
// The name that procedureName() builds for GetValue, as it appears in error sources.
const QString kGetValueSource = QStringLiteral("PlexorConnector.Connector.IVlCustomType_GetValue");

// Reads the expected text straight from the resource library, without going through the plug-in,
// so the tests hold no copies of the texts.
QString connectorText(int32_t id) {
    const com::Ptr<com::Dispatchable> resource = com::createObject(u"VlResourceServices.Resource");
    com::callMethod(*resource, u"LoadResources", QStringLiteral("PlexorConnector"), QStringLiteral("PlexorConnectorRes.dll"));
    return com::callMethod(*resource, u"ResourceString", id).toString();
}

// A plug-in member called late-bound as the client calls it.
struct Answer {
    int32_t result = -1;
    QString returned;
    QString error;
};

// The three zeros are the window handle, top and left. The returned variant starts with the
// current list, because the plug-in compares the engine's list with what it was given.
Answer getValue(com::Dispatchable& plugin, const com::Variant& value, int32_t mode, const QString& current) {
    com::Variant returned(current);
    com::Variant error{QString()};
    const int32_t result = com::callMethod(plugin, u"GetValue", value, 0, 0, 0, mode, com::Variant(),
                                           com::Variant::byRef(returned), com::Variant::byRef(error))
                               .toLong();
    return {result, returned.toString(), error.toString()};
}

// The proposed list goes in by value and cannot come back changed, so the answer simply repeats
// it.
Answer validateValue(com::Dispatchable& plugin, const com::Variant& value, int32_t mode, const QString& proposed) {
    com::Variant error{QString()};
    const int32_t result = com::callMethod(plugin, u"ValidateValue", value, 0, 0, 0, mode, com::Variant(), proposed,
                                           com::Variant::byRef(error))
                               .toLong();
    return {result, proposed, error.toString()};
}

// Adds to the sample project one requirement, FEAT1, with its "Defect" link value, and a scripted
// cursor whose history shows how many plug-in members ran.
class ConnectorOnTheSample : public plexorintegration::testing::LinksOnTheSample {
protected:
    static void SetUpTestSuite() {
        LinksOnTheSample::SetUpTestSuite();
        // Both libraries have to be registered: the tests create the plug-in by its program id,
        // and the plug-in creates the engine by its class id.
        for (const char* library : {VL_LIB_PLEXORINTEGRATION, VL_LIB_PLEXORCONNECTOR})
            ASSERT_EQ(testing_env::regsvr({QString::fromUtf8(library)}), 0) << library;
    }
    void SetUp() override {
        // The base goes first, since the requirement and the cursor come from what it sets up.
        LinksOnTheSample::SetUp();
        feature = requirement("FEAT1");
        value = feature->attrValue(QStringLiteral("Defect"), 4);
        cursor().setScreenPointer(MousePointer::Arrow);
        // Cleared after the arrow is set, so the history begins with the first member a test
        // calls.
        cursor().clear();
    }
    void TearDown() override {
        // The references to model objects are dropped before the base tears down what they belong
        // to.
        value = {};
        feature = {};
        project = {};
        LinksOnTheSample::TearDown();
    }

    ui::testing::ScriptedCursor& cursor() { return harness.services().cursor(); }
    // The pointer went to the hourglass and back to the arrow, as often as members ran.
    void expectPointerRestored(int members) {
        // Two members, for example, give hourglass, arrow, hourglass, arrow. A member that ran
        // unnoticed would lengthen the list and fail the comparison.
        QList<MousePointer> expected;
        for (int i = 0; i < members; ++i)
            expected << MousePointer::Hourglass << MousePointer::Arrow;
        EXPECT_EQ(cursor().screenHistory(), expected);
        // Emptied so that the next check counts just the members called after this one.
        cursor().clear();
    }
    com::Ptr<com::Dispatchable> projectTool() const {
        // Null stands for a project on which no plug-in has stored a tool.
        const com::Variant tool = com::getProperty(*project, u"DovrelTool");
        return tool.isObject() ? tool.toObject() : nullptr;
    }
    // The model's edit of the link value, the tracker's windows answered with the rows.
    int32_t edit(std::vector<int> rows) {
        // The tracker's answers must be in place before the edit, which opens its windows. Rows
        // {0, 1} lead to the list "ids[0],ids[1]".
        answerTrackerWindows(std::move(rows));
        // Passes the present text as the current list; the result is the contract's code, 1 for
        // done.
        return value->getCustomValue(0, 0, 0, value->text());
    }

    com::Ptr<repository::Requirement> feature;
    com::Ptr<repository::AttrValue> value;
};

TEST_P(ConnectorOnTheSample, AnAssociationIsHeldUntilSaveAndThenCommitted) {
    ASSERT_EQ(edit({0, 1}), 1);
    EXPECT_EQ(value->text(), ids[0] + u',' + ids[1]);
    // GetValue, ValidateValue: the changed list waits for the client's Notify.
    expectPointerRestored(2);
    // The engine holds the association, but the tracker's record has no link yet.
    EXPECT_EQ(storedLinks(ids[0]), QString());
    // Saving sends one Notify, which commits; that is the single member counted next.
    feature->save();
    expectPointerRestored(1);
    const QString key = proxyKey("FEAT1");
    // Without this check, two empty strings would make the comparisons below pass although nothing
    // was linked.
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(storedLinks(ids[0]), key);
    EXPECT_EQ(storedLinks(ids[1]), key);
}

TEST_P(ConnectorOnTheSample, AnUnchangedListIsCommittedAtOnce) {
    // The value names a defect that does not refer back; the edit keeps the list, and the
    // engine's re-linking is committed before any Save.
    com::letProperty(*value, u"Text", ids[0]);
    // Writing the text and saving it stores the list in the repository but leaves the tracker's
    // record without a link, which is the state this test needs.
    feature->save();
    EXPECT_EQ(storedLinks(ids[0]), QString());
    // The list comes back as it went in, so GetValue itself calls notify with kDone. The link is
    // therefore there below without a second save.
    ASSERT_EQ(edit({0}), 1);
    EXPECT_EQ(value->text(), ids[0]);
    EXPECT_EQ(storedLinks(ids[0]), proxyKey("FEAT1"));
}

TEST_P(ConnectorOnTheSample, ARevertedEditIsRolledBack) {
    ASSERT_EQ(edit({1}), 1);
    // Reverting sends Notify 2, which the plug-in turns into Rollback.
    value->revert();
    EXPECT_EQ(value->text(), QString());
    // Saving afterwards shows that nothing was left to commit. The count of three below also
    // proves that this save sent no further Notify.
    feature->save();
    EXPECT_EQ(storedLinks(ids[1]), QString());
    expectPointerRestored(3);  // GetValue, ValidateValue, Notify 2
}

TEST_P(ConnectorOnTheSample, ThePluginsOfOneProjectShareOneToolAndOnlyItsMakerUnloadsIt) {
    // This first edit makes the model's own plug-in create the tool and store it on the project.
    ASSERT_EQ(edit({0}), 1);
    feature->save();
    const com::Ptr<com::Dispatchable> tool = projectTool();
    ASSERT_TRUE(tool);
    const com::Ptr<com::Dispatchable> engine = com::createObject(u"PlexorIntegration.Connector");
    // The engine hands out the same instance while one of its tools is in use, so comparing
    // instances shows whether the tool was unloaded.
    const com::Ptr<com::Dispatchable> integration = com::callMethod(*engine, u"GetUniqueInstance").toObject();

    // A second plug-in object of the project finds the tool there and leaves it to its maker.
    com::Ptr<com::Dispatchable> other = com::createObject(u"PlexorConnector.Connector");
    // Mode 0 is not silent, so the second plug-in really asks for a tool. It finds the project's,
    // and its own state stays Ready.
    EXPECT_EQ(validateValue(*other, com::Variant(value), 0, ids[0]).result, 1);
    EXPECT_EQ(projectTool().get(), tool.get());
    // Both ways to release are tried, the Unload member and the end of the object; neither may
    // reach the shared tool.
    com::callMethod(*other, u"Unload");
    other = {};
    EXPECT_EQ(com::callMethod(*engine, u"GetUniqueInstance").toObject().get(), integration.get());  // the tool is out

    // The model's plug-in made the tool: closing the project unloads it, the engine's last tool.
    project->closeProject();
    // The old instance is still held by the local pointer, so a new one cannot reuse its address
    // and the comparison can be relied on.
    EXPECT_NE(com::callMethod(*engine, u"GetUniqueInstance").toObject().get(), integration.get());
}

TEST_P(ConnectorOnTheSample, AnEngineErrorReachesTheClientWithTheTraceOfGetValue) {
    // Makes the creation of the tracker fail, so the error starts deep in the engine and passes
    // through the plug-in on its way out.
    dovrel::DovrelFaults::instance().setCreationFailure(429);
    const com::Ptr<com::Dispatchable> plugin = com::createObject(u"PlexorConnector.Connector");
    const com::Error error = raised([&] { getValue(*plugin, com::Variant(value), 0, QString()); });
    EXPECT_NE(error.number(), 0);
    // Each traced procedure appends its name, innermost first: the source starts in the engine and
    // ends with the plug-in's GetValue.
    EXPECT_TRUE(error.source().endsWith(QStringLiteral("\r\n (from) ") + kGetValueSource)) << error.source().toStdString();
    EXPECT_TRUE(error.source().startsWith(QStringLiteral("PlexorIntegration."))) << error.source().toStdString();
    // The pointer returns to the arrow even though the member was left by an exception.
    expectPointerRestored(1);
}

TEST_P(ConnectorOnTheSample, TheEnginesErrorCodeComesBackAsAFailure) {
    // The tracker cannot be started: the engine's check fails (3) with its text.
    dovrel::DovrelFaults::instance().setCreationFailure(429);
    const com::Ptr<com::Dispatchable> plugin = com::createObject(u"PlexorConnector.Connector");
    const Answer answer = validateValue(*plugin, com::Variant(value), 0, ids[0]);
    // The engine's 3 becomes 4 in contractResult. Unlike GetValue in the test above, this failure
    // comes back as a result and not as an error.
    EXPECT_EQ(answer.result, 4);
    // The text travels through the by-reference message, which is copied out along with the
    // failure code.
    EXPECT_EQ(answer.error, text(22033));
    expectPointerRestored(1);
}

// Runs the members that need no tool through one plug-in object and compares each answer or error
// with its row.
TEST_P(ConnectorOnTheSample, MembersAnswerAndRaiseAsATable) {
    const com::Ptr<com::Dispatchable> plugin = com::createObject(u"PlexorConnector.Connector");
    // A variant that holds a null object pointer, which the plug-in sees as a missing value.
    const com::Variant nothing{com::Ptr<com::Dispatchable>()};
    // A real object with a different ClassName: it passes the null check and fails the class check
    // with 14207.
    const com::Variant notAValue{com::Ptr<com::Dispatchable>(project)};
    struct Case {
        const char* what;
        std::function<com::Variant()> call;
        int32_t raises;  // 0: answers `answer`
        com::Variant answer;
        // Left empty, the source is not compared.
        QString source;  // of the raised error
    };
    const QString notify = QStringLiteral("PlexorConnector.Connector.IVlCustomType_Notify");
    const QString validate = QStringLiteral("PlexorConnector.Connector.IVlCustomType_ValidateValue");
    // Where a source is given it names the procedure twice: raiseOwn sets it as the source, and
    // traced() adds it again as the error passes. The silent rows use mode 1 and get their answer
    // before the missing value is noticed, while mode 2 is checked like mode 0. The row with
    // Notify 5 expects 14207, which fixes the order of the checks: value first, message second.
    const Case cases[] = {
        {"GetValue silent without a value", [&] { return com::Variant(getValue(*plugin, nothing, 1, QString()).result); }, 0,
         com::Variant(int32_t(1)), {}},
        {"ValidateValue silent without a value",
         [&] { return com::Variant(validateValue(*plugin, nothing, 1, QString()).result); }, 0, com::Variant(int32_t(1)), {}},
        {"GetValue without a value", [&] { return com::Variant(getValue(*plugin, nothing, 0, QString()).result); },
         kOwn | 14206, {}, kGetValueSource + QStringLiteral("\r\n (from) ") + kGetValueSource},
        {"GetValue of another object", [&] { return com::Variant(getValue(*plugin, notAValue, 2, QString()).result); },
         kOwn | 14207, {}, kGetValueSource + QStringLiteral("\r\n (from) ") + kGetValueSource},
        {"ValidateValue without a value",
         [&] { return com::Variant(validateValue(*plugin, nothing, 0, QString()).result); }, kOwn | 14206, {},
         validate + QStringLiteral("\r\n (from) ") + validate},
        {"Notify 0", [&] { return com::callMethod(*plugin, u"Notify", com::Variant(value), 0); }, kOwn | 14205, {},
         notify + QStringLiteral("\r\n (from) ") + notify},
        {"Notify 3", [&] { return com::callMethod(*plugin, u"Notify", com::Variant(value), 3); }, kOwn | 14205, {}, {}},
        {"Notify 5 of another object", [&] { return com::callMethod(*plugin, u"Notify", notAValue, 5); }, kOwn | 14207, {},
         {}},
        {"Notify without a value", [&] { return com::callMethod(*plugin, u"Notify", nothing, 1); }, kOwn | 14206, {}, {}},
        {"Name", [&] { return com::getProperty(*plugin, u"Name"); }, 0, com::Variant(connectorText(14001)), {}},
        {"Datatype", [&] { return com::getProperty(*plugin, u"Datatype"); }, 0, com::Variant(int32_t(1)), {}},
        {"IsValidationRequired", [&] { return com::getProperty(*plugin, u"IsValidationRequired"); }, 0, com::Variant(true),
         {}},
        {"ClassName", [&] { return com::getProperty(*plugin, u"ClassName"); }, 0,
         com::Variant(QStringLiteral("PlexorConnector.Connector")), {}},
        {"ClassDescription", [&] { return com::getProperty(*plugin, u"ClassDescription"); }, 0,
         com::Variant(QStringLiteral("PlexorConnector.Connector")), {}},
        {"ClassID", [&] { return com::getProperty(*plugin, u"ClassID"); }, 0, com::Variant(int32_t(901)), {}},
        {"ClassFilename", [&] { return com::getProperty(*plugin, u"ClassFilename"); }, 0,
         com::Variant(QStringLiteral("PlexorConnector.DLL")), {}},
        {"ClassPath", [&] { return com::getProperty(*plugin, u"ClassPath"); }, 0,
         com::Variant(QFileInfo(QStringLiteral(VL_LIB_PLEXORCONNECTOR)).absolutePath() + u'/'), {}},
        {"ClassVersion", [&] { return com::getProperty(*plugin, u"ClassVersion"); }, 0,
         com::Variant(QStringLiteral(VL_COMPONENT_VERSION)), {}},
        {"IVlCustomType_ClassName", [&] { return com::getProperty(*plugin, u"IVlCustomType_ClassName"); }, com::E_NOTIMPL,
         {}, {}},
        {"IVlCustomType_ClassPath", [&] { return com::getProperty(*plugin, u"IVlCustomType_ClassPath"); }, com::E_NOTIMPL,
         {}, {}},
        {"IVlCustomType_Datatype", [&] { return com::getProperty(*plugin, u"IVlCustomType_Datatype"); }, 0,
         com::Variant(int32_t(1)), {}},
    };
    // The plug-in is shared by the rows, so an error in one must not disturb the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.raises == 0) {
            EXPECT_EQ(c.call(), c.answer);
        } else {
            // Runs the call and returns the error it threw, whose number and source are then
            // compared.
            const com::Error error = raised(c.call);
            EXPECT_EQ(error.number(), c.raises);
            if (!c.source.isEmpty()) {
                EXPECT_EQ(error.source(), c.source);
            }
        }
        // Holds after answers and errors alike, including members that do not touch the pointer.
        EXPECT_EQ(cursor().screenPointer(), MousePointer::Arrow);
    }
    EXPECT_EQ(projectTool(), nullptr);  // no check obtained a tool
}

// An engine class registered in process under the engine's class id: what its tool answers.
struct EngineScript {
    bool giveTool = true;
    // 7 is none of the codes contractResult knows, so a scripted tool's answer makes the plug-in
    // raise 14205.
    int32_t code = 7;
    // The tool's members in the order they were called.
    QStringList calls;
};
// Global because the plug-in creates the scripted objects itself, so the test has no other hold on
// them. It has to be reset for each case.
EngineScript engineScript;

// Stands in for the engine's tool: it records each call and answers with the scripted code. Commit
// and Rollback are not offered, as the unknown code raises before a Notify could follow.
class ScriptedTool final : public com::AutomationObject<ScriptedTool> {
public:
    // Takes what the plug-in passes: the value, three window numbers, then the list and the
    // message by reference.
    int32_t associate(const com::Variant&, int32_t, int32_t, int32_t, QString&, QString&) {
        engineScript.calls << QStringLiteral("AssociateFromVeltra");
        return engineScript.code;
    }
    // Four strings stand between the window numbers and the two by-reference arguments, matching
    // the plug-in's Validate call.
    int32_t validate(const com::Variant&, int32_t, int32_t, int32_t, const QString&, const QString&, const QString&,
                     const QString&, QString&, QString&) {
        engineScript.calls << QStringLiteral("Validate");
        return engineScript.code;
    }
    // The trace the test looks for once the plug-in has gone.
    void unload() { engineScript.calls << QStringLiteral("Unload"); }
    static const com::DispatchTable& dispatchTable() {
        static const com::DispatchTable table = com::DispatchTable::of<ScriptedTool>()
                                                    .method("AssociateFromVeltra", &ScriptedTool::associate)
                                                    .method("Validate", &ScriptedTool::validate)
                                                    .method("Unload", &ScriptedTool::unload);
        return table;
    }
};

// The middle link of the chain that dovrelTool follows from the engine to the tool.
class ScriptedIntegration final : public com::AutomationObject<ScriptedIntegration> {
public:
    com::Ptr<com::Dispatchable> getDovrelTool() {
        // A null pointer here is the missing tool that the plug-in has to report as 14204.
        return engineScript.giveTool ? com::Ptr<com::Dispatchable>(com::makeObject<ScriptedTool>()) : nullptr;
    }
    static const com::DispatchTable& dispatchTable() {
        static const com::DispatchTable table =
            com::DispatchTable::of<ScriptedIntegration>().method("GetDovrelTool", &ScriptedIntegration::getDovrelTool);
        return table;
    }
};

// The start of the chain, registered in place of the engine's connector.
class ScriptedEngine final : public com::AutomationObject<ScriptedEngine> {
public:
    // Gives a new integration on each call, which is enough here because the plug-in asks once per
    // tool.
    com::Ptr<com::Dispatchable> getUniqueInstance() { return com::makeObject<ScriptedIntegration>(); }
    static const com::DispatchTable& dispatchTable() {
        static const com::DispatchTable table =
            com::DispatchTable::of<ScriptedEngine>().method("GetUniqueInstance", &ScriptedEngine::getUniqueInstance);
        return table;
    }
};

TEST_P(ConnectorOnTheSample, AnUnknownEngineCodeOrAMissingToolRaises) {
    // Registered under the engine's own class id, so the plug-in's createObject gets the scripted
    // engine while the cookie is valid.
    const com::ClassObjectCookie cookie = com::registerClassObject(
        plexorintegration::kClsidConnector, QStringLiteral("PlexorIntegration.Connector"), com::makeClassFactory<ScriptedEngine>());
    struct Case {
        bool giveTool;
        bool validate;
        int32_t raises;
        QString description;
    };
    // 14205 is raised with kind 2 and shows the generic text 22001; 14204 is raised with kind 1
    // and shows its own text.
    const QString generic = connectorText(22001);
    // The first two rows send the unknown code through GetValue and ValidateValue. The third
    // withholds the tool, so neither of its members is reached.
    for (const Case& c : {Case{true, false, kOwn | 14205, generic}, Case{true, true, kOwn | 14205, generic},
                         Case{false, false, kOwn | 14204, connectorText(14204)}}) {
        SCOPED_TRACE(c.raises);
        // Starts each row with an empty call list and the default code.
        engineScript = EngineScript();
        engineScript.giveTool = c.giveTool;
        // A tool left on the project by an earlier row would be found and used, and the scripted
        // engine would not be asked.
        com::setProperty(*project, u"DovrelTool", nullptr);
        com::Ptr<com::Dispatchable> plugin = com::createObject(u"PlexorConnector.Connector");
        const com::Error error = raised([&] {
            if (c.validate)
                validateValue(*plugin, com::Variant(value), 0, ids[0]);
            else
                getValue(*plugin, com::Variant(value), 0, QString());
        });
        EXPECT_EQ(error.number(), c.raises);
        EXPECT_EQ(error.description(), c.description);
        // Just the outer member sets the pointer; obtaining the tool adds no change of its own.
        expectPointerRestored(1);
        plugin = {};  // it made the tool: its end unloads it
        // With a tool, Unload must be the last call. Without one the list stays empty, and the
        // test for its end gives false, which equals giveTool.
        EXPECT_EQ(engineScript.calls.endsWith(QStringLiteral("Unload")), c.giveTool) << engineScript.calls.join(u' ').toStdString();
    }
    // Gives the class id back to the registered engine for the tests that follow.
    com::revokeClassObject(cookie);
    // Removes the scripted tool from the project before the fixture takes the project down.
    com::setProperty(*project, u"DovrelTool", nullptr);
}

// Runs each test of the fixture twice, once on SQLite and once on PostgreSQL, with the engine's
// label in the test name.
INSTANTIATE_TEST_SUITE_P(, ConnectorOnTheSample, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

// Needs no project or registration, as it checks a plain function on strings.
TEST(ClassFilename, TakesTheExtensionOutOfTheBaseName) {
    struct Case {
        const char* base;
        const char* file;
    };
    // The rows cover a name without an extension, one to take out, a lower-case "dll" that stays
    // in the name, the EXE branch, and "DLLToolDLL", where both occurrences go and "Tool.DLL" is
    // left.
    for (const Case c : {Case{"PlexorConnector", "PlexorConnector.DLL"}, Case{"ConnectorDLL", "Connector.DLL"},
                         Case{"Connectordll", "Connectordll.DLL"}, Case{"ToolEXE", "Tool.EXE"},
                         Case{"DLLToolDLL", "Tool.DLL"}}) {
        EXPECT_EQ(classFilename(QString::fromLatin1(c.base)), QString::fromLatin1(c.file)) << c.base;
    }
}

}  // namespace
}  // namespace plexorconnector
