// The model mediator on stand-in models of the modeller, by dispatch id.
#include "addincontext.h"
#include "addincontroller.h"
#include "agentassoctoveltradlg.h"
#include "frmassociatetoveltra.h"
#include "frmnewucbyreq.h"
#include "frmnewusecase.h"
#include "frmresolvename.h"
#include "frmusecaseasso.h"
#include "frmusecaselist.h"
#include "addineventcontroller.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "veltramediator.h"
#include "caldermediator.h"
#include "calderdispids.h"

#include "calder/calderobjects.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "dialogstesting.h"
#include "testing/testenvironment.h"
#include "ui/testing/harness.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace calderaddin {
namespace {

namespace id = dispid;
// The numbers Windows gives for the Yes and No buttons of a message box; the model lookup test
// hands them to the harness as the user's answer.
constexpr int kYes = 6;
constexpr int kNo = 7;
const QString kTool = QStringLiteral("Veltra");

// Carries the file path and the unique ids rather than elements, because the session that creates
// the elements ends with writeModel. Tests find the use cases again by id in the reopened file.
struct StandInModel {
    QString path;
    QString logOnId;
    QString payId;
};

// "Use Case View/Requirements" (a unit of its own) with the use cases "Log on" (linked to a
// requirement) and "Pay"; the model linked to a project through the variable $PROJ.
StandInModel writeModel(const QString& folder) {
    // A session local to this function: the model reaches the tests only through the saved file,
    // so what they see has gone through a save and a load.
    calder::CalderSession session;
    morvane::Model& model = session.create();
    // Relies on a new model already owning the use case view as its first element.
    morvane::Element& view = *model.root().ownedElements()[0];
    morvane::Element& requirements = model.createElement(view, morvane::metaclass::kPackage);
    model.setText(requirements, morvane::TextField::Name, QStringLiteral("Requirements"));
    morvane::Element& logOn = model.createElement(requirements, morvane::metaclass::kUseCase);
    model.setText(logOn, morvane::TextField::Name, QStringLiteral("Log on"));
    // Stored as tagged values here and read back by the mediator as tool properties after loading.
    // Log on gets a requirement and a project path, while Pay stays unlinked.
    model.setTaggedValue(logOn, kTool, QStringLiteral("VeltraRequirementId"), QStringLiteral("{REQ-1}"));
    model.setTaggedValue(logOn, kTool, QStringLiteral("VeltraProjectPath"), QStringLiteral("$PROJ\\Sample.vls"));
    morvane::Element& pay = model.createElement(requirements, morvane::metaclass::kUseCase);
    model.setText(pay, morvane::TextField::Name, QStringLiteral("Pay"));
    // The same property on the root is the model's own link. Only the path is set, which is why
    // the ModelLink test first reads an empty guid.
    model.setTaggedValue(model.root(), kTool, QStringLiteral("VeltraProjectPath"), QStringLiteral("$PROJ\\Sample.vls"));
    // Makes the package a unit with its own file beside shop.mdl, so anyone copying the model has
    // to copy Requirements.cat too.
    morvane::addUnit(model, requirements, QStringLiteral("Requirements.cat"));
    const QString path = folder + QStringLiteral("/shop.mdl");
    session.save(path);
    return {path, logOn.uniqueId(), pay.uniqueId()};
}

// The name is given bare, as in PROJ, while paths write $PROJ. The value may list several folders
// separated by semicolons, and their order matters when a path is expanded.
void setVariable(const QString& name, const QString& folders) {
    win::writeString(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Sefton Software\\Calder\\Virtual Path Map"), name,
                     folders);
}

class CalderAddinMediator : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dialogs::testing::registerComponents({dialogs::testing::Component::ResourceServices}); }

    void SetUp() override {
        // Set before the resources load. The tests recognise texts by ids such as R740 and R746,
        // so they need the ids echoed instead of real wording.
        qputenv("VL_RESOURCE_ECHO", "1");
        folder = testing_env::freshFolder(QStringLiteral("models"));
        model = writeModel(folder);
        context.loadResources(folder);
        // Activation creates the context's mediator and hands it the application; mediator() has
        // nothing to dereference before this.
        context.activate(CalderObject(application));
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on without
        // an open model.
        ASSERT_TRUE(CalderObject(application).call(id::kApplicationOpenModelFile, model.path, true).isObject());
        ASSERT_TRUE(mediator().init());  // the model the cache holds
    }

    // Usable only after the context has been activated, since it dereferences the context's
    // pointer unchecked.
    CalderMediator& mediator() { return *context.calderMediator; }
    // Direct access to the state behind the application, used to set the selection or close the
    // model without going through the mediator.
    calder::CalderSession& session() { return *application->session(); }
    // Goes through the mediator's own lookup, so it gives Nothing if the id is unknown or the use
    // cases cannot be read.
    CalderObject useCase(const QString& uniqueId) { return mediator().getCalderUseCaseByID(uniqueId); }
    // Reads by dispatch and bypasses the mediator's check of property names, so a test can see
    // what was really stored. A property never set and one set to an empty string both read as
    // empty here.
    QString property(const CalderObject& element, const char* name) {
        return element.call(id::kElementGetToolProperty, kTool, QLatin1String(name)).toString();
    }

    ui::testing::Harness harness;
    QString folder;
    StandInModel model;
    // Declared before the context, so it is built first and outlives it: members are destroyed in
    // reverse order.
    com::Ptr<calder::CalderApplication> application = com::makeObject<calder::CalderApplication>();
    AddinContext context;
};

// With nothing selected, the methods that return a code give 2, the yes/no methods give false and
// the id is empty.
TEST_F(CalderAddinMediator, SelectionIsTheFirstSelectedUseCase) {
    QString name;
    CalderObject selected;
    EXPECT_FALSE(mediator().IsUseCaseSelected());
    EXPECT_EQ(mediator().getSelectedCalderUseCase(selected), 2);
    EXPECT_TRUE(selected.isNothing());
    EXPECT_EQ(mediator().getCalderUseCaseName(name), 2);
    EXPECT_FALSE(mediator().getCalderUseCase(selected));
    EXPECT_EQ(mediator().UseCaseUniqueID(), QString());

    // Selection order decides, not model order: Pay was created after Log on but stands first
    // here, so every query below answers Pay.
    session().selectedUseCases() = {model.payId, model.logOnId};
    EXPECT_TRUE(mediator().IsUseCaseSelected());
    EXPECT_EQ(mediator().getSelectedCalderUseCase(selected), 0);
    EXPECT_EQ(selected.call(id::kElementGetUniqueID).toString(), model.payId);
    EXPECT_EQ(mediator().getCalderUseCaseName(name), 0);
    EXPECT_EQ(name, QStringLiteral("Pay"));
    EXPECT_TRUE(mediator().getCalderUseCase(selected));
    EXPECT_EQ(mediator().UseCaseUniqueID(), model.payId);
    EXPECT_TRUE(mediator().getCalderUseCaseByID(QStringLiteral("{no such id}")).isNothing());
    // A valid id whose lookup fails gives Nothing, just as an unknown id does, so a caller cannot
    // tell the two apart by the result.
    application->faults().raise(QStringLiteral("CalderModel"), id::kModelUseCasesOfModel, 440);
    EXPECT_TRUE(mediator().getCalderUseCaseByID(model.payId).isNothing());
}

TEST_F(CalderAddinMediator, WithoutApplication) {
    // Built on the activated context but never given an application itself, which is the state
    // under test; the fixture's own mediator is not involved.
    CalderMediator alone(context);
    CalderObject selected;
    QString name = QStringLiteral("untouched");
    EXPECT_FALSE(alone.init());
    // 1 stands apart from the 2 that an empty selection gives when there is an application.
    EXPECT_EQ(alone.getSelectedCalderUseCase(selected), 1);
    EXPECT_EQ(alone.getCalderModelName(name), 2);
    // The out parameter keeps its old text when the call fails, so callers must go by the return
    // code and not by the string.
    EXPECT_EQ(name, QStringLiteral("untouched"));
    EXPECT_EQ(alone.getPathMapping(QStringLiteral("$PROJ"), name), 2);
    EXPECT_EQ(alone.ClassDebugID(), 0);
    // The answer has to be queued before the call, because the lookup shows message R735 while it
    // runs. The path names an existing file, so the missing application alone causes the empty
    // result.
    harness.answerNextMessageBox(1, QStringLiteral("R735"));
    EXPECT_TRUE(alone.getCalderModelByName(model.path).isNothing());
}

TEST_F(CalderAddinMediator, PropertyNamesMatchExactly) {
    const CalderObject pay = useCase(model.payId);
    struct Case {
        const char* name;
        int16_t readResult;
        int16_t writeResult;
    };
    // Seven names are accepted and two refused. "veltraRequirementId" differs from a known name
    // only in its first letter, yet writing it gives 1 and reading it gives 2.
    const Case cases[] = {
        {"VeltraProjectPath", 0, 0},  {"VeltraProjectGuid", 0, 0},   {"VeltraDocType", 0, 0},
        {"VeltraReqType", 0, 0},      {"VeltraDocumentName", 0, 0},  {"VeltraDocumentGuid", 0, 0},
        {"VeltraRequirementId", 0, 0}, {"veltraRequirementId", 2, 1}, {"Requirement", 2, 1},
    };
    for (const Case& c : cases) {
        const QString name = QLatin1String(c.name);
        EXPECT_EQ(mediator().setUseCasePropValue(pay, name, QStringLiteral("value")), c.writeResult) << c.name;
        QString value = QStringLiteral("untouched");
        EXPECT_EQ(mediator().getUseCasePropValue(pay, name, value), c.readResult) << c.name;
        // A refused read must leave the caller's string alone, hence the sentinel text.
        EXPECT_EQ(value, c.readResult == 0 ? QStringLiteral("value") : QStringLiteral("untouched")) << c.name;
    }
    // Asks the element directly, since the mediator would refuse the name on reading as well and
    // so could not show that nothing was stored.
    EXPECT_EQ(property(pay, "veltraRequirementId"), QString());
    // Writing an empty string is a normal, successful write; it is how a property is cleared.
    EXPECT_EQ(mediator().setUseCasePropValue(pay, QStringLiteral("VeltraRequirementId"), QString()), 0);
    EXPECT_EQ(property(pay, "VeltraRequirementId"), QString());
    EXPECT_EQ(mediator().setUseCasePropValue(CalderObject(), QStringLiteral("VeltraRequirementId"), QString()), 1);

    // A modeller that answers false and one that raises an error look the same to the caller of a
    // write: both give 1.
    application->faults().giveFalse(QStringLiteral("CalderUseCase"), id::kElementSetToolProperty);
    EXPECT_EQ(mediator().setUseCasePropValue(pay, QStringLiteral("VeltraDocType"), QStringLiteral("x")), 1);
    application->faults().raise(QStringLiteral("CalderUseCase"), id::kElementSetToolProperty, 440);
    EXPECT_EQ(mediator().setUseCasePropValue(pay, QStringLiteral("VeltraDocType"), QStringLiteral("x")), 1);
    application->faults().raise(QStringLiteral("CalderUseCase"), id::kElementGetToolProperty, 440);
    QString value;
    // Reading does not turn the error into a code as writing does; it reaches the caller, who has
    // to be ready for it.
    EXPECT_THROW(mediator().getUseCasePropValue(pay, QStringLiteral("VeltraDocType"), value), com::Error);
}

TEST_F(CalderAddinMediator, UseCaseMapAndClearing) {
    const CalderObject logOn = useCase(model.logOnId);
    // Empty until the mediator fills it, so the assertion on it comes before the first
    // dereference.
    std::optional<UseCaseMap> map;
    EXPECT_EQ(mediator().getUseCaseMapPropValue(logOn, map), 0);
    ASSERT_TRUE(map);
    QString value;
    map->getProjectPropValue(value);
    EXPECT_EQ(value, QStringLiteral("$PROJ\\Sample.vls"));
    map->getRequirementPropValue(value);
    EXPECT_EQ(value, QStringLiteral("{REQ-1}"));
    EXPECT_EQ(mediator().getItemMapPropValue(CalderObject(), map), 1);

    // A document name is added because the model has none, and it is the property that shows the
    // difference between the two ways of clearing below.
    mediator().setUseCasePropValue(logOn, QStringLiteral("VeltraDocumentName"), QStringLiteral("Spec.doc"));
    // With true the requirement id goes but the document name stays; with false the document name
    // and the project path are emptied as well.
    EXPECT_EQ(mediator().clearUseCaseMapping(logOn, true), 0);
    EXPECT_EQ(property(logOn, "VeltraRequirementId"), QString());
    EXPECT_EQ(property(logOn, "VeltraDocumentName"), QStringLiteral("Spec.doc"));
    EXPECT_EQ(mediator().clearUseCaseMapping(logOn, false), 0);
    EXPECT_EQ(property(logOn, "VeltraDocumentName"), QString());
    EXPECT_EQ(property(logOn, "VeltraProjectPath"), QString());
    EXPECT_EQ(mediator().clearUseCaseMapping(CalderObject(), false), 1);
}

TEST_F(CalderAddinMediator, ModelLink) {
    QString path, guid, docType, reqType;
    EXPECT_TRUE(mediator().getModelProjectPath(path, guid, docType, reqType));
    EXPECT_EQ(path, QStringLiteral("$PROJ\\Sample.vls"));
    EXPECT_EQ(guid, QString());
    EXPECT_TRUE(mediator().setModelProjectPath(QString(), QStringLiteral("{P}"), QStringLiteral("{D}"), QStringLiteral("{R}")));
    // The answer depends on the path: it is false once the path is empty although the other three
    // are set, and they are still filled in, as {R} shows.
    EXPECT_FALSE(mediator().getModelProjectPath(path, guid, docType, reqType));
    EXPECT_EQ(reqType, QStringLiteral("{R}"));
    // The third write fails: the answer of the second stands and the fourth is not made.
    application->faults().raise(QStringLiteral("CalderModel"), id::kElementSetToolProperty, 440, 3);
    EXPECT_TRUE(mediator().setModelProjectPath(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")));
    application->faults().clearAll();
    EXPECT_TRUE(mediator().getModelProjectPath(path, guid, docType, reqType));
    // The writes go path, guid, document type, requirement type. "a" and "b" were stored, the
    // third write failed, and {R} is left from the earlier call, so after a failure new and old
    // values stand side by side.
    EXPECT_EQ(guid, QStringLiteral("b"));
    EXPECT_EQ(reqType, QStringLiteral("{R}"));
    // With no model open, writing and reading the link both give false instead of raising an
    // error.
    session().close();
    EXPECT_FALSE(mediator().setModelProjectPath(QStringLiteral("a"), {}, {}, {}));
    EXPECT_FALSE(mediator().getModelProjectPath(path, guid, docType, reqType));
}

TEST_F(CalderAddinMediator, UpgradeListComparesExactly) {
    mediator().setCalderUpgrade(QStringLiteral("C:\\m.mdl"));
    // Recorded twice on purpose: the single removal below must be enough to make the path unknown.
    mediator().setCalderUpgrade(QStringLiteral("C:\\m.mdl"));
    // Differs from the first path only in letter case, so it is an entry of its own and survives
    // the removal of the other.
    mediator().setCalderUpgrade(QStringLiteral("c:\\M.mdl"));
    // A path of blanks only is not recorded.
    mediator().setCalderUpgrade(QStringLiteral("   "));
    EXPECT_TRUE(mediator().IsCalderUpgrade(QStringLiteral("c:\\M.mdl")));
    EXPECT_FALSE(mediator().IsCalderUpgrade(QStringLiteral("   ")));
    mediator().RemoveCalderUpgrade(QStringLiteral("C:\\m.mdl"));
    // Removing a path that was never recorded has no effect on the others.
    mediator().RemoveCalderUpgrade(QStringLiteral("D:\\other.mdl"));
    EXPECT_FALSE(mediator().IsCalderUpgrade(QStringLiteral("C:\\m.mdl")));
    EXPECT_TRUE(mediator().IsCalderUpgrade(QStringLiteral("c:\\M.mdl")));
}

TEST_F(CalderAddinMediator, ExpansionTakesTheFirstFolderThatExists) {
    const QString second = folder + QStringLiteral("/second");
    QDir().mkpath(second);
    // Opening for writing creates an empty file; the temporary closes it at the end of the
    // statement.
    QFile(second + QStringLiteral("/Sample.vls")).open(QIODevice::WriteOnly);
    // The folder "first" is never created, so the search must move on to "second". The closing
    // backslash on that entry must not lead to a doubled separator in the result.
    setVariable(QStringLiteral("PROJ"), folder + QStringLiteral("/first;") + second + u'\\');
    setVariable(QStringLiteral("ONE"), QStringLiteral("/nowhere/a;/nowhere/b"));
    struct Case {
        QString path;
        QString expanded;
    };
    // An expanded path comes out with forward slashes, so x\y.vls becomes x/y.vls, while a path
    // returned unchanged keeps its backslashes. A lone $PROJ without a separator after it is not
    // expanded.
    const Case cases[] = {
        {QStringLiteral("$PROJ\\Sample.vls"), second + QStringLiteral("/Sample.vls")},
        {QStringLiteral("$PROJ/Sample.vls"), second + QStringLiteral("/Sample.vls")},
        {QStringLiteral("$ONE\\x\\y.vls"), QStringLiteral("/nowhere/a/x/y.vls")},  // none exists: the first
        {QStringLiteral("C:\\Projects\\Sample.vls"), QStringLiteral("C:\\Projects\\Sample.vls")},
        {QStringLiteral("$PROJ"), QStringLiteral("$PROJ")},
        {QStringLiteral("$UNKNOWN\\Sample.vls"), QStringLiteral("$UNKNOWN\\Sample.vls")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mediator().getCalderEnvVarExpanded(c.path), c.expanded) << c.path.toStdString();
    // The last case names an unknown variable and leaves the list empty, although earlier cases
    // did expand: the list speaks for the latest call only.
    EXPECT_TRUE(context.g_colExpandedPaths.isEmpty());
    // Every folder of the variable gives one candidate, in the order of the value, even though
    // neither folder exists.
    mediator().getCalderEnvVarExpanded(QStringLiteral("$ONE\\x"));
    EXPECT_EQ(context.g_colExpandedPaths, (QStringList{QStringLiteral("/nowhere/a/x"), QStringLiteral("/nowhere/b/x")}));
    context.deactivate();
    EXPECT_TRUE(context.g_colExpandedPaths.isEmpty());
}

// The reverse of expansion: a folder at the start of the path is replaced by the variable that
// stands for it.
TEST_F(CalderAddinMediator, SubstitutionAtAFolderBoundary) {
    struct Case {
        const char* variable;
        const char* value;
        const char* path;
        const char* result;
    };
    // Folders compare without regard to case, and the rest of the path is kept: c:\models\a.mdl
    // becomes $M\a.mdl. A path equal to the folder still gets a separator, giving $M\. In a list
    // every folder is tried, with or without a closing backslash, so the second entry matches in
    // the fourth case.
    const Case cases[] = {
        {"$M", "C:\\Models", "c:\\models\\a.mdl", "$M\\a.mdl"},
        {"$M", "C:\\Models", "C:\\Models", "$M\\"},
        {"$M", "C:\\Models", "C:\\ModelsOld\\a.mdl", "C:\\ModelsOld\\a.mdl"},  // mended: no boundary
        {"$M", "D:\\x;C:\\Models\\", "C:\\Models\\b\\a.mdl", "$M\\b\\a.mdl"},
        {"$M", "C:\\Other", "C:\\Models\\a.mdl", "C:\\Models\\a.mdl"},
        {"R555", "C:\\Models", "C:\\Models\\a.mdl", "C:\\Models\\a.mdl"},  // the "none" entry
    };
    // The call takes the path first, then the variable and its folders, while the table lists the
    // variable first.
    for (const Case& c : cases)
        EXPECT_EQ(mediator().getCalderEnvVarSubstitution(QLatin1String(c.path), QLatin1String(c.variable),
                                                         QLatin1String(c.value)),
                  QLatin1String(c.result))
            << c.path;
}

TEST_F(CalderAddinMediator, ExternalDocuments) {
    const CalderObject pay = useCase(model.payId);
    // Fetches the collection anew on each call, so it shows the element's present state rather
    // than an earlier snapshot.
    const auto paths = [&] {
        QStringList result;
        const CalderObject documents = pay.object(id::kUseCaseExternalDocuments);
        // The collection counts from 1, so the last index equals the count.
        for (int32_t i = 1; i <= documents.count(); ++i)
            result.append(documents.item(i).get(id::kExternalDocumentPath).toString());
        return result;
    };
    EXPECT_TRUE(mediator().AddExternalDocument(QStringLiteral("/docs/Spec.doc"), pay));
    // The same path in other letter case counts as already present: the answer is true but nothing
    // is added. The next call has the same file name in another folder and does become a second
    // entry.
    EXPECT_TRUE(mediator().AddExternalDocument(QStringLiteral("/DOCS/spec.DOC"), pay));
    EXPECT_TRUE(mediator().AddExternalDocument(QStringLiteral("/old/Spec.doc"), pay));
    EXPECT_EQ(paths(), (QStringList{QStringLiteral("/docs/Spec.doc"), QStringLiteral("/old/Spec.doc")}));
    // Matches on the file name without its folder and regardless of case. Both entries fit, yet
    // one call removes just one, the later /old/Spec.doc.
    EXPECT_TRUE(mediator().RemoveExternalDocument(QStringLiteral("spec.doc"), pay));
    EXPECT_EQ(paths(), QStringList{QStringLiteral("/docs/Spec.doc")});
    // Finding nothing to remove still counts as success; false is kept for a failed call or a
    // missing element.
    EXPECT_TRUE(mediator().RemoveExternalDocument(QStringLiteral("Other.doc"), pay));
    EXPECT_EQ(paths().size(), 1);
    application->faults().raise(QStringLiteral("CalderUseCase"), id::kUseCaseAddExternalDocument, 440);
    EXPECT_FALSE(mediator().AddExternalDocument(QStringLiteral("/docs/New.doc"), pay));
    application->faults().raise(QStringLiteral("CalderUseCase"), id::kUseCaseExternalDocuments, 440);
    EXPECT_FALSE(mediator().RemoveExternalDocument(QStringLiteral("Spec.doc"), pay));
    EXPECT_FALSE(mediator().AddExternalDocument(QStringLiteral("/docs/New.doc"), CalderObject()));
}

TEST_F(CalderAddinMediator, ModelLookupByName) {
    // Asks the application each time which model is current, so a lookup that opens a file shows
    // up at once.
    const auto currentPath = [&] {
        return CalderObject(application).object(id::kApplicationCurrentModel).get(id::kModelFilePath).toString();
    };
    // The open model, any letter case: no question, nothing opened.
    EXPECT_TRUE(mediator().getCalderModelByName(model.path.toUpper()));
    // The path still has its original spelling and not the upper-case one asked for, as the model
    // was not opened again.
    EXPECT_EQ(currentPath(), model.path);

    const QString other = testing_env::freshFolder(QStringLiteral("other")) + QStringLiteral("/other.mdl");
    QFile::copy(model.path, other);
    // The copied model refers to its Requirements unit, so that file has to lie beside the copy.
    QFile::copy(folder + QStringLiteral("/Requirements.cat"), QFileInfo(other).absolutePath() + QStringLiteral("/Requirements.cat"));

    // Another model is open: No opens nothing.
    harness.answerNextMessageBox(kNo, QStringLiteral("R740"));
    EXPECT_TRUE(mediator().getCalderModelByName(other).isNothing());
    EXPECT_EQ(currentPath(), model.path);

    // Yes opens the named file.
    harness.answerNextMessageBox(kYes, QStringLiteral("R740"));
    EXPECT_TRUE(mediator().getCalderModelByName(other));
    EXPECT_EQ(currentPath(), other);

    // Through a path-map variable and the file name.
    setVariable(QStringLiteral("MODELS"), folder);
    harness.answerNextMessageBox(kYes, QStringLiteral("R740"));
    // The folder X:\elsewhere plays no part: shop.mdl is looked for in the folder of the MODELS
    // variable and found there.
    EXPECT_TRUE(mediator().getCalderModelByName(QStringLiteral("X:\\elsewhere\\shop.mdl")));
    EXPECT_EQ(currentPath(), model.path);

    // No ".mdl", not the open model, nothing there: nothing and no file dialog.
    harness.answerNextMessageBox(kYes, QStringLiteral("R740"));
    EXPECT_TRUE(mediator().getCalderModelByName(QStringLiteral("Requirements")).isNothing());
    EXPECT_TRUE(harness.services().fileOpen().requests().empty());

    // A folder by the name of a model: the modeller refuses it, which ends the search.
    QDir().mkpath(folder + QStringLiteral("/folder.mdl"));
    harness.answerNextMessageBox(kYes, QStringLiteral("R740"));
    // MODELS still points to this folder, so folder.mdl is found by its name although $NOVAR is
    // unknown. The failed open neither falls back to the file dialog nor changes the current
    // model.
    EXPECT_TRUE(mediator().getCalderModelByName(QStringLiteral("$NOVAR\\folder.mdl")).isNothing());
    EXPECT_TRUE(harness.services().fileOpen().requests().empty());
    EXPECT_EQ(currentPath(), model.path);

    // A cancelled file dialog: nothing.
    harness.answerNextMessageBox(kYes, QStringLiteral("R740"));
    // Scripted before the lookup, like the message box answers, because the dialog is shown and
    // answered within the call.
    harness.services().fileOpen().cancel();
    EXPECT_TRUE(mediator().getCalderModelByName(QStringLiteral("missing.mdl")).isNothing());
    // The count is exactly one because the earlier lookups never reached the dialog. The assertion
    // also guards front() below against an empty list.
    ASSERT_EQ(harness.services().fileOpen().requests().size(), 1u);
    EXPECT_EQ(harness.services().fileOpen().requests().front().title, QStringLiteral("R746"));
    EXPECT_EQ(currentPath(), model.path);

    // The dialog's choice is opened.
    harness.answerNextMessageBox(kYes, QStringLiteral("R740"));
    harness.services().fileOpen().answer(other);
    EXPECT_TRUE(mediator().getCalderModelByName(QStringLiteral("missing.mdl")));
    EXPECT_EQ(currentPath(), other);
}

// Goes through the methods with one dispatch call failing at a time and checks that each turns the
// error into its own failure result.
TEST_F(CalderAddinMediator, FailuresGiveEachMembersResult) {
    // With a use case selected these calls would succeed, so a failure result can come only from
    // the injected fault.
    session().selectedUseCases() = {model.payId};
    // The type and id name the dispatch call to break; the function runs one mediator method and
    // returns true if it answered as it should on failure.
    struct Case {
        const char* type;
        com::DispId id;
        std::function<bool()> givesFailureResult;
    };
    QString text = QStringLiteral("kept");
    CalderObject object;
    QString path, guid, docType, reqType;
    // The results differ by method: 2, false or Nothing. getSelectedCalderUseCase stands out by
    // returning 0 with an empty object when the selection cannot be read, so its callers have to
    // test the object as well as the code.
    const Case cases[] = {
        {"CalderApplication", id::kApplicationCurrentModel, [&] { return !mediator().init(); }},
        {"CalderApplication", id::kApplicationCurrentModel, [&] { return mediator().getCalderModel(object) == 2; }},
        {"CalderApplication", id::kApplicationCurrentModel, [&] { return !mediator().IsUseCaseSelected(); }},
        {"CalderModel", id::kModelSelectedUseCases, [&] { return !mediator().getCalderUseCase(object); }},
        {"CalderModel", id::kModelSelectedUseCases, [&] { return mediator().getCalderUseCaseName(text) == 2; }},
        {"CalderModel", id::kModelSelectedUseCases,
         [&] { return mediator().getSelectedCalderUseCase(object) == 0 && object.isNothing(); }},
        {"CalderApplication", id::kApplicationPathMap, [&] { return mediator().getPathMapping(QStringLiteral("$PROJ"), text) == 2; }},
        {"CalderModel", id::kElementGetToolProperty, [&] { return !mediator().getModelProjectPath(path, guid, docType, reqType); }},
        {"CalderModel", id::kElementSetToolProperty, [&] { return !mediator().setModelProjectPath(path, guid, docType, reqType); }},
        {"CalderApplication", id::kApplicationWindowVisible, [&] { return !mediator().HideCalderApp(); }},
        {"CalderApplication", id::kApplicationCurrentModel, [&] { return mediator().getCalderModelByName(model.path).isNothing(); }},
    };
    for (const Case& c : cases) {
        // Object and faults are reset for each row, so that neither a use case nor a fault left
        // from the row before can decide the outcome.
        object = {};
        application->faults().clearAll();
        application->faults().raise(QLatin1String(c.type), c.id, 440);
        EXPECT_TRUE(c.givesFailureResult()) << c.type << " " << c.id;
    }
    application->faults().clearAll();
    // Checked once after all rows: none of the failing methods that take this string wrote to it.
    EXPECT_EQ(text, QStringLiteral("kept"));
    // One fault serves both checks below, as it stays in force after the first call that meets it.
    application->faults().raise(QStringLiteral("CalderApplication"), id::kApplicationCurrentModel, 440);
    EXPECT_THROW(mediator().getCalderModelName(text), com::Error);  // goes to the caller
    EXPECT_THROW(mediator().UseCaseUniqueID(), com::Error);
}

TEST_F(CalderAddinMediator, RemoveNonPrintableCharsInCodePage1252) {
    EXPECT_EQ(CalderMediator::RemoveNonPrintableChars(QStringLiteral("Plain text 123")), QStringLiteral("Plain text 123"));
    EXPECT_EQ(CalderMediator::RemoveNonPrintableChars(QStringLiteral("a\tb\r\nc\u00e9d\u20ac")), QStringLiteral("abcd"));
    // Not in 1252: becomes "?" there, so it stays.
    EXPECT_EQ(CalderMediator::RemoveNonPrintableChars(QStringLiteral("x\u4e2d")), QStringLiteral("x\u4e2d"));
}

}  // namespace
}  // namespace calderaddin

namespace calderaddin {
namespace {

// Does without the fixture, so it sees the context from its first activation and controls when the
// application arrives.
TEST(CalderAddinContext, SharedObjectsLiveFromActivationToDeactivation) {
    // The shared objects only: no text catalogue is registered for the add-in here.
    const com::ProbingScope noTexts(QStringLiteral("vlCalderAddInRes.dll"), com::ProbingScope::Excused::AnyMistake);
    // Declared after the probing scope and therefore destroyed before it, so the scope covers the
    // context's whole life.
    AddinContext context;
    // Without an application only the mediators and the project manager are made; the menu and
    // event controllers wait until there is one.
    context.activate(CalderObject());
    EXPECT_TRUE(context.calderMediator && context.veltraMediator && context.projectManager);
    EXPECT_FALSE(context.menuController || context.eventController);
    // Kept as a plain address to compare after the second activation, which must reuse the
    // mediator so that pointers held elsewhere stay valid.
    CalderMediator* const mediator = context.calderMediator.get();
    const auto application = com::makeObject<calder::CalderApplication>();
    context.activate(CalderObject(application));
    EXPECT_EQ(context.calderMediator.get(), mediator);  // kept, given the application
    EXPECT_TRUE(context.menuController && context.eventController);
    CalderObject held;
    EXPECT_TRUE(mediator->getCalderApplication(held));
    EXPECT_FALSE(context.eventController->m_bDontProcessModElement);
    EXPECT_TRUE(context.eventController->m_sUseCaseName.isEmpty());
    EXPECT_FALSE(context.eventController->modelSaved());
    // Put in by hand so that the check after deactivation has something to see cleared.
    context.g_colExpandedPaths << QStringLiteral("/x");
    // The classes the later parts fill exist for every loaded add-in.
    [[maybe_unused]] const com::Ptr<AddinController> controller = com::makeObject<AddinController>(context, QString());
    // Constructing these with the active context is the whole check. They are still alive when the
    // context is deactivated below, and are destroyed before the context itself because they are
    // declared after it.
    [[maybe_unused]] const AgentAssocToVeltraDlg driver(context);
    [[maybe_unused]] const frmAssociateToVeltra association(context);
    [[maybe_unused]] const frmResolveName resolve(context);
    [[maybe_unused]] const frmUseCaseList list(context);
    [[maybe_unused]] const frmUseCaseAsso pairs(context);
    [[maybe_unused]] const frmNewUseCase single(context);
    [[maybe_unused]] const frmNewUCByReq several(context);
    // Ends the shared objects explicitly while the context still exists, so their absence can be
    // checked instead of being left to the destructor.
    context.deactivate();
    EXPECT_FALSE(context.isActive());
    EXPECT_FALSE(context.veltraMediator || context.projectManager || context.menuController || context.eventController);
    EXPECT_TRUE(context.g_colExpandedPaths.isEmpty());
}

}  // namespace
}  // namespace calderaddin
