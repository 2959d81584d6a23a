// Links pointed at a moved model file, the linked projects checked and the links cleared, on the
// sample projects and the stand-in model.
#include "addineventcontroller_test.h"

#include "testing/errornumber.h"

#include <QDir>

namespace calderaddin {
namespace {

using repository::Engine;
using testing::CalderAddinEvents;
namespace id = dispid;

using CalderAddinUpgrade = CalderAddinEvents;

const QString kNewPath = QStringLiteral("/models/moved.mdl");

TEST_P(CalderAddinUpgrade, RequirementsAndDocumentsOfTheUseCasesGetTheNewModelPath) {
    const QString pay = ids.value(QStringLiteral("Pay"));
    struct Case {
        const char* itemId;
        const char* modelPath;
        bool moved;
    };
    const Case cases[] = {
        {"Pay", "/old/shop.mdl", true},
        {"Pay", "/old/SHOP.MDL", true},           // the extension in any letter case
        {"{not-in-model}", "/old/shop.mdl", false},  // a use case the collection does not give
        {"Pay", "/old/shop.cat", false},
    };
    std::vector<com::LateBound> requirements;
    for (const Case& c : cases) {
        requirements.push_back(looseRequirement(int(requirements.size())));
        const QString item = QLatin1String(c.itemId) == QLatin1String("Pay") ? pay : QLatin1String(c.itemId);
        ASSERT_TRUE(modelling::backlink::write(requirements.back(), item, QLatin1String(c.modelPath), QStringLiteral("UseCase")));
    }
    const com::LateBound document = coreDocument();
    modelling::backlink::addDocumentLink(document, QStringLiteral("/old/shop.MDL"), pay);
    modelling::backlink::addDocumentLink(document, QStringLiteral("/old/shop.cat"), ids.value(QStringLiteral("Invoice")));
    modelling::backlink::addDocumentLink(document, QStringLiteral("/old/shop.mdl"), QStringLiteral("{not-in-model}"));

    CalderObject current;
    model().getCalderModel(current);
    const CalderObject useCases = current.object(id::kModelUseCasesOfModel);
    events().UpdateReqsOnUpgrade(project, useCases, kNewPath);
    events().UpdateDocsOnUpgrade(project, useCases, kNewPath);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(modelling::backlink::read(requirements[i], modelling::backlink::kModelPath, 30),
                  cases[i].moved ? kNewPath : QLatin1String(cases[i].modelPath));
    }
    document.call("Refresh");
    const com::LateBound items = document.object("CalderItems");
    const auto fileOf = [&](const QString& key) { return items.object("Item", key, int32_t(1)).get("CtlUnitFile").toString(); };
    EXPECT_EQ(fileOf(pay), kNewPath);
    EXPECT_EQ(fileOf(ids.value(QStringLiteral("Invoice"))), QStringLiteral("/old/shop.cat"));
    EXPECT_EQ(fileOf(QStringLiteral("{not-in-model}")), QStringLiteral("/old/shop.mdl"));

    // A project without any attribute value: nothing to fetch, nothing changes.
    sample.mainDatabase().run(QStringLiteral("DELETE FROM VLUSERDEFINEDFIELDVALUES"));
    events().UpdateReqsOnUpgrade(project, useCases, QStringLiteral("/elsewhere.mdl"));
    EXPECT_EQ(modelling::backlink::read(requirements[0], modelling::backlink::kModelPath, 30), QString());
}

TEST_P(CalderAddinUpgrade, ProjectsCheckedOnceAndBadLinksCleared) {
    CalderObject current;
    model().getCalderModel(current);
    const QString gone = QDir(sample.folder()).filePath(QStringLiteral("Sample.vls.old"));
    const QString mainGuid = project.get("GUID").toString();
    const auto linkTo = [&](const CalderObject& element, const QString& path, const QString& guid) {
        link(element, "VeltraProjectPath", path);
        link(element, "VeltraProjectGuid", guid);
    };
    const CalderObject billing = model().getPackageById(ids.value(QStringLiteral("Billing")));
    const CalderObject view = current.object(id::kModelUseCaseViewCategory);
    linkTo(current, sample.mainPath(), mainGuid);
    // Two packages on one missing file whose path holds the main project's path.
    linkTo(view, gone, QStringLiteral("{GONE}"));
    linkTo(billing, gone, QStringLiteral("{GONE}"));
    linkTo(useCase("Pay"), sample.mainPath(), mainGuid);
    linkTo(useCase("Invoice"), sample.partnerPath(), QString());
    model().AddExternalDocument(QDir(sample.folder()).filePath(QStringLiteral("spec.doc")), useCase("Invoice"));
    link(useCase("Invoice"), "VeltraDocumentName", QStringLiteral("spec.doc"));

    AddinEventController::Projects projects;
    QString bad = QStringLiteral("stale");
    events().CheckValidVeltraProjects(current, projects, bad);
    EXPECT_EQ(bad, gone);
    EXPECT_EQ(projects.size(), 2);
    EXPECT_TRUE(projects.contains(mainGuid));
    EXPECT_EQ(context.projectManager->projects().Count(), 2);

    // An empty list clears nothing; the list clears only what links a listed project.
    events().ClearBadLinks(current, QString());
    EXPECT_EQ(property(billing, "VeltraProjectPath"), gone);
    events().ClearBadLinks(current, bad + QStringLiteral(", /x/Sample"));
    EXPECT_EQ(property(billing, "VeltraProjectPath"), QString());
    EXPECT_EQ(property(view, "VeltraProjectGuid"), QString());
    EXPECT_EQ(property(current, "VeltraProjectPath"), sample.mainPath());
    EXPECT_EQ(property(useCase("Pay"), "VeltraProjectPath"), sample.mainPath());

    // Everything: the model without a GUID keeps its own path; use cases lose links and documents.
    link(current, "VeltraProjectGuid", QString());
    events().ClearAllModelAssociations(current);
    EXPECT_EQ(property(current, "VeltraProjectPath"), sample.mainPath());
    EXPECT_EQ(property(useCase("Pay"), "VeltraProjectPath"), QString());
    EXPECT_EQ(property(useCase("Invoice"), "VeltraProjectPath"), sample.partnerPath())
        << "a use case without a project GUID keeps its links";
    EXPECT_EQ(useCase("Invoice").object(id::kUseCaseExternalDocuments).count(), 0);
}

// The modeller indexes its collections with 16 bits: a model with more use cases than that is
// refused whole with an overflow, one at the limit is cleared to its last use case.
TEST_P(CalderAddinUpgrade, ClearingTheLinksOfAModelTooLargeToWalkStopsWithAnOverflowBeforeAnyChange) {
    const QString bad = QDir(sample.folder()).filePath(QStringLiteral("gone.vls"));
    morvane::Model& stored = *application_->session()->model();
    morvane::Element& view = *stored.root().ownedElements()[0];
    const CalderObject current = app().object(id::kApplicationCurrentModel);
    const auto addUseCases = [&](int32_t upTo) {
        morvane::Element* last = nullptr;
        for (int32_t count = current.object(id::kModelUseCasesOfModel).count(); count < upTo; ++count)
            last = &stored.createElement(view, morvane::metaclass::kUseCase);
        return model().getCalderUseCaseByID(last->uniqueId());
    };
    struct Case {
        int32_t useCases;
        const char* error;  // "" when the links are cleared
    };
    const Case cases[] = {
        {CalderObject::kMaxItemIndex, ""},
        {CalderObject::kMaxItemIndex + 1,
         "The model has 3 packages and 32768 use cases; the modeller's collections are walked up to 32767 items, so "
         "nothing was changed."},
    };
    for (const Case& c : cases) {
        const CalderObject last = addUseCases(c.useCases);
        link(last, "VeltraProjectPath", bad);
        link(current, "VeltraProjectPath", bad);
        const std::optional<com::Error> error = testing_env::errorOf([&] { events().ClearBadLinks(current, bad); });
        const QString expected = QLatin1String(c.error);
        EXPECT_EQ(error ? error->description() : QString(), expected) << c.useCases;
        EXPECT_EQ(error ? error->number() : 0, expected.isEmpty() ? 0 : int32_t(com::kErrOverflow)) << c.useCases;
        EXPECT_EQ(property(last, "VeltraProjectPath"), expected.isEmpty() ? QString() : bad) << c.useCases;
        EXPECT_EQ(property(current, "VeltraProjectPath"), expected.isEmpty() ? QString() : bad) << c.useCases;
    }
    // A walk of its own past the limit raises the overflow instead of reaching another use case.
    EXPECT_EQ(testing_env::errorNumberOf([&] { current.object(id::kModelUseCasesOfModel).item(CalderObject::kMaxItemIndex + 1); }),
              com::kErrOverflow);
}

INSTANTIATE_TEST_SUITE_P(, CalderAddinUpgrade, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
