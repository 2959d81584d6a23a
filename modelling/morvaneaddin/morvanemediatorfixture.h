/*
 * Builds a small model in memory, writes it to a file and opens that file again, so that the tests
 * work on a model loaded as a user would load it. The fixtures stack up: the suite level registers
 * components, the model level prepares the settings, model, context and mediators for each test,
 * and the repository level adds a sample database and opens its main project. The element pointers
 * are filled by `reopen` and point into the opened model, not into the one built in memory. Each
 * `SetUp` relies on what its base has prepared, so the order of the calls matters.
 */
#pragma once

// The model side's tests over the conduit's fixture: the sample with the shipped profile, and in
// its "Requirements" package the package "Inner" holding the use case "Sign up" and the package
// "Deep" with the use case "Pay"; open and current, with the add-in's mediators and event
// controller made.
#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinregistrycontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "modproxy.h"
#include "testing/conduitfixture.h"

#include "dialogstesting.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/tessik/elementobjects.h"
#include "morvane/testing/modelbuilder.h"
#include "repository/model/testing/samplemodel.h"
#include "repository/sample/samplebuilder.h"
#include "testing/regsvr.h"
#include "testing/testenvironment.h"
#include "ui/testing/harness.h"
#include "win/identity.h"
#include "win/registry.h"

#include <gtest/gtest.h>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

// The components the model side's tests use, registered once a suite.
inline void registerModelSideComponents() {
    dialogs::testing::registerComponents({dialogs::testing::Component::Veltra,
                                          dialogs::testing::Component::ResourceServices,
                                          dialogs::testing::Component::Utilities});
    // A failed assertion leaves only this helper, not the function that called it.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_GENERALSERVICES_COMPONENT)}), 0);
}

// No settings of the add-in in the registry; the Windows user "admin".
inline void resetAddinSettings() {
    for (const char* key : {AddinRegistryController::kApplicationKey, AddinRegistryController::kPathMapKey,
                            AddinRegistryController::kPreferencesKey})
        win::regDeleteTree(win::HKEY_CURRENT_USER, QLatin1String(key));
    // The override outlives the test body; `TearDown` takes it back with `std::nullopt`.
    win::setUserNameOverride(QStringLiteral("admin"));
}

// The conduit's environment with the add-in's model-side components registered for the suite.
class ModelSideConduitFixture : public mc::testing::ConduitFixture {
protected:
    // Hides the base's static function of the same name, so the base's suite setup runs only
    // because it is called here.
    static void SetUpTestSuite() {
        ConduitFixture::SetUpTestSuite();
        registerModelSideComponents();
    }
};

class MorvaneAddinModel : public ModelSideConduitFixture {
protected:
    void SetUp() override {
        ConduitFixture::SetUp();
        installController();
        shell = startShell();
        // Clears the settings before the context is activated further down, so that settings left
        // by an earlier test are gone by then.
        resetAddinSettings();
        std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
        built->setProfiles({mc::testing::shippedProfile()});
        morvane::Element& owner = morvane::testing::child(built->root(), QStringLiteral("Requirements"));
        // "Log on" without its requirement: a use case of no association.
        built->clearTaggedValue(morvane::testing::child(owner, QStringLiteral("Log on")), QStringLiteral("Veltra"),
                                QStringLiteral("VeltraRequirementId"));
        morvane::Element& innerPackage = named(*built, owner, morvane::metaclass::kPackage, QStringLiteral("Inner"));
        named(*built, innerPackage, morvane::metaclass::kUseCase, QStringLiteral("Sign up"));
        morvane::Element& deep = named(*built, innerPackage, morvane::metaclass::kPackage, QStringLiteral("Deep"));
        named(*built, deep, morvane::metaclass::kUseCase, QStringLiteral("Pay"));
        const QString path = folder + QStringLiteral("/sample.mdx");
        // Only the file carries the model on: `built` is destroyed when `SetUp` ends, so
        // references such as `owner` and `deep` must not be kept in members.
        morvane::writeModelFile(*built, path);
        // Fills `model` and the element pointers from the opened file.
        reopen(path);
        context.loadResources(testing_env::processFolder());
        context.activate();
        // The fixture and the context share ownership of this one mediator, so `mediator()` and
        // code that goes through the context see the same object.
        morvane = std::make_shared<MorvaneMediator>(context);
        morvane->setMorvaneApplication(mc::ModProxy::GetApplication());
        context.g_oMorvaneMediator = morvane;
        context.g_oAddinEventController = std::make_shared<AddinEventController>(context);
    }
    void TearDown() override {
        // The context is shut down while the base's environment still stands; the base's
        // `TearDown` comes last.
        context.deactivate();
        win::setUserNameOverride(std::nullopt);
        ConduitFixture::TearDown();
    }
    // Opens the model file as the user does and makes it current (a plain sample has no "Inner").
    void reopen(const QString& path) {
        model = &user->open(path);
        ASSERT_TRUE(mc::ModProxy::SetCurrentModel(sessionObject->wrap(*model)));
        ASSERT_TRUE(mc::ModProxy::GetApplication()->CurrentModel()->UpgradeProfile());
        requirements = &morvane::testing::child(model->root(), QStringLiteral("Requirements"));
        logOn = &morvane::testing::child(*requirements, QStringLiteral("Log on"));
        actor = &morvane::testing::child(*requirements, QStringLiteral("User"));
        // `findChild` gives null where there is no "Inner", and the three pointers below are then
        // left unassigned. The other elements are required and fetched with `child`.
        if (const morvane::Element* found = findChild(*requirements, QStringLiteral("Inner"))) {
            inner = found;
            secondUseCase = &morvane::testing::child(*inner, QStringLiteral("Sign up"));
            deepUseCase = &morvane::testing::child(morvane::testing::child(*inner, QStringLiteral("Deep")),
                                                   QStringLiteral("Pay"));
        }
        invoice = &morvane::testing::child(morvane::testing::child(model->root(), QStringLiteral("Billing")),
                                           QStringLiteral("Invoice"));
    }
    // The element the environment's last add-in command was invoked on; none for nullptr.
    void select(const morvane::Element* element) {
        // Both arms of the conditional need the same type, hence the explicit empty `Ptr` for no
        // element.
        mc::ModProxy::SetSavedElement(
            element ? tessik::wrapElement(sessionObject, *model, *element).query<tessik::TessikElementReference>()
                    : tessik::Ptr<tessik::TessikElementReference>());
    }
    // Writes below one of the keys `resetAddinSettings` deletes, so the next test's `SetUp`
    // removes the entry again.
    void setPathMap(const QString& name, const QString& value) {
        win::writeString(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kPathMapKey), name, value);
    }
    MorvaneMediator::Model currentModel() { return mc::ModProxy::GetApplication()->CurrentModel(); }
    MorvaneMediator& mediator() { return *morvane; }
    AddinEventController& events() { return *context.g_oAddinEventController; }

    // Declared before `context`, so it is constructed first and destroyed after it.
    ui::testing::Harness harness;
    AddinContext context;
    std::shared_ptr<MorvaneMediator> morvane;
    // This pointer and the element pointers below are borrowed: the fixture never deletes them.
    morvane::Model* model = nullptr;
    const morvane::Element* requirements = nullptr;
    const morvane::Element* logOn = nullptr;
    const morvane::Element* actor = nullptr;
    const morvane::Element* inner = nullptr;
    const morvane::Element* secondUseCase = nullptr;
    const morvane::Element* deepUseCase = nullptr;
    const morvane::Element* invoice = nullptr;

private:
    // Looks at direct children only and returns the first of that name. From "Requirements" it
    // finds "Inner" but not "Pay", which lies two packages deeper.
    static const morvane::Element* findChild(const morvane::Element& owner, const QString& name) {
        for (const auto& owned : owner.ownedElements()) {
            if (owned->name() == name)
                return owned.get();
        }
        return nullptr;
    }
    // Returns the new element so that it can be the owner of the next one, as "Inner" is for
    // "Deep".
    static morvane::Element& named(morvane::Model& built, morvane::Element& owner, int32_t metaclassId,
                                   const QString& name) {
        morvane::Element& element = built.createElement(owner, metaclassId);
        built.setText(element, morvane::TextField::Name, name);
        return element;
    }
};

// With the sample projects of one engine, the back-link attributes on the "UC" type, and the main
// project open for the model.
class MorvaneAddinModelRepository : public MorvaneAddinModel, public ::testing::WithParamInterface<repository::Engine> {
protected:
    void SetUp() override {
        // The attributes go into the database before the project is opened at the end of `SetUp`,
        // so the opened project can already have them.
        for (const QString& label : {QStringLiteral("CalderItemID"), QStringLiteral("CalderModelPath"),
                                     QStringLiteral("CalderType")})
            repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), label,
                                                 {QStringLiteral("UC")});
        MorvaneAddinModel::SetUp();
        path = sample.mainPath();
        // Fills `project`, which `useCaseRequirement` reads; it needs the context that the base's
        // `SetUp` has prepared.
        ASSERT_EQ(context.g_oVeltraMediator->OpenVeltraProjectThruCOM(path, project, true), VeltraMediator::kDone);
    }
    QString modelValue(mc::PropertyName code) {
        return currentModel()->GetPropertyValue(code, com::Variant::missing());
    }
    com::LateBound useCaseRequirement() {
        // Takes the first key made of "UC" and a digit: "UC1" matches, "UC" and "UCX1" do not. The
        // size test keeps `at(2)` within the string. Without a match the result is an empty
        // object.
        for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend(); ++it)
            if (it.key().startsWith(QStringLiteral("UC")) && it.key().size() > 2 && it.key().at(2).isDigit())
                return project.object("GetRequirement", it.value(), 1, 2, 0);
        return {};
    }

    // Initialised with the fixture object, before `SetUp` runs, for the engine of the current test
    // parameter.
    repository::testing::SampleModel sample{GetParam()};
    QString path;
    com::LateBound project;
};

}  // namespace morvaneaddin
