// The model mediator's package links, the use-case list's tree, use-case creation, locks and the
// administration projects, on stand-in models.
#include "addincontext.h"
#include "addineventcontroller.h"
#include "caldermediator.h"
#include "calderdispids.h"

#include "calder/calderobjects.h"
#include "dovrel/admin/adminproject.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "dialogstesting.h"
#include "testing/peerprocess.h"
#include "testing/testenvironment.h"
#include "ui/testing/harness.h"
#include "ui/treeview.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace calderaddin {
namespace {

namespace id = dispid;
const QString kTool = QStringLiteral("Veltra");
// The button with which the tests answer an expected message box.
constexpr int kOk = 1;

// Use Case View: "Shop" (its own unit, linked to {P}) holding "Orders" ("Order" mapped,
// "Check out"), the stale "Stale" and "Browse"; "Foreign" (linked to {OTHER}: the stale "Old",
// the mapped "Imported", the stale "Late"); "Loose" (linked to {OTHER}, only "Draft"); the root's
// own "Root UC"; the diagram "Main" in "Orders" shows "Browse". Logical View: "Classes".
struct Fixture {
    QString path;
    // Filled as the elements are created, so names must be unique in the model; a second element
    // of the same name would replace the id of the first.
    QHash<QString, QString> ids;  // by name
};

// Builds the model in a session of its own and saves it. The tests later look elements up in the
// opened file by the ids collected here, so they rely on ids that survive saving and loading.
Fixture writeModel(const QString& folder) {
    calder::CalderSession session;
    morvane::Model& model = session.create();
    Fixture fixture;
    const auto element = [&](morvane::Element& owner, int32_t kind, const char* name) -> morvane::Element& {
        morvane::Element& created = model.createElement(owner, kind);
        model.setText(created, morvane::TextField::Name, QLatin1String(name));
        fixture.ids.insert(QLatin1String(name), created.uniqueId());
        return created;
    };
    const auto link = [&](morvane::Element& e, const char* property, const char* value) {
        model.setTaggedValue(e, kTool, QLatin1String(property), QLatin1String(value));
    };
    // A new model already owns its views: the first is the use-case view and the second the
    // logical view. The expected tree lists them in the same order.
    morvane::Element& view = *model.root().ownedElements()[0];
    morvane::Element& logical = *model.root().ownedElements()[1];
    fixture.ids.insert(QStringLiteral("Use Case View"), view.uniqueId());
    morvane::Element& shop = element(view, morvane::metaclass::kPackage, "Shop");
    link(shop, "VeltraProjectPath", "$PROJ\\Sample.vls");
    link(shop, "VeltraProjectGuid", "{P}");
    link(shop, "VeltraDocType", "{DT}");
    morvane::Element& orders = element(shop, morvane::metaclass::kPackage, "Orders");
    link(element(orders, morvane::metaclass::kUseCase, "Order"), "VeltraRequirementId", "{REQ-O}");
    element(orders, morvane::metaclass::kUseCase, "Check out");
    // A path without document name or requirement id is what the mediator treats as stale, and
    // clears when it meets it.
    link(element(shop, morvane::metaclass::kUseCase, "Stale"), "VeltraProjectPath", "$PROJ\\Sample.vls");
    morvane::Element& browse = element(shop, morvane::metaclass::kUseCase, "Browse");
    morvane::Element& foreign = element(view, morvane::metaclass::kPackage, "Foreign");
    link(foreign, "VeltraProjectGuid", "{OTHER}");
    // The order of these three matters: "Old" comes before the mapped "Imported" and "Late" after
    // it, so a walk that ends at the first mapped use case clears "Old" and leaves "Late".
    link(element(foreign, morvane::metaclass::kUseCase, "Old"), "VeltraProjectPath", "x.vls");
    link(element(foreign, morvane::metaclass::kUseCase, "Imported"), "VeltraDocumentName", "Spec.doc");
    link(element(foreign, morvane::metaclass::kUseCase, "Late"), "VeltraProjectPath", "x.vls");
    morvane::Element& loose = element(view, morvane::metaclass::kPackage, "Loose");
    link(loose, "VeltraProjectGuid", "{OTHER}");
    element(loose, morvane::metaclass::kUseCase, "Draft");
    element(view, morvane::metaclass::kUseCase, "Root UC");
    element(logical, morvane::metaclass::kPackage, "Classes");
    morvane::Element& diagram = element(orders, morvane::metaclass::kDiagram, "Main");
    // The diagram lies in "Orders" but shows "Browse" from "Shop", so the search has to go by what
    // a diagram shows and not by where the use case lives.
    morvane::addView(model, diagram, browse);
    // Makes "Shop" a file of its own, which lets the lock test see a unit apart from the model.
    morvane::addUnit(model, shop, QStringLiteral("Shop.cat"));
    fixture.path = folder + QStringLiteral("/shop.mdl");
    session.save(fixture.path);
    return fixture;
}

// The tree as lines: two blanks per level, the text, the image and the tag.
QStringList lines(const ui::TreeView& tree) {
    QStringList result;
    // Held in a std::function because it calls itself for the children, which a plain auto lambda
    // cannot do by name.
    const std::function<void(const ui::TreeNode&, int)> add = [&](const ui::TreeNode& node, int depth) {
        result << QString(depth * 2, u' ') + node.text() + QStringLiteral(" [") + node.image().toString() +
                      QStringLiteral("] ") + node.tag();
        for (const ui::TreeNode& child : node.children())
            add(child, depth + 1);
    };
    for (const ui::TreeNode& node : tree.topLevelNodes())
        add(node, 0);
    return result;
}

// Each test gets a fresh folder, a newly written model, a modeller object in this process and an
// add-in context bound to it, so changes one test makes to the model do not reach the next.
class CalderAddinPackages : public ::testing::Test {
protected:
    // Runs once for the whole suite: the components that the tests create through COM have to be
    // registered first, the second one by a separate registration program that must end with exit
    // code 0.
    static void SetUpTestSuite() {
        dialogs::testing::registerComponents({dialogs::testing::Component::ResourceServices});
        QProcess regsvr;
        regsvr.start(QStringLiteral(VL_REGSVR_PATH), {QStringLiteral(VL_KADMINSERVER_COMPONENT)});
        ASSERT_TRUE(regsvr.waitForFinished());
        ASSERT_EQ(regsvr.exitCode(), 0);
    }

    void SetUp() override {
        // Set before the resources are loaded. The texts then come back as "R", their number and
        // the arguments in brackets, for example "R1010[Browse]", and the tests can check messages
        // without the real wording.
        qputenv("VL_RESOURCE_ECHO", "1");
        folder = testing_env::freshFolder(QStringLiteral("packages"));
        model = writeModel(folder);
        context.loadResources(folder);
        context.activate(CalderObject(application));
        // The context is bound to the application before the model is opened, and the mediator is
        // initialised after it, once there is a current model to find.
        ASSERT_TRUE(CalderObject(application).call(id::kApplicationOpenModelFile, model.path, true).isObject());
        ASSERT_TRUE(mediator().init());
    }

    CalderMediator& mediator() { return *context.calderMediator; }
    calder::CalderSession& session() { return *application->session(); }
    CalderObject category(const char* name) { return mediator().getPackageById(model.ids.value(QLatin1String(name))); }
    CalderObject useCase(const char* name) { return mediator().getCalderUseCaseByID(model.ids.value(QLatin1String(name))); }
    // Reads through the dispatch id directly and not through the mediator, so a check does not
    // depend on the code under test.
    QString property(const CalderObject& element, const char* name) {
        return element.call(id::kElementGetToolProperty, kTool, QLatin1String(name)).toString();
    }
    // Replaces the whole selection and keeps the given order, which decides between several
    // selected packages.
    void select(std::initializer_list<const char*> names) {
        QStringList selected;
        for (const char* name : names)
            selected << model.ids.value(QLatin1String(name));
        session().selectedElements() = selected;
    }

    ui::testing::Harness harness;
    QString folder;
    Fixture model;
    // Declared before the context, so it is destroyed after it; the context can still reach the
    // application while it is being taken down.
    com::Ptr<calder::CalderApplication> application = com::makeObject<calder::CalderApplication>();
    AddinContext context;
};

TEST_F(CalderAddinPackages, PackageChoiceAndLinks) {
    QString path, guid = QStringLiteral("kept"), docType, reqType;
    // Nothing selected, no use case: no package; the outs other than the path stay.
    EXPECT_FALSE(mediator().getPackageProjectPath(path, guid, docType, reqType, {}, {}));
    EXPECT_EQ(guid, QStringLiteral("kept"));
    // With nothing selected there is no package to write to, and that counts as success.
    EXPECT_TRUE(mediator().setPackageProjectPath(QStringLiteral("a"), {}, {}, {}, {}));
    // A use case passed: its package.
    EXPECT_TRUE(mediator().getPackageProjectPath(path, guid, docType, reqType, useCase("Browse"), {}));
    EXPECT_EQ(guid, QStringLiteral("{P}"));
    EXPECT_EQ(docType, QStringLiteral("{DT}"));
    // A selected package wins over the use case; the id over both.
    select({"Browse", "Loose"});
    // "Browse" is first in the selection but is no category, so "Loose" is chosen. It has a guid
    // and no path: the call returns false and still fills the guid.
    EXPECT_FALSE(mediator().getPackageProjectPath(path, guid, docType, reqType, useCase("Browse"), {}));
    EXPECT_EQ(guid, QStringLiteral("{OTHER}"));
    // "Loose" is still selected and "Draft" lives in it, yet the id leads to "Shop", which has a
    // path.
    EXPECT_TRUE(mediator().getPackageProjectPath(path, guid, docType, reqType, useCase("Draft"), model.ids.value("Shop")));
    EXPECT_FALSE(mediator().getPackageProjectPath(path, guid, docType, reqType, {}, QStringLiteral("{unknown}")));
    // The use case passed in belongs to "Shop", but the write goes to the selected "Loose"; the
    // two checks that follow show one package changed and the other not.
    EXPECT_TRUE(mediator().setPackageProjectPath(QStringLiteral("L.vls"), QStringLiteral("{L}"), {}, {}, useCase("Browse")));
    EXPECT_EQ(property(category("Loose"), "VeltraProjectPath"), QStringLiteral("L.vls"));
    EXPECT_EQ(property(category("Shop"), "VeltraProjectGuid"), QStringLiteral("{P}"));
    // Makes the property read fail with error 440 to show that the error ends as false and does
    // not leave the method. The write is checked the same way below.
    application->faults().raise(QStringLiteral("CalderCategory"), id::kElementGetToolProperty, 440);
    EXPECT_FALSE(mediator().getPackageProjectPath(path, guid, docType, reqType, {}, {}));
    application->faults().raise(QStringLiteral("CalderCategory"), id::kElementSetToolProperty, 440);
    EXPECT_FALSE(mediator().setPackageProjectPath(QStringLiteral("x"), {}, {}, {}, {}));
}

TEST_F(CalderAddinPackages, NestedPathAndSameProject) {
    QString path, guid, docType, reqType;
    // "Orders" has no link, so the climb goes on to "Shop". "Root UC" starts at the root itself,
    // which has no link either, so the path comes back empty.
    EXPECT_TRUE(mediator().getNestedPackagePath(path, guid, docType, reqType, useCase("Check out")));
    EXPECT_EQ(path, QStringLiteral("$PROJ\\Sample.vls"));
    EXPECT_EQ(guid, QStringLiteral("{P}"));
    EXPECT_FALSE(mediator().getNestedPackagePath(path, guid, docType, reqType, useCase("Root UC")));
    EXPECT_EQ(path, QString());
    EXPECT_TRUE(mediator().UseCaseProjectSameAsPackage(useCase("Browse")));  // no guid of its own
    mediator().setUseCasePropValue(useCase("Browse"), QStringLiteral("VeltraProjectGuid"), QStringLiteral("{p}"));
    EXPECT_FALSE(mediator().UseCaseProjectSameAsPackage(useCase("Browse")));  // case-sensitive
    mediator().setUseCasePropValue(useCase("Browse"), QStringLiteral("VeltraProjectGuid"), QStringLiteral("{P}"));
    EXPECT_TRUE(mediator().UseCaseProjectSameAsPackage(useCase("Browse")));
    // No guid can be read from a use case that is Nothing, so there is no project to differ from.
    EXPECT_TRUE(mediator().UseCaseProjectSameAsPackage(CalderObject()));
}

TEST_F(CalderAddinPackages, MappedUseCasesAndStaleClearing) {
    // The call is made for its side effect as much as for its answer: the next two checks show
    // which stale paths it cleared on the way to "Imported".
    EXPECT_TRUE(mediator().PackageHasMappedUseCase(category("Foreign")));
    EXPECT_EQ(property(useCase("Old"), "VeltraProjectPath"), QString());
    EXPECT_EQ(property(useCase("Late"), "VeltraProjectPath"), QStringLiteral("x.vls"));  // after the mapped one
    EXPECT_FALSE(mediator().PackageHasMappedUseCase(category("Shop")));  // "Order" is in a sub-package
    EXPECT_EQ(property(useCase("Stale"), "VeltraProjectPath"), QString());
    EXPECT_FALSE(mediator().PackageHasMappedUseCase(CalderObject()));  // nothing selected
}

TEST_F(CalderAddinPackages, PathUpdatesReachTheMappedUseCases) {
    // The requirement id turns "Browse" into a mapped use case, so it should receive the new path.
    // "Stale" has a path only and should lose it in the same run, while the guid of "Browse" must
    // stay.
    mediator().setUseCasePropValue(useCase("Browse"), QStringLiteral("VeltraRequirementId"), QStringLiteral("{REQ-B}"));
    mediator().setUseCasePropValue(useCase("Browse"), QStringLiteral("VeltraProjectGuid"), QStringLiteral("{P}"));
    select({"Shop"});
    mediator().UpdatePackageMapping(QStringLiteral("$NEW\\Sample.vls"));
    EXPECT_EQ(property(category("Shop"), "VeltraProjectPath"), QStringLiteral("$NEW\\Sample.vls"));
    EXPECT_EQ(property(useCase("Browse"), "VeltraProjectPath"), QStringLiteral("$NEW\\Sample.vls"));
    EXPECT_EQ(property(useCase("Browse"), "VeltraProjectGuid"), QStringLiteral("{P}"));
    EXPECT_EQ(property(useCase("Stale"), "VeltraProjectPath"), QString());
    EXPECT_EQ(property(useCase("Check out"), "VeltraProjectPath"), QString());  // another package
    CalderObject currentModel;
    mediator().getCalderModel(currentModel);
    mediator().UpdateModelMapping(QStringLiteral("$NEW\\Sample.vls"));
    EXPECT_EQ(property(currentModel, "VeltraProjectPath"), QString());  // the model was not linked
}

TEST_F(CalderAddinPackages, ClassDiagramsShowingAUseCase) {
    CalderObject currentModel;
    mediator().getCalderModel(currentModel);
    const auto diagrams = mediator().getClassDiagrams(currentModel, useCase("Browse"));
    ASSERT_TRUE(diagrams);
    ASSERT_EQ(diagrams->size(), 1u);
    EXPECT_EQ(diagrams->front().get(id::kElementName).toString(), QStringLiteral("Main"));
    // An empty list, not a missing one: the search worked and found nothing. The raised error
    // further down gives no value at all.
    EXPECT_TRUE(mediator().getClassDiagrams(currentModel, useCase("Draft"))->empty());
    application->faults().raise(QStringLiteral("CalderModel"), id::kModelUseCaseViewCategory, 440);
    EXPECT_FALSE(mediator().getClassDiagrams(currentModel, useCase("Browse")));
}

TEST_F(CalderAddinPackages, TreeLeavesOutForeignPackagesAndMappedUseCases) {
    ui::TreeView tree;
    // Left over on purpose; it must be missing from the result, which shows that loading clears
    // the tree first.
    tree.addNode(QString(), ui::TreeView::Relationship::Last, QStringLiteral("old"), QStringLiteral("Old node"));
    // "Order" is missing because it is mapped. "Foreign" is missing because it holds the mapped
    // "Imported" and is linked to {OTHER}, while "Loose" has the same link but no mapped use case
    // and stays.
    mediator().LoadParentsInList(tree, QStringLiteral("{P}"));
    EXPECT_EQ(lines(tree), (QStringList{
                               "Use Case View [open] package",
                               "  Shop [closed] package",
                               "    Orders [closed] package",
                               "      Check out [usecase] use case",
                               "    Stale [usecase] use case",
                               "    Browse [usecase] use case",
                               "  Loose [closed] package",
                               "    Draft [usecase] use case",
                               "  Root UC [usecase] use case",
                               "Logical View [open] package",
                               "  Classes [closed] package",
                           }));
    EXPECT_TRUE(tree.node(model.ids.value("Use Case View")).expanded());
    EXPECT_EQ(tree.node(model.ids.value("Browse")).key(), model.ids.value("Browse"));

    // Wanted {OTHER}: now "Shop" holds no mapped use case of its own and stays; with a document
    // the use cases show "unchecked".
    context.useCaseList.m_oDocument = com::LateBound(com::makeObject<calder::CalderApplication>());
    // The document name makes "Browse" mapped. "Shop" then holds a mapped use case of its own and
    // its guid {P} differs from {OTHER}, so it is left out, and "Orders" with it.
    mediator().setUseCasePropValue(useCase("Browse"), QStringLiteral("VeltraDocumentName"), QStringLiteral("D.doc"));
    mediator().LoadParentsInList(tree, QStringLiteral("{OTHER}"));
    const QStringList other = lines(tree);
    EXPECT_TRUE(other.contains(QStringLiteral("  Foreign [closed] package")));
    // "Late" still counts as unmapped, since a path alone does not map a use case.
    EXPECT_TRUE(other.contains(QStringLiteral("    Late [unchecked] use case")));
    EXPECT_FALSE(other.contains(QStringLiteral("  Shop [closed] package")));
    EXPECT_FALSE(other.filter(QStringLiteral("Imported")).size());

    // The error hits the second root after the first has been filled, so the logical view is
    // missing while the use-case view is complete.
    application->faults().raise(QStringLiteral("CalderModel"), id::kModelOtherRootCategory, 440);
    mediator().LoadParentsInList(tree, QStringLiteral("{P}"));
    EXPECT_EQ(lines(tree).front(), QStringLiteral("Use Case View [open] package"));  // what was added stays
    EXPECT_FALSE(lines(tree).join(u'\n').contains(QStringLiteral("Logical View")));
}

TEST_F(CalderAddinPackages, CreateRenameAndClear) {
    const QString shop = model.ids.value("Shop");
    harness.answerNextMessageBox(kOk, QStringLiteral("R1010[Browse]"));
    EXPECT_TRUE(mediator().CreateUseCase(QStringLiteral("Browse"), shop).isNothing());
    // Differs from "Browse" in case alone and is accepted without a message.
    const CalderObject created = mediator().CreateUseCase(QStringLiteral("browse"), shop);
    ASSERT_TRUE(created);
    EXPECT_EQ(created.get(id::kElementName).toString(), QStringLiteral("browse"));
    // An unknown package id gives Nothing and shows no message box, which is why no answer is
    // prepared for one.
    EXPECT_TRUE(mediator().CreateUseCase(QStringLiteral("x"), QStringLiteral("{unknown}")).isNothing());

    EXPECT_TRUE(mediator().SetUseCaseName(created, QStringLiteral("Search")));
    EXPECT_TRUE(context.eventController->m_bDontProcessModElement);
    // Reset by hand so that the check after the failing rename can tell whether SetUseCaseName
    // cleared the flag itself.
    context.eventController->m_bDontProcessModElement = false;
    application->faults().raise(QStringLiteral("CalderUseCase"), id::kElementName, 440);
    harness.answerNextMessageBox(kOk);
    EXPECT_FALSE(mediator().SetUseCaseName(created, QStringLiteral("Find")));
    EXPECT_FALSE(context.eventController->m_bDontProcessModElement);  // mended: reset after a failure
    application->faults().clearAll();

    // Remembered before the package is cleared, to show that ClearPackageMapping leaves the use
    // cases inside it alone.
    const QString browse = property(useCase("Browse"), "VeltraProjectPath");
    EXPECT_TRUE(mediator().ClearPackageMapping(shop));
    EXPECT_EQ(property(category("Shop"), "VeltraProjectPath"), QString());
    EXPECT_EQ(property(category("Shop"), "VeltraDocType"), QString());
    EXPECT_EQ(property(useCase("Browse"), "VeltraProjectPath"), browse);
    EXPECT_FALSE(mediator().ClearPackageMapping(QStringLiteral("{unknown}")));

    // "Pay" is a free name in an unlocked package, so the earlier tests pass and the error strikes
    // at the creation itself. It is reported with the name of the method and the result is
    // Nothing.
    application->faults().raise(QStringLiteral("CalderCategory"), id::kCategoryNewUseCase, 440);
    harness.answerNextMessageBox(kOk, QStringLiteral("R296CalderMediator::CreateUseCase\r\n "));
    EXPECT_TRUE(mediator().CreateUseCase(QStringLiteral("Pay"), shop).isNothing());
    application->faults().raise(QStringLiteral("CalderCategory"), id::kElementSetToolProperty, 440);
    harness.answerNextMessageBox(kOk, QStringLiteral("R296CalderMediator::ClearPackageMapping"));
    EXPECT_FALSE(mediator().ClearPackageMapping(shop));
}

TEST_F(CalderAddinPackages, UnitsHeldByAnotherModellerAreLocked) {
    // Starts with text so that the check further down proves that the name is emptied even when
    // the package is not locked.
    QString unit = QStringLiteral("untouched");
    EXPECT_FALSE(mediator().ModelIsLocked());
    EXPECT_FALSE(mediator().PackageIsLocked(unit, useCase("Browse")));
    EXPECT_EQ(unit, QString());
    // The model is given up here first, so that the other process can open it for writing.
    session().close();
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script"), model.path}, QString());
    ASSERT_EQ(calder.line(), QStringLiteral("error unknown step"));  // the empty first line
    // Reading on to "ok" waits until the other process has answered a whole step; after that the
    // model is opened here a second time, and the mediator is initialised again for it.
    calder.send({QStringLiteral("log")});
    for (QString line = calder.line(); line != QLatin1String("ok"); line = calder.line())
        ASSERT_TRUE(line.startsWith(QLatin1String("log "))) << line.toStdString();
    ASSERT_TRUE(CalderObject(application).call(id::kApplicationOpenModelFile, model.path, true).isObject());
    ASSERT_TRUE(mediator().init());

    // "Browse" lies in "Shop", which is a file of its own, so the name reported is that of the
    // unit.
    EXPECT_TRUE(mediator().PackageIsLocked(unit, useCase("Browse")));
    EXPECT_EQ(unit, QStringLiteral("Shop"));
    // The model's own part too: the other modeller has the model open for writing.
    EXPECT_TRUE(mediator().PackageIsLocked(unit, useCase("Root UC")));
    // The root's unit name is the model's file name without folders and extension.
    EXPECT_EQ(mediator().getUnitName(category("Use Case View")), QStringLiteral("shop"));
    EXPECT_EQ(mediator().getUnitName(category("Loose")), QStringLiteral("Loose"));
    EXPECT_TRUE(mediator().ModelIsLocked());
    // Forces the writable flag to False, which is enough for a locked model whatever the lock flag
    // says.
    application->faults().giveFalse(QStringLiteral("CalderModel"), id::kElementIsWritable);
    EXPECT_TRUE(mediator().ModelIsLocked());
    application->faults().clearAll();
    select({"Shop"});
    EXPECT_TRUE(mediator().PackageIsLocked(unit, {}));
    // Both texts in one string: the unit by its name and the model by its full path, since the
    // name of a model is its file path.
    const QString locked = QStringLiteral("R1015[Shop]R1020[") + model.path + u']';
    harness.answerNextMessageBox(kOk, locked);
    EXPECT_TRUE(mediator().CreateUseCase(QStringLiteral("Pay"), model.ids.value("Shop")).isNothing());
    harness.answerNextMessageBox(kOk, locked);
    // The refused call must not have written anything, so the guid of "Shop" is still {P}.
    EXPECT_FALSE(mediator().ClearPackageMapping(model.ids.value("Shop")));
    EXPECT_EQ(property(category("Shop"), "VeltraProjectGuid"), QStringLiteral("{P}"));
    // A failing refresh makes the same package, locked a moment ago, come back as not locked: an
    // error is not taken for a lock.
    application->faults().raise(QStringLiteral("CalderCategory"), id::kElementRefreshUnitState, 440);
    EXPECT_FALSE(mediator().PackageIsLocked(unit, useCase("Browse")));
}

TEST_F(CalderAddinPackages, ProjectOfTheAdministrationData) {
    // No project lists this model yet, so the answer is an empty string.
    EXPECT_EQ(mediator().GetVeltraProjectFromRePo(), QString());
    const QString projects = testing_env::freshFolder(QStringLiteral("admin"));
    qputenv("VL_ADMIN_PROJECTS", projects.toLocal8Bit());
    dovrel::admin::AdminProject::write(projects + QStringLiteral("/a.adm"),
                                       {QStringLiteral("A"), QStringLiteral("/p/A.vls"), {}, {}, {QStringLiteral("other.mdl")}});
    // The second project lists the model's path in capitals and the first lists another model.
    // Getting project B back shows that the search goes on past the first project and ignores
    // case.
    dovrel::admin::AdminProject::write(projects + QStringLiteral("/b.adm"),
                                       {QStringLiteral("B"), QStringLiteral("/p/B.vls"), {}, {}, {model.path.toUpper()}});
    EXPECT_EQ(mediator().GetVeltraProjectFromRePo(), QStringLiteral("/p/B.vls"));
    EXPECT_TRUE(mediator().HideCalderApp());
}

}  // namespace
}  // namespace calderaddin
