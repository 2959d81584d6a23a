// The whole model's traceability update over 2,000 design elements linked to 2,000 requirements,
// beside a plain loop that reads each requirement by GUID, gives it the element's name and text
// and saves it, on each engine; and the statements it runs per element, the same for every one.
#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "addinregistrycontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "modproxy.h"
#include "morvaneapplication.h"
#include "testing/conduitfixture.h"

#include "dialogstesting.h"
#include "modelling/shared/backlinkattrs.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/ratiobenchmark.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/testing/harness.h"
#include "win/identity.h"
#include "win/registry.h"
#include "testing/offscreenapplication.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

namespace mc = vlmorvaneconduit;
using mc::ModProxy;

// Keep this divisible by 4: the statement counts below use a quarter, a half and the whole (500,
// 1,000 and 2,000), and their comparison relies on exact steps.
constexpr int kElements = 2000;
constexpr int kPackages = 20;
constexpr int kRounds = 5;
constexpr int kOk = 1;
constexpr int32_t kSummaryText = 1163;

// What the model file was given for one element, kept so that the baseline can write the same
// values and the counting passes can take links away and put them back.
struct Linked {
    QString elementId;
    QString name;
    QString text;
    QString requirementGuid;
};

// The model of the elements, each tied to the project and its requirement; the model tied to the project.
void writeModel(const QString& file, const QString& projectPath, const QString& projectGuid, std::vector<Linked>& links,
                const std::function<QString(int, const QString& id, const QString& name, const QString& text)>& link) {
    morvane::Model model(QStringLiteral("Design"));
    model.setProfiles({mc::testing::shippedProfile()});
    const QString profile = QStringLiteral("Veltra");
    model.setTaggedValue(model.root(), profile, QStringLiteral("VeltraProjectPath"), projectPath);
    model.setTaggedValue(model.root(), profile, QStringLiteral("VeltraProjectGuid"), projectGuid);
    std::vector<morvane::Element*> packages;
    for (int p = 0; p < kPackages; ++p) {
        morvane::Element& package = model.createElement(model.root(), morvane::metaclass::kPackage);
        model.setText(package, morvane::TextField::Name, QStringLiteral("Design %1").arg(p));
        packages.push_back(&package);
    }
    for (int i = 0; i < kElements; ++i) {
        // Elements go round the packages in turn: element 21 lands in package 1 (21 % 20), and
        // each package ends up with 100.
        morvane::Element& element = model.createElement(*packages[size_t(i % kPackages)], morvane::metaclass::kClass);
        const QString name = QStringLiteral("Element %1").arg(i);
        const QString text = QStringLiteral("What element %1 does.").arg(i);
        model.setText(element, morvane::TextField::Name, name);
        model.setText(element, morvane::TextField::Documentation, text);
        // The callback makes the requirement and returns its GUID. It runs here because it needs
        // the element's id for the back link, and the tag written below needs the GUID.
        const QString guid = link(i, element.uniqueId(), name, text);
        model.setTaggedValue(element, profile, QStringLiteral("VeltraProjectPath"), projectPath);
        model.setTaggedValue(element, profile, QStringLiteral("VeltraProjectGuid"), projectGuid);
        model.setTaggedValue(element, profile, QStringLiteral("VeltraRequirementId"), guid);
        model.setTaggedValue(element, profile, QStringLiteral("Requirement"), QStringLiteral("UC%1").arg(i));
        links.push_back({element.uniqueId(), name, text, guid});
    }
    morvane::writeModelFile(model, file);
}

// Prepares the repository, model file and add-in, counts statements with untimed passes, and only
// then hands the add-in's pass and the plain loop to the comparison. The counting has to precede
// the timing because it also brings the requirements to a steady state.
void UpdateAllTraceabilityOf2000DesignElements(benchmark::State& state, repository::Engine engine) {
    testing_env::offscreenApplication();
    dialogs::testing::registerComponents({dialogs::testing::Component::Veltra,
                                          dialogs::testing::Component::ResourceServices,
                                          dialogs::testing::Component::Utilities});
    testing_env::regsvr({QStringLiteral(VL_GENERALSERVICES_COMPONENT)});
    // Settings already stored under the current user would otherwise carry over into the
    // measurement.
    for (const char* key : {morvaneaddin::AddinRegistryController::kApplicationKey,
                            morvaneaddin::AddinRegistryController::kPathMapKey,
                            morvaneaddin::AddinRegistryController::kPreferencesKey})
        win::regDeleteTree(win::HKEY_CURRENT_USER, QLatin1String(key));
    win::setUserNameOverride(QStringLiteral("admin"));

    repository::testing::SampleModel sample(engine);
    // The back-link attributes are added to the type before a project is opened and requirements
    // are created, since each requirement gets its back link as soon as it is made.
    for (const char* label : modelling::backlink::kLabels)
        repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), QLatin1String(label), {QStringLiteral("UC")});
    const QString modelFile = sample.folder() + QStringLiteral("/design.mdx");
    std::vector<Linked> links;
    {
        // This project serves only to write the requirements; its reference ends with the block,
        // before the add-in opens its own.
        const com::Ptr<repository::Project> writer = sample.open();
        const int32_t type = sample.main().requirementTypes.value(QStringLiteral("UC"));
        writeModel(modelFile, sample.mainPath(), sample.main().project.guid, links,
                   [&](int i, const QString& id, const QString&, const QString&) {
                       // Names and texts start out different from the elements': requirement 7 is
                       // "Design requirement 7" with the text "Before", while its element is
                       // "Element 7". The first pass therefore has real changes to write.
                       const com::Ptr<repository::Requirement> made = writer->createRequirement(
                           QStringLiteral("Design requirement %1").arg(i), QStringLiteral("Before"), type, 1);
                       // Saved first; the back link is written and the GUID read from the saved
                       // requirement.
                       made->save();
                       const com::LateBound late{com::Ptr<com::Dispatchable>(made)};
                       modelling::backlink::write(late, id, modelFile, QStringLiteral("Class"));
                       return late.get("GUID").toString();
                   });
    }
    // The model read back from the file becomes the current one before the application object is
    // made, and the pass works on that application's current model.
    ModProxy::SetCurrentModel(ModProxy::GetSession()->openModel(modelFile));
    ModProxy::SetApplication(com::makeObject<mc::MorvaneApplication>());
    ModProxy::GetApplication()->CurrentModel()->UpgradeProfile();

    morvaneaddin::AddinContext context;
    // The resource texts are needed by the pass below as well, which looks up the summary text to
    // recognise its message box.
    context.loadResources(testing_env::processFolder());
    context.activate();
    context.g_oMorvaneMediator = std::make_shared<morvaneaddin::MorvaneMediator>(context);
    context.g_oMorvaneMediator->setMorvaneApplication(ModProxy::GetApplication());
    context.g_oAddinEventController = std::make_shared<morvaneaddin::AddinEventController>(context);
    auto menu = std::make_shared<morvaneaddin::AddinMenuController>(context);
    context.g_oAddinMenuController = menu;
    ui::testing::Harness harness;

    // The add-in's own project (the one its pass opens) counts the statements.
    QString path = sample.mainPath();
    // Opened through the mediator, with the path and GUID that are also stored in the model, so
    // that the counter watches the database the pass uses.
    com::LateBound opened;
    context.g_oVeltraMediator->getVeltraProjectFromPath(path, sample.main().project.guid, opened);
    // The counter needs the database of the C++ project, so the late-bound object is turned back
    // into one; without it there is nothing to count.
    const com::Ptr<repository::Project> own = com::objectAs<repository::Project>(opened.variant());
    if (!own) {
        state.SkipWithError("the add-in's project was not opened");
        return;
    }
    repository::testing::StatementCounter counter(own->database());
    // The update ends with a summary message, so its answer is queued before each pass; otherwise
    // the box would wait for a user.
    const auto pass = [&] {
        harness.answerNextMessageBox(kOk, context.text(kSummaryText));
        menu->UpdateAllTraceability();
    };
    // Statements of passes over 500, 1,000 and 2,000 linked elements (the others unlinked), after
    // a first pass that gave every requirement its element's name and text (a first write of a
    // requirement's values runs more statements than writing the same values again).
    const auto model = ModProxy::GetApplication()->CurrentModel();
    // Links the first `linkedCount` elements and empties the requirement id of the rest: with 500,
    // elements 0 to 499 are linked and 500 to 1,999 are not. The counter is reset after this
    // relinking, so the count covers the pass alone.
    const auto statementsOver = [&](int linkedCount) {
        for (int i = 0; i < kElements; ++i)
            model->FindItemWithID(links[size_t(i)].elementId)
                ->CreateProperty(mc::VELTRAREQUIREMENTID, i < linkedCount ? links[size_t(i)].requirementGuid : QString());
        counter.reset();
        pass();
        return counter.count();
    };
    pass();
    const int over500 = statementsOver(kElements / 4);
    const int over1000 = statementsOver(kElements / 2);
    // The full count runs last because it leaves all 2,000 elements linked again, as the timed
    // passes need.
    const int over2000 = statementsOver(kElements);
    // Subtracting two counts cancels the part that does not depend on the number of elements. With
    // 7 statements per element and 30 fixed, 14,030 - 7,030 = 7,000, and divided by 1,000 that
    // gives 7.
    const int perElement = (over2000 - over1000) / (kElements / 2);

    // The baseline has a project of its own, apart from the one the add-in opened.
    const com::Ptr<repository::Project> plain = sample.open();
    int plainSaved = 0;
    vl::benchmarking::compareWithBaseline(
        state, 1, pass,
        [&] {
            // Set back on each run, so that the check afterwards sees one run's saves and not the
            // sum of several.
            plainSaved = 0;
            for (const Linked& link : links) {
                const com::Ptr<repository::Requirement> requirement =
                    plain->getRequirement(com::Variant(link.requirementGuid), 9, 4, com::Variant(0));
                requirement->setName(link.name);
                requirement->setText(link.text);
                requirement->save();
                ++plainSaved;
            }
        },
        vl::benchmarking::Timing::Wall);
    state.counters["statements_per_element"] = perElement;
    // What remains after the per-element share: in the example above, 7,030 - 7 * 1,000 = 30.
    state.counters["statements_fixed"] = over1000 - perElement * (kElements / 2);
    if (plainSaved != kElements)
        state.SkipWithError("the plain loop did not save every requirement");
    // Going from 1,000 to 2,000 elements adds twice as many elements as going from 500 to 1,000,
    // so an even cost must add exactly twice the statements: 7,000 against 2 * 3,500. The integer
    // division above could hide a small deviation; this comparison does not.
    if (over2000 - over1000 != 2 * (over1000 - over500))
        state.SkipWithError("the statements per element are not the same for every element");
    const com::Ptr<repository::Requirement> last =
        plain->getRequirement(com::Variant(links.back().requirementGuid), 9, 4, com::Variant(0));
    if (!last || last->name() != links.back().name)
        state.SkipWithError("the pass did not write the element's name");
    context.deactivate();
    win::setUserNameOverride(std::nullopt);
}
// One registration per engine, with a fixed number of rounds, since a single pass already covers
// 2,000 elements.
BENCHMARK_CAPTURE(UpdateAllTraceabilityOf2000DesignElements, SQLite, repository::Engine::SQLite)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);
BENCHMARK_CAPTURE(UpdateAllTraceabilityOf2000DesignElements, PostgreSQL, repository::Engine::PostgreSQL)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kRounds);

}  // namespace
