// The modelling environment in processes of its own as users run it (the registered conduit and
// add-in loaded, a scripted user at its screen), against the sample project of each engine: the
// migration of an imported model's links killed while it saves and finished by the next run, and
// two environments of one user working on one project at once.
#include "addincontroller.h"
#include "addinregistrycontroller.h"
#include "formparts.h"
#include "morvanemediatorfixture.h"
#include "testing/desktopprocess.h"

#include "com/activation.h"
#include "modelling/shared/backlinkattrs.h"
#include "repository/database/database.h"
#include "repository/model/requirement.h"
#include "testing/peerprocess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <csignal>

namespace morvaneaddin {
namespace {

using repository::Engine;
namespace bl = modelling::backlink;

const QString kProgId = QString::fromLatin1(kAddinControllerProgId);
constexpr int32_t kTakenFromUseCaseFlag = 8;

class MorvaneAddinProcesses : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() {
        registerModelSideComponents();
        for (const char* library : {VL_OBJECTFACTORY_COMPONENT, VL_CONDUIT_COMPONENT, VL_MORVANEADDIN_COMPONENT})
            ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(library)}), 0) << library;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static void TearDownTestSuite() {
        for (const char* library : {VL_MORVANEADDIN_COMPONENT, VL_CONDUIT_COMPONENT})
            testing_env::regsvr({QStringLiteral("-u"), QString::fromLocal8Bit(library)});
    }
    void SetUp() override {
        for (const char* label : bl::kLabels)
            fields.insert(QLatin1String(label),
                          repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), QLatin1String(label),
                                                               {QStringLiteral("UC")}));
        resetAddinSettings();
        win::writeString(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kApplicationKey),
                         QLatin1String(AddinRegistryController::kLastLoginValue), QStringLiteral("admin"));
        project = com::LateBound{com::Ptr<com::Dispatchable>(sample.open())};
    }
    void TearDown() override { win::setUserNameOverride(std::nullopt); }

    // The user's steps, sent at once and taken one after another by the environment; what it said
    // besides their "ok"s (a refused step ends with its "error ..." line).
    static QStringList act(testing_env::PeerProcess& environment, const QStringList& steps) {
        for (const QString& step : steps)
            environment.send({step});
        QStringList said;
        for (qsizetype ended = 0; ended < steps.size();) {
            const QString line = environment.line();
            if (line.startsWith(QLatin1String("<no answer")))
                return said << line;
            if (line != QLatin1String("ok"))
                said << line;
            if (line == QLatin1String("ok") || line.startsWith(QLatin1String("error ")))
                ++ended;
        }
        return said;
    }
    int count(const QString& sql, std::initializer_list<QVariant> parameters) {
        return sample.mainDatabase().run(sql, parameters).at(0, 0).toInt();
    }
    // The back-link rows of one field whose value is not `value`.
    int valuesOtherThan(const char* label, const QString& value) {
        return count(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES WHERE FIELDID = ? AND FIELDVALUE <> ?"),
                     {fields.value(QLatin1String(label)), value});
    }
    // Requirement and field pairs holding more than one value: none in a whole project.
    int doubledValues() {
        return count(QStringLiteral("SELECT COUNT(*) FROM (SELECT REQUIREMENTID, FIELDID FROM VLUSERDEFINEDFIELDVALUES "
                                    "GROUP BY REQUIREMENTID, FIELDID HAVING COUNT(*) > 1) D"),
                     {});
    }
    int historyRows(int32_t key) {
        return count(QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTHISTORY WHERE ID = ?"), {key});
    }

    repository::testing::SampleModel sample{GetParam()};
    QHash<QString, int32_t> fields;
    com::LateBound project;
};

// An imported model of many use cases, each linked from a requirement to the model's old file.
// The environment saving it migrates the links and is killed once its saves have begun: every
// requirement is then whole on the old file or the new, and the next run, opening the imported
// model again, moves the rest; no requirement is lost, doubled or saved twice.
TEST_P(MorvaneAddinProcesses, AMigrationKilledWhileItSavesIsFinishedByTheNextRun) {
    constexpr int kUseCases = 1000;
    const QString oldPath = QStringLiteral("\\\\old\\models\\Imported.mdl");
    const QString imported = QDir(sample.folder()).filePath(QStringLiteral("imported/Imported.mdl"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(imported).absolutePath()));
    std::unique_ptr<morvane::Model> built = morvane::testing::generatedModel(kUseCases, 20);
    built->setProfiles({mc::testing::shippedProfile()});
    morvane::testing::associateWithProject(*built, built->root(), sample.mainPath(), project.get("GUID").toString(),
                                           project.get("Name").toString());
    QHash<QString, QString> useCaseNames;  // by unique id
    for (const auto& package : built->root().ownedElements())
        for (const auto& useCase : package->ownedElements())
            useCaseNames.insert(useCase->uniqueId(), useCase->name());
    ASSERT_EQ(useCaseNames.size(), kUseCases);
    morvane::writeModelFile(*built, imported);

    QHash<int32_t, QString> linkedTo;  // requirement key -> use case id
    {
        const com::Ptr<repository::Project> writer = sample.open();
        const int32_t type = sample.main().requirementTypes.value(QStringLiteral("UC"));
        int n = 0;
        for (auto it = useCaseNames.cbegin(); it != useCaseNames.cend(); ++it, ++n) {
            const com::Ptr<repository::Requirement> made =
                writer->createRequirement(QStringLiteral("Old link %1").arg(n), QStringLiteral("Linked"), type, 1);
            made->save();
            const com::LateBound linked{com::Ptr<com::Dispatchable>(made)};
            ASSERT_TRUE(bl::write(linked, it.key(), oldPath, QStringLiteral("UseCase")));
            // As older versions left it: the name and text not yet taken from the use case.
            linked.let("TableFlag", linked.get("TableFlag").toLong() & ~kTakenFromUseCaseFlag);
            linked.call("Save");
            linkedTo.insert(made->key(), it.key());
        }
    }
    QHash<int32_t, int> historyBefore;
    for (auto it = linkedTo.cbegin(); it != linkedTo.cend(); ++it)
        historyBefore.insert(it.key(), historyRows(it.key()));
    const QString requirementsQuery = QStringLiteral("SELECT COUNT(*) FROM VLREQUIREMENTS WHERE COALESCE(DELETED, 0) = 0");
    const int requirementsBefore = count(requirementsQuery, {});

    // The first run: the imported model opened and saved, the migration agreed to, the
    // environment killed once a requirement was saved on the new file.
    int movedAtKill = 0;
    {
        testing_env::PeerProcess environment(QStringLiteral(VL_SCRIPTED_ENVIRONMENT), {},
                                             QStringLiteral("open ") + imported);
        ASSERT_EQ(environment.line(), QStringLiteral("ok"));
        ASSERT_EQ(act(environment, {QStringLiteral("answer 6")}), QStringList());
        environment.send({QStringLiteral("save")});
        const QDeadlineTimer deadline(testing_env::PeerProcess::kWaitMs);
        // The environment's output is read on meanwhile, so that it never waits on a full pipe.
        while ((movedAtKill = valuesOtherThan(bl::kModelPath, oldPath)) == 0 && !deadline.hasExpired())
            QCoreApplication::processEvents();
        ::kill(pid_t(environment.processId()), SIGKILL);
    }
    const int moved = valuesOtherThan(bl::kModelPath, oldPath);
    ASSERT_GT(movedAtKill, 0) << "the migration's saves never began";
    ASSERT_LT(moved, kUseCases) << "the environment was killed after its last save";
    const QString saved = QFileInfo(imported).absolutePath() + QStringLiteral("/Imported.mdx");
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_EQ(doubledValues(), 0);
    EXPECT_EQ(count(requirementsQuery, {}), requirementsBefore);

    // The next run: the imported model opened and saved again, the migration agreed to again.
    {
        testing_env::PeerProcess environment(QStringLiteral(VL_SCRIPTED_ENVIRONMENT), {},
                                             QStringLiteral("open ") + imported);
        ASSERT_EQ(environment.line(), QStringLiteral("ok"));
        EXPECT_EQ(act(environment, {QStringLiteral("answer 6"), QStringLiteral("save"), QStringLiteral("messages")}).size(),
                  1);
        environment.send({QStringLiteral("exit")});
        EXPECT_EQ(environment.line(), QStringLiteral("ok"));
    }
    const QString newPath = formparts::uncOf(saved);
    EXPECT_EQ(valuesOtherThan(bl::kModelPath, newPath), 0);
    EXPECT_EQ(doubledValues(), 0);
    EXPECT_EQ(count(requirementsQuery, {}), requirementsBefore);
    int savedTwice = 0, wrongName = 0;
    project.call("Refresh", true);
    for (auto it = linkedTo.cbegin(); it != linkedTo.cend(); ++it) {
        savedTwice += historyRows(it.key()) - historyBefore.value(it.key()) != 1;
        const com::LateBound requirement = project.object("GetRequirement", it.key(), 1, 2, 0);
        wrongName += requirement.get("Name").toString() != useCaseNames.value(it.value()) ||
                     bl::read(requirement, bl::kItemId, 30) != it.value();
    }
    EXPECT_EQ(savedTwice, 0);
    EXPECT_EQ(wrongName, 0);
}

INSTANTIATE_TEST_SUITE_P(, MorvaneAddinProcesses, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace morvaneaddin
