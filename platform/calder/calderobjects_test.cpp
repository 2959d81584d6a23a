// The modeller's objects by dispatch id, its models on disk and their units' states.
#include "calder/calderobjects.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "com/callermistakes.h"
#include "com/error.h"
#include "testing/peerprocess.h"
#include "testing/testenvironment.h"
#include "testing/textfile.h"
#include "testing/xmllint.h"
#include "win/fileattributes.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

namespace calder {
namespace {

using com::InvokeKind;
using com::Variant;

Variant call(const ObjectPtr& object, com::DispId id, std::vector<Variant> args = {}, InvokeKind kind = InvokeKind::Method) {
    return object->invoke(id, kind, std::span<Variant>(args));
}
Variant get(const ObjectPtr& object, com::DispId id) { return call(object, id, {}, InvokeKind::PropertyGet); }
ObjectPtr getObject(const ObjectPtr& object, com::DispId id) { return get(object, id).toObject(); }

// A model of three units: "Requirements" and "Billing" under the use-case view, and
// "Classes" under the logical view; the use case "Log on" and a class diagram showing it.
QString writeThreeUnitModel(const QString& path) {
    CalderSession session;
    morvane::Model& model = session.create();
    morvane::Element& useCaseView = *model.root().ownedElements()[0];
    morvane::Element& logicalView = *model.root().ownedElements()[1];
    const auto package = [&](morvane::Element& owner, const char* name) -> morvane::Element& {
        morvane::Element& created = model.createElement(owner, morvane::metaclass::kPackage);
        model.setText(created, morvane::TextField::Name, QString::fromLatin1(name));
        return created;
    };
    morvane::Element& requirements = package(useCaseView, "Requirements");
    morvane::Element& billing = package(useCaseView, "Billing");
    morvane::Element& classes = package(logicalView, "Classes");
    morvane::Element& logOn = model.createElement(requirements, morvane::metaclass::kUseCase);
    model.setText(logOn, morvane::TextField::Name, QStringLiteral("Log on"));
    morvane::Element& diagram = model.createElement(classes, morvane::metaclass::kDiagram);
    model.setText(diagram, morvane::TextField::Name, QStringLiteral("Main"));
    morvane::addView(model, diagram, logOn);
    morvane::addUnit(model, requirements, QStringLiteral("Requirements.cat"));
    morvane::addUnit(model, billing, QStringLiteral("Billing.cat"));
    morvane::addUnit(model, classes, QStringLiteral("Classes.cat"));
    session.save(path);
    return logOn.uniqueId();
}

class CalderStandInDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        path = testing_env::freshFolder(QStringLiteral("dispatch")) + QStringLiteral("/model.mdl");
        logOnId = writeThreeUnitModel(path);
        model = call(application, 12697, {Variant(path), Variant(true)}).toObject();
    }

    QString path;
    QString logOnId;
    ObjectPtr application = com::makeObject<CalderApplication>();
    ObjectPtr model;
};

TEST_F(CalderStandInDispatch, MembersAnswerByTheirDispatchIds) {
    ASSERT_TRUE(model);
    EXPECT_EQ(call(getObject(application, 209), 102).toString(), call(model, 102).toString());
    EXPECT_EQ(get(model, 12441).toString(), path);
    EXPECT_EQ(get(model, 100).toString(), path);
    EXPECT_FALSE(get(model, 12654).toBool());

    const ObjectPtr view = getObject(model, 422);
    EXPECT_EQ(get(view, 100).toString(), QStringLiteral("Use Case View"));
    EXPECT_TRUE(get(view, 437).toBool());
    EXPECT_EQ(get(getObject(view, 414), 202).toLong(), 2);
    EXPECT_EQ(get(getObject(model, 417), 100).toString(), QStringLiteral("Logical View"));
    EXPECT_EQ(get(getObject(model, 433), 202).toLong(), 5);

    const ObjectPtr logOn = call(getObject(model, 439), 213, {Variant(logOnId)}).toObject();
    ASSERT_TRUE(logOn);
    EXPECT_EQ(get(logOn, 12668).toString().toLower(), QStringLiteral("usecase"));
    const ObjectPtr requirements = getObject(logOn, 413);
    EXPECT_EQ(get(requirements, 12668).toString().toUpper(), QStringLiteral("CATEGORY"));
    EXPECT_TRUE(get(requirements, 12433).toBool());
    EXPECT_EQ(call(getObject(requirements, 207), 102).toString(), call(requirements, 102).toString());
    EXPECT_EQ(get(getObject(requirements, 415), 100).toString(), QStringLiteral("Use Case View"));

    EXPECT_EQ(call(logOn, 119, {Variant(QStringLiteral("Veltra")), Variant(QStringLiteral("VeltraRequirementId"))}).toString(),
              QString());
    EXPECT_TRUE(call(logOn, 127, {Variant(QStringLiteral("Veltra")), Variant(QStringLiteral("VeltraRequirementId")),
                                  Variant(QStringLiteral("{R-1}")), Variant(QStringLiteral("String"))})
                    .toBool());
    EXPECT_EQ(call(logOn, 119, {Variant(QStringLiteral("Veltra")), Variant(QStringLiteral("VeltraRequirementId"))}).toString(),
              QStringLiteral("{R-1}"));
    EXPECT_TRUE(get(model, 12654).toBool());

    const ObjectPtr document = call(logOn, 214, {Variant(QStringLiteral("\\\\server\\docs\\Log on.docx")), Variant(int32_t{1})}).toObject();
    const ObjectPtr documents = getObject(logOn, 213);
    ASSERT_EQ(get(documents, 202).toLong(), 1);
    EXPECT_EQ(get(call(documents, 203, {Variant(int16_t{1})}).toObject(), 1).toString(),
              QStringLiteral("\\\\server\\docs\\Log on.docx"));
    EXPECT_EQ(call(getObject(document, 12810), 102).toString(), logOnId);
    call(logOn, 215, {Variant(document)});
    EXPECT_EQ(get(getObject(logOn, 213), 202).toLong(), 0);

    const ObjectPtr created = call(requirements, 448, {Variant(QStringLiteral("Pay"))}).toObject();
    EXPECT_EQ(get(created, 100).toString(), QStringLiteral("Pay"));
    com::Variant renamed(QStringLiteral("Pay a bill"));
    call(created, 100, {renamed}, InvokeKind::PropertyLet);
    EXPECT_EQ(get(created, 100).toString(), QStringLiteral("Pay a bill"));
}

TEST_F(CalderStandInDispatch, OneIdReachesOneMemberPerInterfaceAndAnUnknownIdRaises438) {
    // 209: CurrentModel on the application, Update on a class diagram.
    const ObjectPtr classes = call(model, 12477, {Variant(get(call(getObject(getObject(model, 417), 414), 203, {Variant(int16_t{1})}).toObject(), 102))}).toObject();
    const ObjectPtr diagram = call(getObject(classes, 416), 203, {Variant(int16_t{1})}).toObject();
    call(diagram, 209);
    const ObjectPtr logOn = call(getObject(model, 439), 213, {Variant(logOnId)}).toObject();
    EXPECT_TRUE(call(diagram, 210, {Variant(logOn)}).toBool());
    EXPECT_FALSE(call(diagram, 210, {Variant(classes)}).toBool());
    // 213: ExternalDocuments on a use case, FindByUniqueId on a use-case collection.
    EXPECT_EQ(get(getObject(logOn, 213), 202).toLong(), 0);

    for (const ObjectPtr& object : {application, model, logOn, diagram}) {
        com::ProbingScope probing(QStringLiteral("dispatch id 31337"));
        try {
            call(object, 31337);
            ADD_FAILURE() << "an unknown id answered";
        } catch (const com::Error& error) {
            EXPECT_EQ(error.number(), com::kErrMemberNotSupported);
        }
        EXPECT_EQ(probing.excused(), 1);
    }
    EXPECT_THROW(call(getObject(model, 433), 203, {Variant(int16_t{9})}), com::Error);
}

TEST(CalderStandInPathMap, VariablesGiveTheirFoldersAndPathsTheFirstFolder) {
    win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(CalderPathMap::kPathMapKey), QStringLiteral("MODELS"),
                     QStringLiteral("\\\\server\\models;D:\\models"));
    const ObjectPtr map = getObject(com::makeObject<CalderApplication>(), 224);
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"$MODELS", "\\\\server\\models;D:\\models"},
        {"$MODELS\\sales\\a.mdl", "\\\\server\\models\\sales\\a.mdl"},
        {"$UNKNOWN", ""},
        {"C:\\plain\\a.mdl", ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(call(map, 51, {Variant(QString::fromLatin1(test.path))}).toString(), QString::fromLatin1(test.expected))
            << test.path;
    }
}

TEST(CalderStandInFiles, AModelOfThreeUnitsSavedReopenedAndSavedAgainIsTheSame) {
    const QString base = testing_env::freshFolder(QStringLiteral("three-units"));
    const QString path = base + QStringLiteral("/model.mdl");
    writeThreeUnitModel(path);
    const QStringList files{QStringLiteral("model.mdl"), QStringLiteral("Requirements.cat"), QStringLiteral("Billing.cat"),
                            QStringLiteral("Classes.cat")};
    std::vector<QByteArray> first;
    for (const QString& file : files) {
        first.push_back(testing_env::readFile(base + QLatin1Char('/') + file));
        EXPECT_TRUE(testing_env::xmllintAccepts(base + QLatin1Char('/') + file)) << file.toStdString();
    }
    EXPECT_TRUE(first[0].contains("<foreign-model"));

    CalderSession session;
    session.open(path);
    const QString copy = testing_env::freshFolder(QStringLiteral("three-units-copy")) + QStringLiteral("/model.mdl");
    session.save(copy);
    for (qsizetype i = 0; i < files.size(); ++i) {
        EXPECT_EQ(testing_env::readFile(QFileInfo(copy).absolutePath() + QLatin1Char('/') + files[i]), first[static_cast<size_t>(i)])
            << files[i].toStdString();
    }
}

TEST(CalderStandInFiles, ReadOnlyHeldAndMissingUnits) {
    const QString base = testing_env::freshFolder(QStringLiteral("unit-states"));
    const QString path = base + QStringLiteral("/model.mdl");
    writeThreeUnitModel(path);
    ASSERT_EQ(win::setFileReadOnly(base + QStringLiteral("/Billing.cat"), true), win::ReadOnlyChange::Done);
    QFile::remove(base + QStringLiteral("/Classes.cat"));

    {
        // Another modeller holds the writable units.
        testing_env::PeerProcess holder(QStringLiteral(VL_MORVANE_HOLD_MODEL), {path}, QString());
        ASSERT_EQ(holder.line(), QStringLiteral("open"));
        const ObjectPtr application = com::makeObject<CalderApplication>();
        const ObjectPtr model = call(application, 12697, {Variant(path), Variant(true)}).toObject();
        const ObjectPtr categories = getObject(getObject(model, 422), 414);
        const ObjectPtr requirements = call(categories, 203, {Variant(int16_t{1})}).toObject();
        const ObjectPtr billing = call(categories, 203, {Variant(int16_t{2})}).toObject();
        EXPECT_TRUE(call(requirements, 12703).toBool());
        EXPECT_TRUE(call(billing, 12703).toBool());
        EXPECT_FALSE(call(billing, 12438).toBool());
        const ObjectPtr units = call(model, 12707).toObject();
        ASSERT_EQ(get(units, 202).toLong(), 3);
        EXPECT_FALSE(get(call(units, 203, {Variant(int16_t{3})}).toObject(), 12435).toBool());
    }
    // Released: after RefreshUnitState only the read-only unit is locked.
    const ObjectPtr application = com::makeObject<CalderApplication>();
    const ObjectPtr model = call(application, 12697, {Variant(path), Variant(true)}).toObject();
    const ObjectPtr categories = getObject(getObject(model, 422), 414);
    const ObjectPtr requirements = call(categories, 203, {Variant(int16_t{1})}).toObject();
    call(requirements, 12701);
    EXPECT_FALSE(call(requirements, 12703).toBool());
    EXPECT_TRUE(call(call(categories, 203, {Variant(int16_t{2})}).toObject(), 12703).toBool());
}

TEST(CalderStandInFiles, ADamagedModelIsRefusedNamingTheFileAndTheOpenModelStays) {
    const QString base = testing_env::freshFolder(QStringLiteral("damaged"));
    const QString good = base + QStringLiteral("/good.mdl");
    writeThreeUnitModel(good);
    const QString damaged = base + QStringLiteral("/damaged.mdl");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testing_env::readFile(good).left(100));
    file.close();

    const ObjectPtr application = com::makeObject<CalderApplication>();
    call(application, 12697, {Variant(good), Variant(true)});
    try {
        call(application, 12697, {Variant(damaged), Variant(true)});
        ADD_FAILURE() << "a damaged model was opened";
    } catch (const com::Error& error) {
        EXPECT_TRUE(error.description().contains(damaged)) << error.description().toStdString();
    }
    EXPECT_EQ(get(getObject(application, 209), 12441).toString(), good);
    EXPECT_EQ(testing_env::readFile(damaged), testing_env::readFile(good).left(100));
}

}  // namespace
}  // namespace calder
