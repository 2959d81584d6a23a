// The model as the dialogs and the broker reach it: component libraries registered with
// regsvr, objects created by programmatic identifier, every member called by name.
#include "testing/regsvr.h"
#include "com/activation.h"
#include "com/callermistakes.h"
#include "com/dispatch.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"


#include <gmock/gmock.h>

namespace repository {
namespace {

using testing::errorOf;

// True when the registration tool returns 0; the arguments go to it unchanged.
bool regsvr(const QStringList& args) {
    return testing_env::regsvr(args) == 0;
}

// The components are registered and unregistered in this order, one call for each.
const QStringList kComponents = {QStringLiteral(VL_VELTRA_COMPONENT), QStringLiteral(VL_UTILITIES_COMPONENT),
                                 QStringLiteral(VL_GUISERVICES_COMPONENT), QStringLiteral(VL_EMAILSERVICES_COMPONENT),
                                 QStringLiteral(VL_DATACONVERTER_COMPONENT)};

// Registration surrounds each test. The sample is built before SetUp and destroyed after TearDown,
// so it outlives the registrations.
class LateBindingTest : public ::testing::TestWithParam<Engine> {
protected:
    // A failed registration is fatal: the test body is skipped, but TearDown still runs.
    void SetUp() override {
        for (const QString& c : kComponents)
            ASSERT_TRUE(regsvr({c})) << c.toStdString();
    }
    void TearDown() override {
        // The result is not checked, so a component that fails to unregister does not keep the
        // others registered.
        for (const QString& c : kComponents)
            regsvr({QStringLiteral("-u"), c});
    }
    // Reads a property by name. The variant must hold an object, as the pointer is used at once;
    // the arguments are copied into a vector because invoke takes them that way.
    static com::Variant get(const com::Variant& object, const char* member, std::initializer_list<com::Variant> args = {}) {
        std::vector<com::Variant> a(args);
        return object.toObject()->invoke(com::MemberName(member), com::InvokeKind::PropertyGet, a);
    }
    // Like get, but invokes the member as a method.
    static com::Variant call(const com::Variant& object, const char* member, std::initializer_list<com::Variant> args = {}) {
        std::vector<com::Variant> a(args);
        return object.toObject()->invoke(com::MemberName(member), com::InvokeKind::Method, a);
    }

    testing::SampleModel sample{GetParam()};
};

TEST_P(LateBindingTest, TheDialogsRoadThroughTheModelByName) {
    // Starts from the programmatic identifier alone, as a late-bound caller does; every object
    // after it is reached from this one.
    const com::Variant app{com::createObject(u"Veltra40.Application")};
    EXPECT_EQ(get(app, "ClassName").toString(), QStringLiteral("Veltra40.Application"));
    const com::Variant project = call(app, "OpenProject", {sample.mainPath(), int32_t(1), QStringLiteral("admin"), QString(), int32_t(0), int32_t(3)});
    // The lower-case c is deliberate input: member names must be found whatever their case.
    EXPECT_EQ(get(project, "className").toString(), QStringLiteral("Veltra40.Project"));
    const com::Variant instance = get(get(get(project, "Application"), "ServerInformation"), "Instance");
    EXPECT_TRUE(call(project, "DataServices", {instance}).isObject());

    // Kind 2 looks the requirement up by its tag, as the Tag check below confirms.
    const com::Variant requirement = call(project, "GetRequirement", {QStringLiteral("FEAT1"), int32_t(2), int32_t(2), int32_t(0)});
    EXPECT_EQ(get(requirement, "ClassName").toString(), QStringLiteral("Veltra40.Requirement"));
    EXPECT_EQ(get(requirement, "Tag", {int32_t(2)}).toString(), QStringLiteral("FEAT1"));
    EXPECT_EQ(get(get(get(requirement, "ReqType"), "Project"), "Name").toString(), QStringLiteral("Sample Project"));
    const com::Variant values = get(requirement, "AttrValues");
    const com::Variant first = get(values, "Item", {int32_t(1), int32_t(2)});
    EXPECT_EQ(get(first, "ClassID").toLong(), 9);
    EXPECT_EQ(get(first, "Label").toString(), QStringLiteral("Priority"));
    EXPECT_EQ(get(get(first, "ListItemValues"), "Count").toLong(), 3);
    EXPECT_EQ(call(requirement, "IsPermittedFor", {int32_t(15), int32_t(5)}).toBool(), true);
    com::Variant n(int32_t(0));
    // The callee writes the number of traces into n, so the argument has to refer to n and not
    // carry a copy.
    std::vector<com::Variant> byRef{com::Variant::byRef(n)};
    requirement.toObject()->invoke(u"HasTracesTo", com::InvokeKind::Method, byRef);
    EXPECT_GT(n.toLong(), 0);
    const com::Variant traces = get(requirement, "TracesTo");
    // Enumerating the traces gives keys, not objects; each key then goes to Item with kind 1 to
    // get its trace.
    const com::SafeArray keys = call(traces, "_NewEnum").toArray();
    ASSERT_GT(keys.elementCount(), 0);
    const com::Variant trace = get(traces, "Item", {keys.get(0), int32_t(1)});
    EXPECT_EQ(get(trace, "DerivedKey").toString(), keys.get(0).toString());
    EXPECT_TRUE(get(trace, "RelatedRequirement", {requirement, int32_t(1)}).isObject());
    EXPECT_EQ(get(get(get(requirement, "Revisions"), "Item", {int32_t(1), int32_t(2)}), "ClassName").toString(),
              QStringLiteral("Veltra40.Revision"));

    // One row of two columns (bounds 0 to 0 and 0 to 1), so the keys lie side by side. A count of
    // 2 below shows that both are read, not just the first column's single cell.
    com::Variant picked{com::SafeArray(com::VarType::Variant, {com::Bounds{0, 0}, com::Bounds{0, 1}})};
    picked.arrayRef().at(0, 0) = get(requirement, "Key");
    picked.arrayRef().at(0, 1) = call(project, "GetRequirement", {QStringLiteral("SR1"), int32_t(2), int32_t(2), int32_t(0)}).toObject()->invoke(
        u"Key", com::InvokeKind::PropertyGet, {});
    EXPECT_EQ(get(call(project, "GetRequirements", {picked, int32_t(12), int32_t(2), int32_t(0), int32_t(1000), int32_t(2)}), "Count").toLong(), 2);

    const com::Variant discussions = call(project, "GetDiscussions", {int32_t(1), int32_t(1)});
    // Here the enumeration holds the objects themselves, unlike the keys of the traces above.
    const com::SafeArray items = call(discussions, "_NewEnum").toArray();
    ASSERT_GT(items.elementCount(), 0);
    EXPECT_EQ(get(items.get(0), "ClassName").toString(), QStringLiteral("Veltra40.Discussion"));
    EXPECT_TRUE(get(items.get(0), "Project").isObject());
    EXPECT_EQ(get(get(project, "RelatedProjectContexts"), "Count").toLong(), 1);
    EXPECT_EQ(call(get(project, "GetRootPackage", {int32_t(0)}), "GetHierarchyKeys").toArray().elementCount(), 1);
    // Announces the miss before it happens. The call must still raise the error, and the scope
    // must have counted it once.
    com::ProbingScope probing(QStringLiteral("NoSuchMember"));
    EXPECT_EQ(errorOf([&] { get(project, "NoSuchMember"); }), com::kErrMemberNotSupported);
    EXPECT_EQ(probing.excused(), 1);
}

TEST_P(LateBindingTest, TheSmallServicesByProgrammaticIdentifier) {
    // ClassName must return the very identifier the object was created by, across several
    // component libraries.
    for (const char16_t* progId : {u"Veltra40.AttrValue", u"Veltra40.VeltraCollection", u"VlUtilities.GeneralUtilities",
                                   u"VlUtilities.SystemUtilities", u"VlUtilities.HelpViewer", u"VlGeneralGuiServices.Font",
                                   u"VlEmailServices.EmailManager", u"VlDataConverter.DataConverter"}) {
        const com::Variant object{com::createObject(QStringView(progId))};
        EXPECT_EQ(get(object, "ClassName").toString(), QString::fromUtf16(progId));
    }
    // Creation by class identifier is a second way in, without a programmatic identifier.
    const com::Variant utilities{com::createObject(com::Guid::literal("{1B316F3B-BEDD-40FD-A0E3-71F11241F620}"))};
    EXPECT_FALSE(get(utilities, "DateFormat").toString().isEmpty());
}

TEST_P(LateBindingTest, TheConnectorGivesTheRunningApplicationAndANewOneAfterItEnded) {
    const com::Variant connector{com::createObject(u"Veltra40.connector")};
    com::Variant create(true);
    const com::Variant running = call(connector, "getApplication", {com::Variant::byRef(create)});
    // Compares object identity: the connector must hand out the application the sample already
    // runs, not another of the same class.
    EXPECT_EQ(running.toObject(), sample.application());
    EXPECT_TRUE(create.toBool());
    // The reference stays valid after this, but the application is finished: its members raise an
    // error, and the connector no longer counts it as open.
    call(running, "ForceToDie");
    EXPECT_EQ(errorOf([&] { call(running, "OpenProject", {sample.mainPath(), int32_t(1)}); }), com::objectError(2048));
    EXPECT_FALSE(get(connector, "IsServerOpen").toBool());
    // With False the connector answers Nothing instead of starting an application.
    com::Variant dontCreate(false);
    EXPECT_TRUE(get(connector, "Application", {com::Variant::byRef(dontCreate)}).isNothing());
    {
        const com::Variant fresh = get(connector, "Application", {com::Variant::byRef(create)});
        // The ended application is still held by running, so its address cannot be reused and the
        // comparison is meaningful.
        EXPECT_NE(fresh.toObject(), running.toObject());
        EXPECT_TRUE(get(connector, "IsServerOpen").toBool());
        const com::Variant project = call(fresh, "OpenProject", {sample.mainPath(), int32_t(1), QStringLiteral("admin"), QString(), int32_t(0), int32_t(3)});
        EXPECT_EQ(get(project, "Name").toString(), QStringLiteral("Sample Project"));
        EXPECT_FALSE(get(get(connector, "ServerInformation"), "Instance").toString().isEmpty());
    }
    // The block above held the new application and its project. Once both references are released,
    // the connector reports no open server again.
    EXPECT_FALSE(get(connector, "IsServerOpen").toBool());
}

// Runs the tests on both engines, with the engine's label in each test name.
INSTANTIATE_TEST_SUITE_P(, LateBindingTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
