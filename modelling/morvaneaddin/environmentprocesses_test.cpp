// The modelling environment in processes of its own as users run it (the registered conduit and
// add-in loaded, a scripted user at its screen), against the sample project of each engine: the
// migration of an imported model's links killed while it saves and finished by the next run, and
// two environments of one user working side by side on one project.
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
// The environment saving it migrates the links and is killed once the saved model is there: the
// requirements are then all on the old file or all on the new, and the next run, opening the imported
// model again, moves the rest; no requirement is lost or doubled. Each run saves every linked
// requirement it reaches, in one commit, so those the first run had saved are saved once more.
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
    // environment killed once the saved model is there, while its migration saves.
    const QString saved = QFileInfo(imported).absolutePath() + QStringLiteral("/Imported.mdx");
    {
        testing_env::PeerProcess environment(QStringLiteral(VL_SCRIPTED_ENVIRONMENT), {},
                                             QStringLiteral("open ") + imported);
        ASSERT_EQ(environment.line(), QStringLiteral("ok"));
        ASSERT_EQ(act(environment, {QStringLiteral("answer 6")}), QStringList());
        environment.send({QStringLiteral("save")});
        const QDeadlineTimer deadline(testing_env::PeerProcess::kWaitMs);
        // The environment's output is read on meanwhile, so that it never waits on a full pipe.
        while (!QFileInfo::exists(saved) && !deadline.hasExpired())
            QCoreApplication::processEvents();
        ::kill(pid_t(environment.processId()), SIGKILL);
    }
    // The walk's saves commit together: none of them, or all.
    const int moved = valuesOtherThan(bl::kModelPath, oldPath);
    EXPECT_TRUE(moved == 0 || moved == kUseCases) << moved;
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
    int savedOnce = 0, savedTwice = 0, wrongName = 0;
    project.call("Refresh", true);
    for (auto it = linkedTo.cbegin(); it != linkedTo.cend(); ++it) {
        const int saves = historyRows(it.key()) - historyBefore.value(it.key());
        savedOnce += saves == 1;
        savedTwice += saves == 2;
        const com::LateBound requirement = project.object("GetRequirement", it.key(), 1, 2, 0);
        wrongName += requirement.get("Name").toString() != useCaseNames.value(it.value()) ||
                     bl::read(requirement, bl::kItemId, 30) != it.value();
    }
    EXPECT_EQ(savedTwice, moved);
    EXPECT_EQ(savedOnce, kUseCases - moved);
    EXPECT_EQ(wrongName, 0);
}

// The model file the running-object table's controller reaches through its application; empty
// when the table holds no controller.
QString modelOfTheRunningController() {
    const com::Ptr<com::Dispatchable> controller = com::getActiveObject(kProgId);
    if (!controller)
        return {};
    const com::LateBound application = com::LateBound::of(com::callMethod(*controller, "getMorvaneApplication"));
    return application.object("CurrentModel").call("getFileName").toString();
}

// Two environments of one user on one project at once, each with its own model tied to the
// project and its own add-in: each one's commands write its own links. The desktop
// application's requests by name reach the environment whose model holds the requirement's use
// case, or, when none does, the first registered; each controller's entry goes with its process.
TEST_P(MorvaneAddinProcesses, TwoEnvironmentsOfOneUserOnOneProjectWorkSideBySide) {
    DesktopProcess desktop;
    ASSERT_TRUE(desktop.start(QStringLiteral(VL_DESKTOP_PATH)));
    const com::Ptr<com::Dispatchable> control = com::createObject(u"VlDesktop.Control");
    ASSERT_TRUE(control);
    const QString docType = project.object("DocTypes").object("Item", QStringLiteral("Use-Case Description"), 2).get("GUID").toString();
    const QString reqType = project.object("ReqTypes").object("Item", QStringLiteral("Use Case"), 2).get("GUID").toString();
    const auto newRequirement = [&](const QString& name, const QString& text) {
        const com::LateBound made = com::LateBound::of(
            project.call("CreateRequirement", name, text, QStringLiteral("UC"), 4, QString(), QString(), 0, 0));
        made.call("Save");
        project.call("Refresh", true);
        return project.object("GetRequirement", made.get("GUID").toString(), 9, 4, 0);
    };
    // The second model's "Pay in cash" is tied to this requirement.
    const com::LateBound inCash = newRequirement(QStringLiteral("Pay in cash"), QStringLiteral("Done in Second"));
    const QString inCashGuid = inCash.get("GUID").toString();
    QString inCashId;
    const auto modelFile = [&](const QString& name, const QStringList& useCases, const QString& tiedUseCase) {
        std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
        built->setProfiles({mc::testing::shippedProfile()});
        morvane::Element& root = built->root();
        morvane::testing::associateWithProject(*built, root, sample.mainPath(), project.get("GUID").toString(),
                                               project.get("Name").toString());
        built->setTaggedValue(root, QStringLiteral("Veltra"), mc::ModProxy::PropertyNameText(mc::VELTRADOCTYPE), docType);
        built->setTaggedValue(root, QStringLiteral("Veltra"), mc::ModProxy::PropertyNameText(mc::VELTRAREQTYPE), reqType);
        for (const QString& useCase : useCases) {
            morvane::Element& created = built->createElement(
                morvane::testing::child(root, QStringLiteral("Requirements")), morvane::metaclass::kUseCase);
            built->setText(created, morvane::TextField::Name, useCase);
            built->setText(created, morvane::TextField::Documentation, QStringLiteral("Done in ") + name);
            if (useCase == tiedUseCase) {
                built->setTaggedValue(created, QStringLiteral("Veltra"), mc::ModProxy::PropertyNameText(mc::VELTRAREQUIREMENTID),
                                      inCashGuid);
                inCashId = created.uniqueId();
            }
        }
        // A folder each: the model's units are files beside it.
        const QString file = QDir(sample.folder()).filePath(name + u'/' + name + QStringLiteral(".mdx"));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        morvane::writeModelFile(*built, file);
        return file;
    };
    const QString fileA = modelFile(QStringLiteral("First"), {QStringLiteral("Pay by card"), QStringLiteral("Pay again")}, {});
    const QString fileB = modelFile(QStringLiteral("Second"), {QStringLiteral("Pay by invoice"), QStringLiteral("Pay in cash")},
                                    QStringLiteral("Pay in cash"));
    ASSERT_TRUE(bl::write(inCash, inCashId, formparts::uncOf(fileB), QStringLiteral("UseCase")));
    const auto newDocument = [](const QString& useCase) {
        return QStringList{QStringLiteral("select ") + useCase, QStringLiteral("form frmNameTextInfo cmdOk"),
                           QStringLiteral("command 6"), QStringLiteral("save"), QStringLiteral("messages")};
    };
    const auto documentOf = [&](const QString& file, const QString& useCase) {
        const std::unique_ptr<morvane::Model> read = morvane::readModelFile(file);
        const morvane::Element& element =
            morvane::testing::child(morvane::testing::child(read->root(), QStringLiteral("Requirements")), useCase);
        return std::pair{element.uniqueId(),
                         element.taggedValue(QStringLiteral("Veltra"), mc::ModProxy::PropertyNameText(mc::VELTRADOCUMENTGUID))
                             .value_or(QString())};
    };

    testing_env::PeerProcess first(QStringLiteral(VL_SCRIPTED_ENVIRONMENT), {}, QStringLiteral("open ") + fileA);
    ASSERT_EQ(first.line(), QStringLiteral("ok"));
    EXPECT_EQ(modelOfTheRunningController(), fileA);
    testing_env::PeerProcess second(QStringLiteral(VL_SCRIPTED_ENVIRONMENT), {}, QStringLiteral("open ") + fileB);
    ASSERT_EQ(second.line(), QStringLiteral("ok"));
    EXPECT_EQ(modelOfTheRunningController(), fileA);

    // Each environment's documents, made in turn, are its own model's.
    EXPECT_EQ(act(first, newDocument(QStringLiteral("Pay by card"))), QStringList());
    EXPECT_EQ(act(second, newDocument(QStringLiteral("Pay by invoice"))), QStringList());
    EXPECT_EQ(act(first, newDocument(QStringLiteral("Pay again"))), QStringList());
    project.call("Refresh", true);
    for (const auto& [file, useCase] : {std::pair{fileA, QStringLiteral("Pay by card")}, std::pair{fileB, QStringLiteral("Pay by invoice")},
                                        std::pair{fileA, QStringLiteral("Pay again")}}) {
        SCOPED_TRACE(useCase.toStdString());
        const auto [elementId, documentGuid] = documentOf(file, useCase);
        ASSERT_FALSE(documentGuid.isEmpty());
        const com::LateBound document = project.object("Documents").object("Item", documentGuid, 7);
        ASSERT_TRUE(document);
        EXPECT_EQ(document.get("Name").toString(), useCase);
        const com::LateBound item = document.object("CalderItems").object("Item", elementId, 1);
        ASSERT_TRUE(item);
        EXPECT_EQ(item.get("CtlUnitFile").toString(), formparts::uncOf(file));
    }

    // The desktop's request for "Pay in cash" reaches the second environment, which holds it.
    EXPECT_EQ(com::callMethod(*control, "CallAddin", kProgId, QStringLiteral("DisplayMorvaneUseCase"), inCash.get("Key").toLong()),
              com::Variant(QString()));
    EXPECT_EQ(act(second, {QStringLiteral("selected")}), QStringList{QStringLiteral("selected ") + inCashId});
    EXPECT_FALSE(act(first, {QStringLiteral("selected")}).join(u' ').contains(inCashId));
    // A requirement no environment holds goes to the first, which says the requirement names no model.
    act(first, {QStringLiteral("answer 1")});
    com::callMethod(*control, "CallAddin", kProgId, QStringLiteral("DisplayMorvaneUseCase"),
                    newRequirement(QStringLiteral("Ship"), QStringLiteral("Ships it.")).get("Key").toLong());
    EXPECT_EQ(act(first, {QStringLiteral("messages")}).size(), 1);
    EXPECT_EQ(act(second, {QStringLiteral("messages")}), QStringList());

    // The first environment gone, its controller's entry goes with it; the second one's stays.
    act(first, {QStringLiteral("exit")});
    EXPECT_EQ(modelOfTheRunningController(), fileB);
    act(second, {QStringLiteral("exit")});
    EXPECT_EQ(modelOfTheRunningController(), QString());
}

INSTANTIATE_TEST_SUITE_P(, MorvaneAddinProcesses, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace morvaneaddin
