// The wrappers over a model the user has open: transactions, reporting and quiet members,
// tagged values and the profile upgrade, queries, collections, diagrams, units, the path map.
#include "addincontroller.h"
#include "collections.h"
#include "modproxy.h"
#include "morvaneapplication.h"
#include "morvanemodel.h"
#include "morvanepathmap.h"
#include "testing/conduitfixture.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/tessik/elementobjects.h"
#include "morvane/testing/modelbuilder.h"

#include "com/latebound.h"
#include "ui/windowhandles.h"
#include "win/registry.h"

#include <QWidget>

namespace vlmorvaneconduit::testing {
namespace {

using morvane::testing::child;

const QString kProfile = QStringLiteral("Veltra");

// The profile "Veltra" as the product ships it: the Package and UseCase tag sets, both to be
// upgraded, each defining every repository property.
class ConduitWrappers : public ConduitFixture {
protected:
    void SetUp() override {
        ConduitFixture::SetUp();
        installController();
        shell = startShell();
    }
    // The sample, with the shipped profile when asked, open and current.
    void open(bool shipped) {
        std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
        if (shipped) {
            built->setProfiles({shippedProfile()});
        }
        const QString path = folder + QStringLiteral("/model.mdx");
        morvane::writeModelFile(*built, path);
        model = &user->open(path);
        ASSERT_TRUE(ModProxy::SetCurrentModel(sessionObject->wrap(*model)));
        current = ModProxy::GetCurrentModel();
        requirements = &child(model->root(), QStringLiteral("Requirements"));
        logOn = &child(*requirements, QStringLiteral("Log on"));
        invoice = &child(child(model->root(), QStringLiteral("Billing")), QStringLiteral("Invoice"));
    }
    const morvane::Profile& profile() const { return *model->profile(kProfile); }
    const morvane::TagSet* tagSet(const char* name) const {
        for (const morvane::TagSet& set : profile().tagSets) {
            if (set.name == QLatin1String(name)) {
                return &set;
            }
        }
        return nullptr;
    }
    QString value(const morvane::Element& element, const QString& tag) const {
        const std::optional<QString> found = element.taggedValue(kProfile, tag);
        return found.value_or(QStringLiteral("(none)"));
    }

    morvane::Model* model = nullptr;
    Ptr<IMorvaneModel> current;
    morvane::Element* requirements = nullptr;
    morvane::Element* logOn = nullptr;
    morvane::Element* invoice = nullptr;
};

class ConduitStartUpWindow : public ConduitFixture {};

// The conduit's error: its number, source and description.
struct Raised {
    int32_t number = 0;
    QString source;
    QString description;
};

template <class F>
Raised raisedBy(F&& call) {
    try {
        call();
    } catch (const com::Error& error) {
        return {error.number(), error.source(), error.description()};
    }
    return {};
}

TEST_F(ConduitWrappers, EachMemberRunsInATransactionNamedAfterItOrJoinsAnOpenOne) {
    open(true);
    const Ptr<IMorvaneItem> item = itemOf(*model, *logOn);
    const Ptr<IMorvanePkg> package = item->ParentPackage();
    const struct {
        const char* expected;
        std::function<void()> call;
    } cases[] = {
        {"1 VlMorvaneConduit.MorvaneItem.Name", [&] { item->Name(); }},
        {"2 VlMorvaneConduit.MorvaneItem.Documentation", [&] { item->setDocumentation(QStringLiteral("New")); }},
        {"1 VlMorvaneConduit.MorvaneItem.Model", [&] { item->model(); }},
        {"1 VlMorvaneConduit.MorvaneItem.GetUniqueID", [&] { item->GetUniqueID(); }},
        {"1 VlMorvaneConduit.MorvaneModel.getName", [&] { current->Name(); }},
        {"2 VlMorvaneConduit.MorvaneModel.CreateProperty", [&] { current->CreateProperty(PROJECTNAME, QStringLiteral("P")); }},
        {"1 VlMorvaneConduit.MorvaneModel.GetAllDiagrams", [&] { current->GetAllDiagrams(); }},
        {"2 VlMorvaneConduit.MorvanePkg.AddUseCase", [&] { package->AddUseCase(QStringLiteral("Pay")); }},
    };
    for (const auto& c : cases) {
        const qsizetype before = transactions().size();
        c.call();
        EXPECT_EQ(transactions().value(before), QString::fromLatin1(c.expected));
    }

    // The ids of a collection's entries are read inside the filler's transaction.
    const qsizetype before = transactions().size();
    current->GetAllItems();
    EXPECT_EQ(transactions().mid(before), QStringList{QStringLiteral("1 VlMorvaneConduit.MorvaneModel.GetAllItems")});
    const tessik::Ptr<tessik::TessikClient> client = ModProxy::GetClient();
    client->beginTransaction(2, QStringLiteral("outer"), true);
    EXPECT_EQ(item->GetUniqueID(), logOn->uniqueId());
    EXPECT_EQ(item->IdentifyClass(), ItemKind::UML_USECASE);
    client->endTransaction();
    EXPECT_EQ(transactions().last(), QStringLiteral("2 outer"));
}

TEST_F(ConduitWrappers, ReportingMembersPileTheirMessagesAndQuietOnesAnswerNeutrally) {
    open(true);
    const Ptr<IMorvaneItem> gone = itemOf(*model, child(*requirements, QStringLiteral("User")));
    user->remove(*model, child(*requirements, QStringLiteral("User")));
    const Raised name = raisedBy([&] { gone->Name(); });
    EXPECT_EQ(name.number, static_cast<int32_t>(0x80040000u));
    EXPECT_EQ(name.source, QStringLiteral("VlMorvaneConduit.MorvaneItem.Name"));
    EXPECT_TRUE(name.description.startsWith(QStringLiteral("The name of the element could not be read.\r\n"))) << name.description.toStdString();
    EXPECT_EQ(gone->GetPropertyValue(VeltraProjectPath), QString());
    EXPECT_FALSE(session().client(QString::fromLatin1(kClientName))->isInTransaction(morvane::TransactionMode::Read));

    // Three levels: the model's member, the query, the model services.
    sessionObject->faults().raise(QStringLiteral("TessikQueryHost.Execute"), com::kErrDiskFull);
    const Raised useCases = raisedBy([&] { current->GetAllUseCases(); });
    sessionObject->faults().clearAll();
    EXPECT_EQ(useCases.description, QStringLiteral("The use cases of the model could not be listed.\r\n"
                                                   "The use cases of the model could not be listed.\r\n"
                                                   "TessikQueryHost.Execute failed (a fault switched on for a test)."));
    EXPECT_EQ(raisedBy([&] { current->FindItemWithID(QStringLiteral("nope")); }).description,
              QStringLiteral("The model has no element with the id nope.\r\n") + com::standardErrorText(com::kErrInvalidProcedureCall));

    // A model closed under its wrapper.
    const Ptr<IMorvaneItem> item = itemOf(*model, *logOn);
    user->close(*model);
    EXPECT_TRUE(raisedBy([&] { current->Name(); }).description.startsWith(QStringLiteral("The name of the model could not be read.")));
    EXPECT_TRUE(raisedBy([&] { item->Documentation(); }).description.startsWith(QStringLiteral("The documentation of the element")));
    EXPECT_FALSE(current->IsProfileApplied());
    EXPECT_EQ(current->GetPropertyValue(VeltraProjectPath, com::Variant::missing()), QString());
}

TEST_F(ConduitWrappers, ATagSetIsReferredToWhileAVisibleValueOfItRemains) {
    open(true);
    const Ptr<IMorvaneItem> useCase = itemOf(*model, *logOn);
    const QString useCaseSet = QString::fromLatin1(kUseCaseTagSet);
    EXPECT_TRUE(useCase->CreateProperty(VeltraProjectPath, QStringLiteral("\\\\server\\p.rqs")));
    EXPECT_TRUE(logOn->tagSetReferences().contains(useCaseSet));
    EXPECT_EQ(useCase->GetPropertyValue(VeltraProjectPath), QStringLiteral("\\\\server\\p.rqs"));
    EXPECT_TRUE(useCase->CreateProperty(VELTRAPROJECTGUID, QStringLiteral("{G}")));
    // Clearing the visible value leaves only an internal one: the reference goes.
    EXPECT_TRUE(useCase->CreateProperty(VeltraProjectPath, QString()));
    EXPECT_EQ(value(*logOn, QStringLiteral("VeltraProjectPath")), QStringLiteral("(none)"));
    EXPECT_FALSE(logOn->tagSetReferences().contains(useCaseSet));
    // Without the reference the hidden value is still cleared, as is one written without it.
    EXPECT_TRUE(useCase->CreateProperty(VELTRAPROJECTGUID, QString()));
    EXPECT_EQ(value(*logOn, QStringLiteral("VeltraProjectGuid")), QStringLiteral("(none)"));
    {
        morvane::Client& client = session().registerClient(QStringLiteral("setup"));
        client.beginTransaction(morvane::TransactionMode::Write, QStringLiteral("setup"));
        model->setTaggedValue(*logOn, kProfile, QStringLiteral("VeltraRequirementId"), QStringLiteral("{R}"));
        client.endTransaction();
    }
    EXPECT_TRUE(useCase->CreateProperty(VELTRAREQUIREMENTID, QString()));
    EXPECT_EQ(value(*logOn, QStringLiteral("VeltraRequirementId")), QStringLiteral("(none)"));
    EXPECT_FALSE(logOn->tagSetReferences().contains(useCaseSet));

    // Packages and the model write to the Package set; other elements to the Design set,
    // which the shipped profile lacks: nothing is stored and the caller is told.
    EXPECT_TRUE(current->CreateProperty(PROJECTNAME, QStringLiteral("Sample")));
    EXPECT_TRUE(model->root().tagSetReferences().contains(QString::fromLatin1(kPackageTagSet)));
    EXPECT_FALSE(itemOf(*model, *invoice)->CreateProperty(VeltraProjectPath, QStringLiteral("x")));
    EXPECT_EQ(value(*invoice, QStringLiteral("VeltraProjectPath")), QStringLiteral("(none)"));
}

TEST_F(ConduitWrappers, AProfileWithoutTheTagSetsStoresNothing) {
    open(false);
    EXPECT_FALSE(itemOf(*model, *logOn)->CreateProperty(REQUIREMENT, QStringLiteral("R1")));
    EXPECT_EQ(value(*logOn, QStringLiteral("Requirement")), QStringLiteral("(none)"));
    EXPECT_TRUE(itemOf(*model, *logOn)->CreateProperty(REQUIREMENT, QString()));
}

TEST_F(ConduitWrappers, TheDesignUpgradeRunTwiceMakesOneSetAndRewritesTheProjectIds) {
    open(true);
    {
        morvane::Client& client = session().registerClient(QStringLiteral("setup"));
        client.beginTransaction(morvane::TransactionMode::Write, QStringLiteral("setup"));
        model->setTaggedValue(*invoice, kProfile, QStringLiteral("VeltraProjectGuid"), QStringLiteral("{G}"));
        client.endTransaction();
    }
    EXPECT_TRUE(current->UpgradeProfile());
    EXPECT_TRUE(current->UpgradeProfile());
    int designSets = 0;
    for (const morvane::TagSet& set : profile().tagSets) {
        designSets += set.name == QLatin1String(kDesignTagSet) ? 1 : 0;
    }
    ASSERT_EQ(designSets, 1);
    const morvane::TagSet& design = *tagSet(kDesignTagSet);
    EXPECT_EQ(design.baseClasses.count(QStringLiteral("Artifact")), 1);
    ASSERT_EQ(design.definitions.size(), 7u);
    EXPECT_EQ(design.definitions[0].name, QStringLiteral("VeltraProjectPath"));
    EXPECT_EQ(design.definitions[0].secondResourceId, 1030);
    EXPECT_TRUE(design.definitions[2].internal);
    EXPECT_EQ(profile().resourceLibrary, QStringLiteral("VeltraUI.dll"));
    EXPECT_FALSE(tagSet(kPackageTagSet)->needsUpgrade);
    const morvane::TagDefinition& packagePath = tagSet(kPackageTagSet)->definitions[0];
    EXPECT_EQ(packagePath.resourceId, 1000);
    EXPECT_EQ(packagePath.secondResourceId, 1042);
    EXPECT_EQ(tagSet(kUseCaseTagSet)->definitions[0].secondResourceId, 1030);
    // The class's project id went through the Design set; only internal values: no reference.
    EXPECT_EQ(value(*invoice, QStringLiteral("VeltraProjectGuid")), QStringLiteral("{G}"));
    EXPECT_FALSE(model->isProfileUpgradeRequired());
}

TEST_F(ConduitWrappers, QueriesKeepToTheirScope) {
    open(true);
    user->paste(*model, *requirements, morvane::metaclass::kPackage, QStringLiteral("Inner"));
    morvane::Element& inner = child(*requirements, QStringLiteral("Inner"));
    user->paste(*model, inner, morvane::metaclass::kUseCase, QStringLiteral("Deep"));

    const auto names = [](const auto& collection) {
        QStringList found;
        for (int16_t i = 1; i <= collection->count(); ++i) {
            found.append(collection->GetAt(i)->Name());
        }
        return found;
    };
    EXPECT_EQ(names(current->GetAllPackages()), (QStringList{QStringLiteral("Sample"), QStringLiteral("Requirements"),
                                                             QStringLiteral("Inner"), QStringLiteral("Billing")}));
    EXPECT_EQ(names(current->Packages()), (QStringList{QStringLiteral("Requirements"), QStringLiteral("Billing")}));
    const Ptr<IMorvanePkg> package = current->FindPackageWithID(requirements->uniqueId());
    EXPECT_EQ(names(package->Packages()), QStringList{QStringLiteral("Inner")});
    EXPECT_EQ(names(package->UseCases()), QStringList{QStringLiteral("Log on")});
    EXPECT_EQ(names(package->GetAllUseCases()), (QStringList{QStringLiteral("Log on"), QStringLiteral("Deep")}));
    EXPECT_EQ(names(current->GetAllUseCases()), (QStringList{QStringLiteral("Log on"), QStringLiteral("Deep")}));
    EXPECT_FALSE(package->IsRoot());
    EXPECT_TRUE(current->FindPackageWithID(model->root().uniqueId())->IsRoot());
    EXPECT_TRUE(package->TopLevel());
}

TEST_F(ConduitWrappers, CollectionsByPositionAndByIdWithoutCase) {
    open(true);
    const Ptr<IMorvaneItemCollection> items = current->GetAllItems();
    const int32_t count = items->count();
    ASSERT_GT(count, 0);
    EXPECT_EQ(raisedBy([&] { items->GetAt(0); }).number, com::kErrSubscriptOutOfRange);
    EXPECT_EQ(raisedBy([&] { items->GetAt(static_cast<int16_t>(count + 1)); }).number, com::kErrSubscriptOutOfRange);
    EXPECT_EQ(items->GetWithUniqueID(logOn->uniqueId().toLower())->Name(), QStringLiteral("Log on"));
    EXPECT_EQ(raisedBy([&] { items->GetWithUniqueID(QStringLiteral("{none}")); }).number, com::kErrInvalidProcedureCall);

    // A second entry of an id already keyed is kept, by position only.
    const Ptr<MorvaneItemCollection> twice = com::makeObject<MorvaneItemCollection>();
    const tessik::Ptr<tessik::TessikElement> element = tessik::wrapElement(sessionObject, *model, *logOn);
    twice->add(element);
    twice->add(element);
    EXPECT_EQ(twice->count(), 2);
    EXPECT_EQ(twice->GetWithUniqueID(logOn->uniqueId()), twice->GetAt(1));
    EXPECT_NE(twice->GetAt(1), twice->GetAt(2));
    EXPECT_EQ(twice->GetAt(2), twice->GetAt(2));

    EXPECT_EQ(current->GetAllPackages()->GetFirst(QStringLiteral("Billing"))->Name(), QStringLiteral("Billing"));
    EXPECT_EQ(current->GetAllPackages()->GetFirst(QStringLiteral("billing"))->Name(), QStringLiteral("Billing"));
    EXPECT_FALSE(com::makeObject<MorvanePackageCollection>()->GetFirst(QStringLiteral("x")));
}

TEST_F(ConduitWrappers, ADiagramIsActiveWhenAWindowShowsItsPathInBrackets) {
    open(true);
    Ptr<IMorvaneDiagram> diagram = current->GetAllDiagrams()->GetAt(1);
    EXPECT_FALSE(diagram->IsActive());
    shell->addDocumentWindow(QStringLiteral("[overview]"));
    EXPECT_FALSE(diagram->IsActive());
    shell->addDocumentWindow(QStringLiteral("  [Overview] "));
    EXPECT_TRUE(diagram->IsActive());
    EXPECT_FALSE(diagram->IsVisible());

    Ptr<IMorvaneItem> shown = itemOf(*model, *logOn);
    Ptr<IMorvaneItem> absent = itemOf(*model, *invoice);
    EXPECT_TRUE(diagram->Exists(shown));
    EXPECT_FALSE(diagram->Exists(absent));
    EXPECT_FALSE(diagram->ScrollToItem(absent));
    EXPECT_TRUE(diagram->ScrollToItem(shown));
    const QStringList& calls = shell->record().calls;
    EXPECT_EQ(calls.last(), QStringLiteral("ScrollToView %1 %2").arg(child(model->root(), QStringLiteral("Overview")).uniqueId(),
                                                                     logOn->uniqueId()));
}

TEST_F(ConduitWrappers, UnitsElementsAndTheModelState) {
    open(true);
    const Ptr<IMorvaneControllableUnitCol> units = current->GetAllSubUnitItems();
    ASSERT_EQ(units->count(), 1);
    const Ptr<IMorvaneControllableUnit> unit = units->GetAt(1);
    EXPECT_EQ(unit->IdentifyClass(), ControllableUnitKind::UML_PACKAGE);
    EXPECT_EQ(unit->Name(), QStringLiteral("Requirements"));
    EXPECT_TRUE(unit->IsModfiable());
    EXPECT_FALSE(unit->IsModfied());

    const Ptr<IMorvaneItem> useCase = itemOf(*model, *logOn);
    useCase->setName(QStringLiteral("Log on"));
    EXPECT_FALSE(model->isModified());
    EXPECT_FALSE(current->Save());
    useCase->setName(QStringLiteral("Sign on"));
    EXPECT_TRUE(unit->IsModfied());
    EXPECT_TRUE(current->Save());
    EXPECT_FALSE(model->isModified());

    // The nearest owner of a known kind; the model's root has none.
    EXPECT_EQ(itemOf(*model, *invoice)->ParentItem()->IdentifyClass(), ItemKind::UML_SUBSYSTEM);
    EXPECT_FALSE(itemOf(*model, model->root())->ParentItem());
    EXPECT_EQ(useCase->ParentPackage()->Name(), QStringLiteral("Requirements"));

    // External documents: added, listed, and removed by unique id only.
    const Ptr<IMorvaneExternalDocument> added = useCase->AddExternalDocument(QStringLiteral("/docs/spec.odt"), com::Variant::missing());
    const Ptr<IMorvaneExternalDocumentCol> documents = useCase->ExternalDocuments();
    ASSERT_EQ(documents->count(), 2);
    EXPECT_EQ(documents->GetAt(2)->Path(), QStringLiteral("/docs/spec.odt"));
    EXPECT_EQ(added->ParentItem()->Name(), QStringLiteral("Sign on"));
    EXPECT_TRUE(itemOf(*model, *invoice)->DeleteExternalDocument(added));
    EXPECT_EQ(useCase->ExternalDocuments()->count(), 2);
    EXPECT_TRUE(useCase->DeleteExternalDocument(added));
    EXPECT_EQ(useCase->ExternalDocuments()->count(), 1);

    // The selection is the saved element; Nothing saved: an empty item.
    ModProxy::SetSavedElement({});
    EXPECT_EQ(current->GetSelectedItem()->IdentifyClass(), ItemKind::UNKNOWN);
    EXPECT_TRUE(current->SelectItem(useCase));
    EXPECT_EQ(shell->record().selection, QStringList{logOn->uniqueId()});
}

TEST_F(ConduitWrappers, AppliedProfilesAndTheDefaultLanguage) {
    open(true);
    const struct {
        const char* applied;
        const char* language;
        const char* stored;
        bool isApplied;
    } cases[] = {
        {"Veltra", "Veltra", "Veltra", true},
        {"Veltra", " Extra ", "Veltra,Extra", true},
        // An item that is no profile of the model: nothing is stored, nothing reported.
        {"Veltra, Missing", "Extra", "Veltra, Missing", true},
        {"MyVELTRAextras", "X", "MyVELTRAextras", true},
        {"Other", "X", "Other", false},
    };
    morvane::Client& client = session().registerClient(QStringLiteral("setup"));
    for (const auto& c : cases) {
        client.beginTransaction(morvane::TransactionMode::Write, QStringLiteral("setup"));
        model->setAppliedProfiles(QString::fromLatin1(c.applied));
        client.endTransaction();
        EXPECT_EQ(current->IsProfileApplied(), c.isApplied) << c.applied;
        current->setDefaultLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(model->appliedProfiles(), QString::fromLatin1(c.stored)) << c.applied;
    }
}

TEST_F(ConduitWrappers, TheApplicationsUndoIntervalsAndShell) {
    open(true);
    const Ptr<IMorvaneApplication> application = ModProxy::GetApplication();
    EXPECT_EQ(application->CloseUndoInterval(), 0);
    EXPECT_TRUE(application->OpenUndoInterval(QStringLiteral("step")));
    itemOf(*model, *logOn)->setName(QStringLiteral("Renamed"));
    const int16_t id = application->CloseUndoInterval();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(application->UndoThroughInterval(id));
    EXPECT_EQ(logOn->name(), QStringLiteral("Log on"));
    EXPECT_EQ(raisedBy([&] { application->UndoThroughInterval(999); }).description.section(u'\r', 0, 0),
              QStringLiteral("Unable to undo the interval."));
    application->DisableShell();
    EXPECT_TRUE(shell->record().disabled);
    application->EnableShell();
    EXPECT_FALSE(shell->record().disabled);
    EXPECT_EQ(current->GetUniqueID(), model->uniqueId());
}

TEST_F(ConduitWrappers, TheApplicationSaysWhetherAnOpenModelHoldsAnElementTiedToAGuid) {
    open(true);
    const QString documentGuid = QStringLiteral("{D0C00000-0000-4000-8000-000000000001}");
    ASSERT_TRUE(itemOf(*model, *requirements)->CreateProperty(VELTRADOCUMENTGUID, documentGuid));
    const com::LateBound application = com::LateBound::of(objectValue(ModProxy::GetApplication()));
    const struct {
        QString guid;
        bool held;
    } cases[] = {
        {QStringLiteral("{1B2C3D4E-0000-0000-0000-000000000001}"), true},  // "Log on"'s requirement
        {QStringLiteral("{1b2c3d4e-0000-0000-0000-000000000001}"), true},
        {documentGuid, true},
        {QStringLiteral("{1B2C3D4E-0000-0000-0000-000000000002}"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(application.call("HoldsElementOf", c.guid).toBool(), c.held) << c.guid.toStdString();
    }
    user->close(*model);
    EXPECT_FALSE(application.call("HoldsElementOf", cases[0].guid).toBool());
}

TEST_F(ConduitStartUpWindow, TheApplicationShowsHidesAndClosesTheShellsMainWindow) {
    QWidget window;
    window.winId();
    const qint32 handle = ui::WindowHandles::handleOf(&window);
    installController();
    shell = startShell(tessik::ShellOptions{handle});
    const Ptr<IMorvaneApplication> application = ModProxy::GetApplication();
    EXPECT_EQ(application->getShellWindowHandle(), handle);
    EXPECT_FALSE(application->Visible());
    application->setVisible(true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(application->Visible());
    application->setVisible(false);
    EXPECT_FALSE(window.isVisible());
    // The shell reporting no window: the one saved at start-up.
    shell->setMainWindow(0);
    EXPECT_EQ(application->getShellWindowHandle(), handle);
    shell->setMainWindow(handle);
    window.show();
    EXPECT_FALSE(application->ExitShell());
    EXPECT_FALSE(window.isVisible());
}

TEST(ConduitPathMap, ReadsTheVariablesAsStoredUpToTheBuffersSize) {
    const QString key = QString::fromLatin1(MorvanePathMap::kPathMapKey);
    win::regDeleteTree(win::HKEY_CURRENT_USER, key);
    const QString longest(MorvanePathMap::kBufferCharacters - 1, u'p');
    const QString tooLong(MorvanePathMap::kBufferCharacters, u'q');
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, key, QStringLiteral("TooLong"), tooLong), 0);
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, key, QStringLiteral("Docs"), QStringLiteral("C:\\a;D:\\b")), 0);
    ASSERT_EQ(win::writeString(win::HKEY_CURRENT_USER, key, QStringLiteral("Longest"), longest), 0);
    const Ptr<MorvanePathMap> map = com::makeObject<MorvanePathMap>();
    const auto actual = [&](const char* name) {
        QString variable = QString::fromLatin1(name);
        return map->GetActualPath(variable);
    };
    const auto virtualOf = [&](const QString& folders) {
        QString text = folders;
        return map->GetVirtualPath(text);
    };
    EXPECT_EQ(actual("Docs"), QStringLiteral("C:\\a;D:\\b"));
    EXPECT_EQ(actual("Longest"), longest);
    EXPECT_EQ(actual("TooLong"), QString());
    EXPECT_EQ(actual("Missing"), QString());
    // The walk ends at a value too long for the buffers.
    EXPECT_EQ(virtualOf(QStringLiteral("C:\\a;D:\\b")), QString());
    ASSERT_EQ(win::deleteValue(win::HKEY_CURRENT_USER, key, QStringLiteral("TooLong")), 0);
    EXPECT_EQ(virtualOf(QStringLiteral("C:\\a;D:\\b")), QStringLiteral("Docs"));
    EXPECT_EQ(virtualOf(QStringLiteral("c:\\a;d:\\b")), QString());
    EXPECT_EQ(virtualOf(longest), QStringLiteral("Longest"));
}

}  // namespace
}  // namespace vlmorvaneconduit::testing
