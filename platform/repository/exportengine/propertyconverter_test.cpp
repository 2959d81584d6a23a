// View properties across a baseline: the export names each key of "attributeKeys",
// "columnWidths", "ReqTypeKey" and "horizReqTypeKey" by its GUID, the reader renews the GUIDs,
// and PropertyConverter::Convert (ViewPropertyTools by class id, by name) puts in the new
// project's keys; every other setting comes back unchanged.
#include "repository/exportengine/propertykeys.h"
#include "repository/exportengine/testing/exportcalls.h"

#include "repository/dataservices/dataservices.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/testing/printers.h"
#include "repository/testing/testdatabases.h"
#include "testing/regsvr.h"

#include "com/guid.h"

#include <QHash>

#include <gmock/gmock.h>

namespace repository {
namespace {

using namespace exporttest;

class PropertyConverterTest : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_EXPORTENGINE_COMPONENT)}), 0); }
    static void TearDownTestSuite() { testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_EXPORTENGINE_COMPONENT)}); }

    // Old keys 17, 18 (attributes) and 5, 6 (types) of the exported project; in the new project
    // the same items have other keys and other GUIDs, except attribute 19, which it lacks.
    void SetUp() override {
        for (const auto& [oldKey, newKey] : {std::pair{17, 117}, std::pair{18, 118}}) {
            oldGuids.insert(QStringLiteral("a%1").arg(oldKey), com::Guid::create().toString());
            const QString renewed = com::Guid::create().toString();
            renewals.insert(oldGuids.value(QStringLiteral("a%1").arg(oldKey)), renewed);
            target->run(QStringLiteral("INSERT INTO VLUSERDEFINEDFIELDS (ID, LABEL, DATATYPE, VLGUID) VALUES (?, 'x', 1, ?)"), {newKey, renewed});
        }
        oldGuids.insert(QStringLiteral("a19"), com::Guid::create().toString());
        for (const auto& [oldKey, newKey] : {std::pair{5, 205}, std::pair{6, 206}}) {
            oldGuids.insert(QStringLiteral("t%1").arg(oldKey), com::Guid::create().toString());
            const QString renewed = com::Guid::create().toString();
            renewals.insert(oldGuids.value(QStringLiteral("t%1").arg(oldKey)), renewed);
            target->run(QStringLiteral("INSERT INTO VLREQUIREMENTTYPES (ID, NAME, VLGUID) VALUES (?, 'x', ?)"), {newKey, renewed});
        }
    }
    QString exported(const QString& text) const {
        return annotateViewProperties(text, [&](int32_t k) { return oldGuids.value(QStringLiteral("a%1").arg(k)); },
                                      [&](int32_t k) { return oldGuids.value(QStringLiteral("t%1").arg(k)); });
    }
    // What the baseline reader does before it converts: every GUID after "/g" that it renewed
    // is replaced wherever it stands.
    QString renewed(QString text) const {
        for (auto it = renewals.cbegin(); it != renewals.cend(); ++it)
            text.replace(it.key(), it.value());
        return text;
    }
    QString convert(const QString& text) {
        const com::Variant tools = object(kClsidViewPropertyTools);
        const com::Variant converter = get(tools, "PropertyConverter");
        com::Variant key(int32_t(1)), properties(text), mode(int16_t(1));
        const com::Variant ds{com::Ptr<com::Dispatchable>(data)};
        return call(converter, "Convert", {ds, com::Variant::byRef(key), ds, com::Variant::byRef(properties), com::Variant::byRef(mode)})
            .toString();
    }

    testing::TestDatabases databases;
    std::shared_ptr<Database> target = databases.newDatabase(GetParam());
    com::Ptr<DataServices> data = com::makeObject<DataServices>(target);
    QHash<QString, QString> oldGuids;
    QHash<QString, QString> renewals;
};

TEST_P(PropertyConverterTest, KeysFollowTheirGuidsIntoTheNewProject) {
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"every keyed setting",
         QStringLiteral(";showName=/b1;attributeKeys=/c(i17,yauthor:,i18,i19);columnWidths=/d(17=/i80,name=/i120,19=/i5);"
                        "ReqTypeKey=/i5;horizReqTypeKey=/i6;forward=/b0;"),
         QStringLiteral(";showName=/b1;attributeKeys=/c(i117,yauthor:,i118,i19);columnWidths=/d(117=/i80,name=/i120,19=/i5);"
                        "ReqTypeKey=/i205;horizReqTypeKey=/i206;forward=/b0;")},
        {"types of another project stay",
         QStringLiteral(";externalProjectID=/i3;ReqTypeKey=/i5;externalProjectIDHoriz=/i3;horizReqTypeKey=/i6;attributeKeys=/c(i18);"),
         QStringLiteral(";externalProjectID=/i3;ReqTypeKey=/i5;externalProjectIDHoriz=/i3;horizReqTypeKey=/i6;attributeKeys=/c(i118);")},
        {"no keys", QStringLiteral(";forward=/b0;showName=/b1;"), QStringLiteral(";forward=/b0;showName=/b1;")},
        {"a text that does not parse", QStringLiteral(";broken=/c(i17"), QStringLiteral(";broken=/c(i17")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString written = exported(c.text);
        EXPECT_EQ(written.contains(QString::fromUtf16(kKeyGuidsSetting)), c.text != c.expected);
        // The scans of the reader still see the settings as written.
        EXPECT_TRUE(written.startsWith(c.text));
        EXPECT_EQ(convert(renewed(written)), c.expected);
    }
    // A text the export did not mark is given back as it is.
    EXPECT_EQ(convert(QStringLiteral(";attributeKeys=/c(i17);ReqTypeKey=/i5")), QStringLiteral(";attributeKeys=/c(i17);ReqTypeKey=/i5"));
}

TEST_P(PropertyConverterTest, ConvertNeedsTheDataServicesOfTheNewProject) {
    const com::Variant converter = get(object(kClsidViewPropertyTools), "PropertyConverter");
    com::Variant key(int32_t(1)), properties(QStringLiteral(";a=/i1;")), mode(int16_t(1));
    EXPECT_EQ(testing::errorOf([&] {
                  call(converter, "Convert", {com::Variant(), com::Variant::byRef(key), com::Variant(), com::Variant::byRef(properties),
                                              com::Variant::byRef(mode)});
              }),
              5);
    // The project source hands out the data services it was given.
    const com::Variant source = object(kClsidProjectSource);
    call(source, "OpenSource", {com::Variant(com::Ptr<com::Dispatchable>(data)), com::Variant(2), com::Variant(0)});
    EXPECT_EQ(get(source, "SourceObject").toObject(), com::Ptr<com::Dispatchable>(data));
    EXPECT_EQ(get(source, "Data").toObject(), com::Ptr<com::Dispatchable>(data));
}

INSTANTIATE_TEST_SUITE_P(, PropertyConverterTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return testing::engineLabel(info.param); });

}  // namespace
}  // namespace repository
