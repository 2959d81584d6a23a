// Each program in its own process as users run them: the modelling environment with the conduit
// and the registered add-in and a scripted user at its screen, the desktop application on the
// sample project, the dialog broker with the requirement picker (worked by its own scripted
// user), and this test, which reads the model file and the project database after each step.
#include "addincontroller.h"
#include "addinregistrycontroller.h"
#include "morvanemediatorfixture.h"
#include "testing/desktopprocess.h"

#include "com/activation.h"
#include "com/remote/runtimefolder.h"
#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/testing/pickeruser.h"
#include "morvane/tessik/shellobjects.h"
#include "testing/otheruser.h"
#include "testing/peerprocess.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <csignal>
#include <thread>

namespace morvaneaddin {
namespace {

using repository::Engine;
using namespace std::chrono_literals;

const QString kProgId = QString::fromLatin1(kAddinControllerProgId);
const QString kProfile = QStringLiteral("Veltra");
const QString kUseCaseDocType = QStringLiteral("Use-Case Description");
const QString kProperties = QStringLiteral("frmVozOvaperty");

// The add-in menu's command numbers.
enum Command : int {
    AssociateModel = 2,
    NewDocument = 6,
    OpenRequirement = 7,
    AssociateRequirement = 9,
    DisassociateRequirement = 11,
};

class MorvaneAddinEndToEnd : public ::testing::TestWithParam<Engine> {
protected:
    static void SetUpTestSuite() {
        registerModelSideComponents();
        dialogs::testing::registerComponents({dialogs::testing::Component::RequirementGUI});
        modelling::testing::usePickerUser(QStringLiteral("e2e-picker.txt"));
        for (const char* library : {VL_OBJECTFACTORY_COMPONENT, VL_CONDUIT_COMPONENT, VL_MORVANEADDIN_COMPONENT})
            ASSERT_EQ(testing_env::regsvr({QString::fromLocal8Bit(library)}), 0) << library;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static void TearDownTestSuite() {
        for (const char* library : {VL_MORVANEADDIN_COMPONENT, VL_CONDUIT_COMPONENT})
            testing_env::regsvr({QStringLiteral("-u"), QString::fromLocal8Bit(library)});
    }
    void SetUp() override {
        for (const char* label : modelling::backlink::kLabels)
            repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), QLatin1String(label),
                                                 {QStringLiteral("UC")});
        resetAddinSettings();
        win::writeString(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kApplicationKey),
                         QLatin1String(AddinRegistryController::kLastLoginValue), QStringLiteral("admin"));
        modelPath = QDir(sample.folder()).filePath(QStringLiteral("Sample.mdx"));
        ASSERT_TRUE(desktop.start(QStringLiteral(VL_DESKTOP_PATH)));
        control = com::createObject(u"VlDesktop.Control");
        ASSERT_TRUE(control);
        project = com::LateBound{com::Ptr<com::Dispatchable>(sample.open())};
        writeModel(false);
    }
    void TearDown() override {
        control = {};
        desktop.stop();
        win::setUserNameOverride(std::nullopt);
    }

    // The sample model with the use case "Check out", no requirement tied, and the model tied to
    // the sample project or to none.
    void writeModel(bool tiedToTheProject) {
        std::unique_ptr<morvane::Model> built = morvane::testing::sampleModel();
        built->setProfiles({mc::testing::shippedProfile()});
        for (const char* tag : {"VeltraProjectPath", "VeltraProjectGuid", "ProjectName"})
            built->clearTaggedValue(built->root(), kProfile, QLatin1String(tag));
        if (tiedToTheProject)
            morvane::testing::associateWithProject(*built, built->root(), sample.mainPath(), project.get("GUID").toString(),
                                                   project.get("Name").toString());
        morvane::Element& requirements = morvane::testing::child(built->root(), QStringLiteral("Requirements"));
        built->clearTaggedValue(morvane::testing::child(requirements, QStringLiteral("Log on")), kProfile,
                                QStringLiteral("VeltraRequirementId"));
        morvane::Element& checkOut = built->createElement(requirements, morvane::metaclass::kUseCase);
        built->setText(checkOut, morvane::TextField::Name, QStringLiteral("Check out"));
        built->setText(checkOut, morvane::TextField::Documentation, QStringLiteral("The user pays."));
        morvane::writeModelFile(*built, modelPath);
    }

    static QString screenshot(const char* name) { return dialogs::testing::screenshotPath(QString::fromLatin1(name)); }

    // The user's steps at the environment's screen; what it said besides "ok" (its messages, a
    // refused step, the scripted user's own complaints).
    static QStringList act(testing_env::PeerProcess& environment, const QStringList& steps) {
        QStringList said;
        for (const QString& step : steps) {
            environment.send({step});
            for (QString line = environment.line(); line != QLatin1String("ok"); line = environment.line()) {
                said << line;
                if (line.startsWith(QLatin1String("error ")) || line.startsWith(QLatin1String("<no answer")))
                    break;
            }
        }
        return said;
    }

    // A tagged value of the element of that name in the model file as it stands.
    QString saved(const QString& element, const char* tag) const {
        const std::unique_ptr<morvane::Model> read = morvane::readModelFile(modelPath);
        const morvane::Element* found = element.isEmpty() ? &read->root() : findNamed(read->root(), element);
        if (!found)
            return QStringLiteral("<no element>");
        return found->taggedValue(kProfile, QLatin1String(tag)).value_or(QString());
    }
    static const morvane::Element* findNamed(const morvane::Element& owner, const QString& name) {
        for (const auto& owned : owner.ownedElements()) {
            if (owned->name() == name)
                return owned.get();
            if (const morvane::Element* below = findNamed(*owned, name))
                return below;
        }
        return nullptr;
    }
    QString idOf(const QString& element) const {
        const std::unique_ptr<morvane::Model> read = morvane::readModelFile(modelPath);
        const morvane::Element* found = findNamed(read->root(), element);
        return found ? found->uniqueId() : QString();
    }
    com::LateBound requirementOf(const QString& guid) {
        project.call("Refresh", true);
        return project.object("GetRequirement", guid, 9, 4, 0);
    }
    QString backLinkOf(const QString& guid) {
        return modelling::backlink::read(requirementOf(guid), modelling::backlink::kItemId, 30);
    }
    // A desktop that never answers its OpenProject call, and the add-in's wait on it that long.
    void letTheDesktopNeverAnswer(uint32_t waitSeconds) {
        win::writeDword(win::HKEY_CURRENT_USER, QLatin1String(AddinRegistryController::kPreferencesKey),
                        QLatin1String(VeltraMediator::kWaitSecondsValue), waitSeconds);
        desktop.script("OpenProject", true, -1);
    }
    // The user asks for the model's project; returns once the desktop has been asked (30 s at most).
    void askForTheProjectUntilTheDesktopIsAsked(testing_env::PeerProcess& environment) {
        act(environment, {QStringLiteral("select Sample"), QStringLiteral("answer 1")});
        environment.sendNow({QStringLiteral("command 1")});
        const auto asked = std::chrono::steady_clock::now() + 30s;
        while (!desktop.calls().contains(QStringLiteral("OpenProject(")) && std::chrono::steady_clock::now() < asked)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(desktop.calls().contains(QStringLiteral("OpenProject("))) << desktop.calls().toStdString();
    }
    com::LateBound newRequirement(const QString& name, const QString& text) {
        const com::LateBound made = com::LateBound::of(project.call(
            "CreateRequirement", name, text, QStringLiteral("UC"), 4, QString(), QString(), 0, 0));
        made.call("Save");
        return requirementOf(made.get("GUID").toString());
    }

    repository::testing::SampleModel sample{GetParam()};
    QString modelPath;
    DesktopProcess desktop;
    com::Ptr<com::Dispatchable> control;  // the desktop's control object, for its calls to the add-in
    com::LateBound project;
};

TEST_P(MorvaneAddinEndToEnd, AUserTiesTheModelItsDocumentsAndRequirementsAndTheDesktopReachesTheUseCase) {
    const QString projectPath = sample.mainPath();
    testing_env::PeerProcess environment(QStringLiteral(VL_SCRIPTED_ENVIRONMENT), {},
                                         QStringLiteral("open ") + modelPath);
    ASSERT_EQ(environment.line(), QStringLiteral("ok"));
    ASSERT_TRUE(com::getActiveObject(kProgId)) << "the add-in's controller is not in the running-object table";

    // The model tied to the project through the association dialog, then saved.
    EXPECT_EQ(act(environment, {QStringLiteral("select Sample"),
                                QStringLiteral("associate \"%1\" %2").arg(projectPath, kUseCaseDocType),
                                QStringLiteral("command %1").arg(AssociateModel), QStringLiteral("save"),
                                QStringLiteral("messages")}),
              QStringList());
    EXPECT_EQ(saved({}, "VeltraProjectPath"), projectPath);
    EXPECT_EQ(saved({}, "VeltraProjectGuid"), project.get("GUID").toString());
    EXPECT_EQ(saved({}, "DocumentType"), kUseCaseDocType);

    // A document made for "Log on": its file in the project's folder, its row in the project.
    EXPECT_EQ(act(environment, {QStringLiteral("select Log on"), QStringLiteral("form frmNameTextInfo cmdOk"),
                                QStringLiteral("command %1").arg(NewDocument), QStringLiteral("save"),
                                QStringLiteral("messages")}),
              QStringList());
    const QString documentGuid = saved(QStringLiteral("Log on"), "VeltraDocumentGuid");
    ASSERT_FALSE(documentGuid.isEmpty());
    project.call("Refresh", true);
    const com::LateBound document = project.object("Documents").object("Item", documentGuid, 7);
    ASSERT_TRUE(document);
    EXPECT_EQ(document.get("Name").toString(), QStringLiteral("Log on"));
    const QString calls = desktop.calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("CreateDocument(")) && calls.contains(QFileInfo(projectPath).path()))
        << calls.toStdString();

    // A requirement picked in the broker's picker for "Check out", shown in the properties dialog.
    const com::LateBound picked = newRequirement(QStringLiteral("Check out"), QStringLiteral("The user pays."));
    const QString guid = picked.get("GUID").toString();
    modelling::testing::scriptPicker(QStringLiteral("pick ") + picked.get("Tag", 2).toString());
    EXPECT_EQ(act(environment, {QStringLiteral("select Check out"),
                                QStringLiteral("form %1 cmdOK %2").arg(kProperties, screenshot("morvaneaddin-e2e-associated.png")),
                                QStringLiteral("form frmNameTextInfo cmdOk"),
                                QStringLiteral("command %1").arg(AssociateRequirement), QStringLiteral("save"),
                                QStringLiteral("shot ") + screenshot("morvaneaddin-e2e-environment.png"),
                                QStringLiteral("messages")}),
              QStringList());
    const QString checkOut = idOf(QStringLiteral("Check out"));
    EXPECT_EQ(saved(QStringLiteral("Check out"), "VeltraRequirementId"), guid);
    EXPECT_EQ(backLinkOf(guid), checkOut);

    // Opened: the properties dialog in the environment's process again.
    EXPECT_EQ(act(environment, {QStringLiteral("form %1 cmdCancel").arg(kProperties),
                                QStringLiteral("command %1").arg(OpenRequirement), QStringLiteral("messages")}),
              QStringList());

    // The desktop application asks the add-in through the running-object table.
    const int32_t key = picked.get("Key").toLong();
    EXPECT_EQ(com::callMethod(*control, "CallAddin", kProgId, QStringLiteral("DisplayMorvaneUseCase"), key),
              com::Variant(QString()));
    EXPECT_EQ(act(environment, {QStringLiteral("selected")}), QStringList{QStringLiteral("selected ") + checkOut});
    EXPECT_TRUE(desktop.calls().contains(kProgId + QStringLiteral(".DisplayMorvaneUseCase")));
    // Asked for the use case of a requirement: the linked one's user keeps the link (No); an
    // unlinked one's gets the use-case window in the environment's process.
    act(environment, {QStringLiteral("answer 7")});
    EXPECT_EQ(com::callMethod(*control, "CallAddin", kProgId, QStringLiteral("UseCaseFromReq"), key, false),
              com::Variant(QStringLiteral("False")));
    const QStringList asked = act(environment, {QStringLiteral("messages")});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().contains(QStringLiteral("\"Check out\""))) << asked.front().toStdString();
    EXPECT_EQ(backLinkOf(guid), checkOut);
    const QString shown = screenshot("morvaneaddin-e2e-usecasefromreq.png");
    QFile::remove(shown);
    act(environment, {QStringLiteral("form frmUseCaseList cmdCancel ") + shown});
    com::callMethod(*control, "CallAddin", kProgId, QStringLiteral("UseCaseFromReq"),
                    newRequirement(QStringLiteral("Ship"), QStringLiteral("Ships it.")).get("Key").toLong(), false);
    EXPECT_TRUE(desktop.calls().contains(kProgId + QStringLiteral(".UseCaseFromReq")));
    EXPECT_EQ(act(environment, {QStringLiteral("messages")}), QStringList());
    EXPECT_TRUE(QFileInfo::exists(shown));

    // A process of another user finds no controller.
    if (::geteuid() == 0) {
        const testing_env::OpenToOthers open(com::remote::runtimeFolder());
        EXPECT_EQ(testing_env::runAsNobody([] { return com::getActiveObject(kProgId) ? 1 : 0; }), 0);
    }

    // Disassociated and saved: both sides untied.
    EXPECT_EQ(act(environment, {QStringLiteral("select Check out"), QStringLiteral("answer 1"),
                                QStringLiteral("command %1").arg(DisassociateRequirement), QStringLiteral("save"),
                                QStringLiteral("messages")})
                  .size(),
              1);
    EXPECT_EQ(saved(QStringLiteral("Check out"), "VeltraRequirementId"), QString());
    EXPECT_EQ(backLinkOf(guid), QString());

    // Tied again, then closed unsaved: the repository is put back as the saved model has it.
    modelling::testing::scriptPicker(QStringLiteral("pick ") + picked.get("Tag", 2).toString());
    act(environment, {QStringLiteral("form %1 cmdOK").arg(kProperties), QStringLiteral("command %1").arg(AssociateRequirement)});
    EXPECT_EQ(backLinkOf(guid), checkOut);
    act(environment, {QStringLiteral("close"), QStringLiteral("messages")});
    EXPECT_EQ(backLinkOf(guid), QString());
    EXPECT_EQ(saved(QStringLiteral("Check out"), "VeltraRequirementId"), QString());

    environment.send({QStringLiteral("exit")});
    EXPECT_EQ(environment.line(), QStringLiteral("ok"));
}

// The desktop application ended while the add-in waits on it to show the model's project: the
// command ends well within the add-in's own limit with the message, no other desktop is started,
// and the environment goes on.
TEST_P(MorvaneAddinEndToEnd, TheDesktopEndedDuringAWaitLeavesNoHang) {
    writeModel(true);
    constexpr uint32_t kWaitSeconds = 30;
    letTheDesktopNeverAnswer(kWaitSeconds);
    testing_env::PeerProcess environment(QStringLiteral(VL_SCRIPTED_ENVIRONMENT), {},
                                         QStringLiteral("open ") + modelPath);
    ASSERT_EQ(environment.line(), QStringLiteral("ok"));
    ASSERT_NO_FATAL_FAILURE(askForTheProjectUntilTheDesktopIsAsked(environment));
    ASSERT_TRUE(desktop.kill());
    const auto killed = std::chrono::steady_clock::now();
    EXPECT_EQ(environment.line(), QStringLiteral("ok"));
    EXPECT_LT(std::chrono::steady_clock::now() - killed, std::chrono::seconds(kWaitSeconds / 2));
    EXPECT_EQ(act(environment, {QStringLiteral("messages")}),
              QStringList{QStringLiteral("message The Veltra desktop application ended before it answered.")});
    EXPECT_EQ(act(environment, {QStringLiteral("select Log on"), QStringLiteral("save")}), QStringList());
    EXPECT_FALSE(com::getActiveObject(u"Veltra40.GUIApp")) << "a desktop application was started after the kill";
    environment.send({QStringLiteral("exit")});
    EXPECT_EQ(environment.line(), QStringLiteral("ok"));
}

// The desktop application stopped (SIGSTOP) before the user asks for the model's project, or
// once it has been asked: the command ends at the add-in's own limit with its message, the
// stopped desktop not asked again after it, and the environment goes on once it is resumed.
TEST_P(MorvaneAddinEndToEnd, TheDesktopStoppedBeforeOrDuringAWaitEndsItAtTheAddinsLimit) {
    constexpr uint32_t kWaitSeconds = 3;
    // The time from the stop to the request (the user's step reaching the add-in), and from the
    // limit to the command's end (the message, the command's end), at most.
    constexpr auto kSlack = 1500ms;
    for (const bool beforeTheRequest : {false, true}) {
        SCOPED_TRACE(beforeTheRequest ? "stopped before the request" : "stopped once asked");
        writeModel(true);
        letTheDesktopNeverAnswer(kWaitSeconds);
        testing_env::PeerProcess environment(QStringLiteral(VL_SCRIPTED_ENVIRONMENT), {},
                                             QStringLiteral("open ") + modelPath);
        ASSERT_EQ(environment.line(), QStringLiteral("ok"));
        std::chrono::steady_clock::time_point stopped;
        if (beforeTheRequest) {
            // The add-in has bound the desktop: it shows the model's project once, then the
            // desktop is stopped and the user asks again.
            desktop.script("OpenProject", true, 1);
            act(environment, {QStringLiteral("select Sample"), QStringLiteral("command 1"), QStringLiteral("messages")});
            letTheDesktopNeverAnswer(kWaitSeconds);
            act(environment, {QStringLiteral("answer 1")});
            ASSERT_EQ(::kill(desktop.pid(), SIGSTOP), 0);
            stopped = std::chrono::steady_clock::now();
            environment.sendNow({QStringLiteral("command 1")});
        } else {
            ASSERT_NO_FATAL_FAILURE(askForTheProjectUntilTheDesktopIsAsked(environment));
            ASSERT_EQ(::kill(desktop.pid(), SIGSTOP), 0);
            stopped = std::chrono::steady_clock::now();
        }
        const auto resume = qScopeGuard([&] { ::kill(desktop.pid(), SIGCONT); });
        EXPECT_EQ(environment.line(), QStringLiteral("ok"));
        const auto took = std::chrono::steady_clock::now() - stopped;
        EXPECT_GE(took, std::chrono::seconds(kWaitSeconds) - kSlack);
        EXPECT_LT(took, std::chrono::seconds(kWaitSeconds) + kSlack);
        EXPECT_EQ(act(environment, {QStringLiteral("messages")}),
                  QStringList{QStringLiteral("message The Veltra desktop application did not answer within 3 seconds.")});
        ::kill(desktop.pid(), SIGCONT);
        EXPECT_EQ(act(environment, {QStringLiteral("select Log on"), QStringLiteral("save")}), QStringList());
        environment.send({QStringLiteral("exit")});
        EXPECT_EQ(environment.line(), QStringLiteral("ok"));
    }
}

// A model another program holds for writing opens read-only: the environment says so as it opens
// (its message and its window's title), and the add-in refuses the commands that would change the
// model before any work is done; the model file and the project stay as they were.
TEST_P(MorvaneAddinEndToEnd, AModelOpenedReadOnlyIsSaidSoAtOpenAndTheAddinsChangesAreRefused) {
    writeModel(true);
    testing_env::PeerProcess holder(QStringLiteral(VL_MORVANE_HOLD_MODEL), {modelPath}, QString());
    ASSERT_EQ(holder.line(), QStringLiteral("open"));
    const QByteArray before = [&] {
        QFile file(modelPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    project.call("Refresh", true);
    const int32_t documents = project.object("Documents").get("Count").toLong();
    testing_env::PeerProcess environment(QStringLiteral(VL_SCRIPTED_ENVIRONMENT), {}, QStringLiteral("answer 1"));
    ASSERT_EQ(environment.line(), QStringLiteral("ok"));
    EXPECT_EQ(act(environment, {QStringLiteral("open ") + modelPath, QStringLiteral("title"), QStringLiteral("messages")}),
              (QStringList{QStringLiteral("title Sefton Morvane - %1 (read-only)").arg(modelPath),
                           QStringLiteral("message The model \"%1\" is open read-only: another program has it open for "
                                          "writing, so changes cannot be saved to it.")
                               .arg(modelPath)}));
    const QString refused = QStringLiteral("message The model cannot be modified.");
    EXPECT_EQ(act(environment, {QStringLiteral("select Log on"), QStringLiteral("answer 1"),
                                QStringLiteral("command %1").arg(NewDocument), QStringLiteral("answer 1"),
                                QStringLiteral("command %1").arg(AssociateRequirement), QStringLiteral("select Sample"),
                                QStringLiteral("answer 1"), QStringLiteral("command %1").arg(AssociateModel),
                                QStringLiteral("messages")}),
              (QStringList{refused, refused, refused}));
    QFile file(modelPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    project.call("Refresh", true);
    EXPECT_EQ(project.object("Documents").get("Count").toLong(), documents);
    environment.send({QStringLiteral("exit")});
    EXPECT_EQ(environment.line(), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(, MorvaneAddinEndToEnd, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace morvaneaddin
