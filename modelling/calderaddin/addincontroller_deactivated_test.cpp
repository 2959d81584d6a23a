// A caller that keeps the controller it took from the running-object table reaches every member
// after the modeller deactivated the add-in, and after an activation without an application:
// each answers as when its shared objects are missing, and the modeller's process lives on.
#include "addincontroller.h"
#include "calderdispids.h"
#include "veltramediator_test.h"

#include "calder/calderobjects.h"
#include "calder/caldersession.h"
#include "com/runningobjects.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "repository/model/project.h"
#include "repository/testing/printers.h"
#include "testing/errornumber.h"
#include "testing/peerprocess.h"
#include "testing/regsvr.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace calderaddin {
namespace {

using repository::Engine;

// Drives a controller that lives in the modeller's process from this one, through late-bound
// calls. The fixture registers the plug-in, a scripted modeller opens a model and activates the
// add-in, and the test takes the controller from the running-object table before it has the
// modeller deactivate it. A table of rows then runs twice, once deactivated and once activated
// with a null application, and each answer is compared as text. The objects passed as arguments
// come from a second modeller inside this process and from the sample project.
const QString kController = QString::fromLatin1(kAddinControllerProgId);

// A member's answer as text: its type and value, or the error it raised.
QString answerOf(const std::function<com::Variant()>& call) {
    // Only com::Error becomes text, for example "error 91"; another kind of exception leaves the
    // function and fails the test.
    try {
        const com::Variant value = call();
        switch (value.type()) {
        case com::VarType::Empty:
            return QStringLiteral("Empty");
        case com::VarType::Object:
            // A null object is still of type Object, so it reads "Nothing" and stays distinct from
            // "Empty", the answer of a member that returns no value.
            return value.isNothing() ? QStringLiteral("Nothing") : QStringLiteral("Object");
        case com::VarType::Boolean:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case com::VarType::Integer:
            return QStringLiteral("Integer ") + value.toString();
        case com::VarType::Long:
            return QStringLiteral("Long ") + value.toString();
        case com::VarType::String:
            return QStringLiteral("String \"%1\"").arg(value.toString());
        // A type without a case of its own shows its code, so a mismatch still tells what came
        // back.
        default:
            return QStringLiteral("type %1").arg(com::varTypeCode(value.type()));
        }
    } catch (const com::Error& error) {
        return QStringLiteral("error %1").arg(error.number());
    }
}

// Keeps the plug-in registered for the length of each test, on top of the sample project the base
// class provides.
class CalderAddinControllerLeftOver : public testing::CalderAddinMediator {
protected:
    void SetUp() override {
        testing::CalderAddinMediator::SetUp();
        // Has to precede the start of the modeller, which finds the add-in through the entry that
        // registration writes. A failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_CALDERADDIN_COMPONENT)}), 0);
    }
    void TearDown() override {
        // Undone in reverse order: the registration goes first, then what the base class set up.
        testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_CALDERADDIN_COMPONENT)});
        testing::CalderAddinMediator::TearDown();
    }

    // "left.mdl" with the use case "Pay".
    QString writeModel() {
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& pay = model.createElement(*model.root().ownedElements()[0], morvane::metaclass::kUseCase);
        model.setText(pay, morvane::TextField::Name, QStringLiteral("Pay"));
        const QString path = QDir(sample.folder()).filePath(QStringLiteral("left.mdl"));
        session.save(path);
        return path;
    }
    // A sample requirement outside documents whose text is plain.
    com::Ptr<com::Dispatchable> plainRequirement(repository::Project& project) {
        // Takes the first requirement that passes all three checks. The pattern also rejects tabs
        // and line breaks, so a text such as "Pay\tnow" is passed over.
        for (const int32_t key : sample.main().requirementKeys) {
            const com::LateBound r{com::Ptr<com::Dispatchable>(project.getRequirement(key, 1))};
            const QString text = r.get("Text").toString();
            if (!r.get("IsDocBased").toBool() && !r.get("TextContainsNonTextData").toBool() &&
                !text.contains(QRegularExpression(QStringLiteral("[\\x00-\\x1f]"))))
                return r.ptr();
        }
        // Null when no requirement qualifies; the test asserts on the result before using it.
        return {};
    }
};

TEST_P(CalderAddinControllerLeftOver, EveryMemberAnswersWithoutItsSharedObjectsAndTheModellerLivesOn) {
    const QString path = writeModel();
    // What this process hands the members: a modeller of its own on the same model, its use case
    // and model, a requirement and a document of the sample project.
    const CalderObject application(com::makeObject<calder::CalderApplication>());
    application.call(dispid::kApplicationOpenModelFile, path, true);
    const CalderObject model = application.object(dispid::kApplicationCurrentModel);
    // Items count from 1, and "Pay" is the only use case writeModel creates.
    const CalderObject useCase = model.object(dispid::kModelUseCasesOfModel).item(1);
    ASSERT_TRUE(useCase);
    const com::Ptr<repository::Project> project = sample.open();
    const com::Variant requirement(plainRequirement(*project));
    ASSERT_TRUE(requirement.toObject());
    const com::Variant document(
        com::Ptr<com::Dispatchable>(project->document(sample.main().documents.keys().front(), 3)));
    ASSERT_TRUE(document.toObject());

    // The modeller with the add-in works on a copy: this process holds the model for writing, and
    // a model another program holds opens read-only with a message the scripted user is not asked.
    const QString copy = QDir(sample.folder()).filePath(QStringLiteral("left-copy.mdl"));
    // QFile::copy does not overwrite, so this also fails if the copy already exists.
    ASSERT_TRUE(QFile::copy(path, copy));
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                    QStringLiteral("open ") + copy);
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));
    // Must come before the deactivation, which takes the controller out of the table; from then on
    // this pointer is the test's only way to it.
    const com::Ptr<com::Dispatchable> controller = com::getActiveObject(kController);
    ASSERT_TRUE(controller);
    calder.send({QStringLiteral("deactivate")});
    // Waiting for the answer ensures that the deactivation is over before the first member is
    // called.
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));

    const com::Variant app = application.variant();
    const com::Variant nothing{com::Ptr<com::Dispatchable>()};
    // Wraps a member call for later. The arguments are copied into the closure, so a row can run
    // once in each pass with the same values.
    const auto call = [&](const char* member, const auto&... args) {
        return [controller, member, ... values = args]() mutable { return com::callMethod(*controller, member, values...); };
    };
    struct Row {
        const char* member;
        std::function<com::Variant()> run;
        const char* deactivated;      // after OnDeActivate
        const char* withoutModeller;  // after OnActivate without an application
    };
    // The prefix is part of the expectation: int16_t results arrive as Integer and int32_t ones as
    // Long. Integer 0 from SetupContextMenu is kMenuBuilt, Integer 2 from
    // OnSelectedContextMenuItem is kNothingDone, and the menu kinds 3 and 2 are kUseCaseMenu and
    // kPackageMenu. ClassDebugID is a property, so it is read with getProperty rather than through
    // call. The rows name 21 members; OnActivate and OnDeActivate, which the loop below calls
    // itself, complete the 23 of the dispatch interface. A new member needs a row here.
    const Row rows[] = {
        {"SetupContextMenu", call("SetupContextMenu", app), "Integer 0", "Integer 0"},
        {"OnDeletedModelElement", call("OnDeletedModelElement", app, useCase.variant()), "Empty", "Empty"},
        {"OnModifiedModelElement", call("OnModifiedModelElement", app, useCase.variant(), int16_t(1)), "Empty", "Empty"},
        {"OnUpdateCalder", call("OnUpdateCalder"), "Empty", "Empty"},
        {"OnOpenModel", call("OnOpenModel", app), "False", "False"},
        {"OnCloseModel", call("OnCloseModel", app), "False", "False"},
        {"AssociateProjectMenu", call("AssociateProjectMenu", true), "Empty", "Empty"},
        {"AssociateDocumentMenu", call("AssociateDocumentMenu"), "Empty", "Empty"},
        {"ClassDebugID", [&] { return com::getProperty(*controller, "ClassDebugID"); }, "Long 0", "Long 0"},
        {"OnSelectedContextMenuItem AssocPackage",
         call("OnSelectedContextMenuItem", app, QStringLiteral("AssocPackage")), "Integer 2", "Integer 2"},
        {"OnSelectedContextMenuItem DisassocPackage",
         call("OnSelectedContextMenuItem", app, QStringLiteral("DisassocPackage")), "Integer 2", "Integer 2"},
        {"OnSaveModel", call("OnSaveModel", app, model.variant(), false), "error 91", "error 91"},
        {"OnCancelModel", call("OnCancelModel", app, model.variant()), "error 91", "error 91"},
        {"OnModifiedExternalDoc", call("OnModifiedExternalDoc", app, nothing, int16_t(1)), "error 91", "error 91"},
        {"DisplayCalderUseCase", call("DisplayCalderUseCase", requirement), "error 91", "error 91"},
        {"DisplayCalderUseCaseByDoc", call("DisplayCalderUseCaseByDoc", document), "error 91", "error 91"},
        {"OpenVeltra", call("OpenVeltra"), "error 91", "error 91"},
        {"DisplayHelp", call("DisplayHelp"), "Empty", "Empty"},
        {"DisassociateProject", call("DisassociateProject"), "error 91", "error 91"},
        {"UseCaseFromReq", call("UseCaseFromReq", requirement, false), "String \"False\"", "String \"False\""},
        {"UseCaseFromReq launched", call("UseCaseFromReq", requirement, true), "String \"False\"", "String \"False\""},
        {"UseCaseFromDoc", call("UseCaseFromDoc", document, false), "Nothing", "Nothing"},
        {"UseCaseFromDoc launched", call("UseCaseFromDoc", document, true), "Nothing", "Nothing"},
        {"OnEnableContextMenuItems use case", call("OnEnableContextMenuItems", nothing, int16_t(3)), "False", "False"},
        {"OnEnableContextMenuItems package", call("OnEnableContextMenuItems", nothing, int16_t(2)), "False", "False"},
    };
    for (const bool withoutModeller : {false, true}) {
        for (const Row& row : rows) {
            // Repeated before every row, so nothing an earlier member set up can change the next
            // answer. It also means that OnDeActivate has to bear being called on a controller
            // already deactivated.
            com::callMethod(*controller, "OnDeActivate", nothing);
            if (withoutModeller)
                com::callMethod(*controller, "OnActivate", nothing);
            // EXPECT lets the remaining rows run after a mismatch, and the message names the
            // member and the state, as in "OpenVeltra after deactivation".
            EXPECT_EQ(answerOf(row.run), QLatin1String(withoutModeller ? row.withoutModeller : row.deactivated))
                << row.member << (withoutModeller ? " without an application" : " after deactivation");
        }
    }
    // The second pass ends with the controller activated without an application, so it is
    // deactivated once more before the modeller is asked to exit.
    com::callMethod(*controller, "OnDeActivate", nothing);

    // The modeller's process still answers its user.
    calder.send({QStringLiteral("log")});
    QString line = calder.line();
    // The log comes as a run of "log " lines closed by the step's own answer; the loop skips to
    // that answer, which is "ok" only from a modeller that still works.
    while (line.startsWith(QLatin1String("log ")))
        line = calder.line();
    EXPECT_EQ(line, QStringLiteral("ok"));
    calder.send({QStringLiteral("exit")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
}

// Runs on SQLite alone; the lambda makes the engine's label the name of the test instance.
INSTANTIATE_TEST_SUITE_P(, CalderAddinControllerLeftOver, ::testing::Values(Engine::SQLite),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
