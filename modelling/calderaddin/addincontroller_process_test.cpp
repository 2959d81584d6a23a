// Three processes as a user has them: the modeller with the registered add-in and a scripted
// user at its screen, the desktop application holding the sample project, and this test
// driving the desktop through its control object. The desktop finds the add-in's controller in
// the user's running-object table and has it show a requirement's use case; a process of
// another user reaches nothing.
#include "veltramediator_process_test.h"

#include "calder/caldersession.h"
#include "com/remote/runtimefolder.h"
#include "com/remote/wireformat.h"
#include "modelling/shared/backlinkattrs.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"
#include "repository/database/resultset.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/printers.h"
#include "testing/otheruser.h"
#include "testing/peerprocess.h"
#include "testing/regsvr.h"

#include <QDir>
#include <QMap>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace calderaddin {
namespace {

using repository::Engine;
using testing_env::errorOf;
using namespace std::chrono_literals;

const QString kController = QStringLiteral("VlCalderAddin.AddinController");
const QString kTool = QStringLiteral("Veltra");

class CalderAddinEndToEnd : public testing::CalderAddinDesktopProcess {
protected:
    static void SetUpTestSuite() {
        testing::CalderAddinDesktopProcess::SetUpTestSuite();
        dialogs::testing::registerComponents({dialogs::testing::Component::RequirementGUI});
    }
    void SetUp() override {
        testing::CalderAddinDesktopProcess::SetUp();
        for (const char* label : modelling::backlink::kLabels)
            repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), QLatin1String(label),
                                                 sample.main().requirementTypes.keys());
        ASSERT_EQ(testing_env::regsvr({QStringLiteral(VL_CALDERADDIN_COMPONENT)}), 0);
        com::callMethod(*control, "Script", QStringLiteral("OpenProject"), true, int32_t(1), QString(), QString());
        ASSERT_EQ(mediator().OpenVeltraProjectThruGUI(sample.mainPath()), VeltraMediator::kAvailable);
    }
    void TearDown() override {
        testing::CalderAddinDesktopProcess::TearDown();
        testing_env::regsvr({QStringLiteral("-u"), QStringLiteral(VL_CALDERADDIN_COMPONENT)});
    }

    // A sample requirement outside documents whose text is plain.
    int32_t looseRequirementKey() {
        const com::Ptr<repository::Project> project = sample.open(QStringLiteral("admin"), QString());
        for (const int32_t key : sample.main().requirementKeys) {
            const com::LateBound r{com::Ptr<com::Dispatchable>(project->getRequirement(key, 1))};
            if (!r.get("IsDocBased").toBool() && !r.get("TextContainsNonTextData").toBool())
                return key;
        }
        return 0;
    }
    // "shop.mdl" with "Pay" linked to the requirement of that key, whose back link names it.
    QString linkedModel(int32_t requirementKey, QString& useCaseId) {
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& pay = model.createElement(*model.root().ownedElements()[0], morvane::metaclass::kUseCase);
        model.setText(pay, morvane::TextField::Name, QStringLiteral("Pay"));
        useCaseId = pay.uniqueId();
        const com::Ptr<repository::Project> project = sample.open(QStringLiteral("admin"), QString());
        const com::LateBound requirement{com::Ptr<com::Dispatchable>(project->getRequirement(requirementKey, 1))};
        requirement.let("Text", QStringLiteral("Pay"));
        requirement.call("Save");
        model.setTaggedValue(pay, kTool, QStringLiteral("VeltraProjectPath"), sample.mainPath());
        model.setTaggedValue(pay, kTool, QStringLiteral("VeltraRequirementId"), requirement.get("GUID").toString());
        const QString path = QDir(sample.folder()).filePath(QStringLiteral("shop.mdl"));
        session.save(path);
        EXPECT_TRUE(modelling::backlink::write(requirement, useCaseId, path, QStringLiteral("UseCase")));
        return path;
    }
    com::Variant displayFromTheDesktop(int32_t requirementKey) {
        return com::callMethod(*control, "CallAddin", kController, QStringLiteral("DisplayCalderUseCase"), requirementKey);
    }
    static QStringList steps(testing_env::PeerProcess& calder, const char* kind) {
        calder.send({QStringLiteral("log")});
        QStringList found;
        for (QString line = calder.line(); line.startsWith(QLatin1String("log ")); line = calder.line())
            if (line.mid(4).startsWith(QLatin1String(kind)))
                found << line.mid(4);
        return found;
    }
    // Sends the user's steps and gives the lines up to the answer of the last.
    static QStringList run(testing_env::PeerProcess& calder, const QStringList& userSteps) {
        for (const QString& userStep : userSteps)
            calder.send({userStep});
        QStringList lines;
        for (qsizetype left = userSteps.size(); left > 0;) {
            const QString line = calder.line();
            lines << line;
            if (line.startsWith(QLatin1String("<no answer"))) {
                ADD_FAILURE() << lines.join(QLatin1Char('\n')).toStdString();
                break;
            }
            if (line == QLatin1String("ok") || line.startsWith(QLatin1String("error ")) || line.isEmpty())
                --left;
        }
        return lines;
    }
    // The windows the scripted user answered since it was last asked.
    static QStringList answered(testing_env::PeerProcess& calder) {
        QStringList found;
        for (const QString& line : run(calder, {QStringLiteral("answered")}))
            if (line.startsWith(QLatin1String("answered ")))
                found << line.mid(9);
        return found;
    }
    // "story.mdl": "Shop" in the use-case view with "Pay", shown on the diagrams "Main" and
    // "Detail"; nothing linked.
    QString storyModel(QHash<QString, QString>& ids) {
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& shop = model.createElement(*model.root().ownedElements()[0], morvane::metaclass::kPackage);
        model.setText(shop, morvane::TextField::Name, QStringLiteral("Shop"));
        morvane::Element& pay = model.createElement(shop, morvane::metaclass::kUseCase);
        model.setText(pay, morvane::TextField::Name, QStringLiteral("Pay"));
        for (const char* name : {"Main", "Detail"}) {
            morvane::Element& diagram = model.createElement(shop, morvane::metaclass::kDiagram);
            model.setText(diagram, morvane::TextField::Name, QLatin1String(name));
            morvane::addView(model, diagram, pay);
            ids.insert(QLatin1String(name), diagram.uniqueId());
        }
        ids.insert(QStringLiteral("Shop"), shop.uniqueId());
        ids.insert(QStringLiteral("Pay"), pay.uniqueId());
        const QString path = QDir(sample.folder()).filePath(QStringLiteral("story.mdl"));
        session.save(path);
        return path;
    }
    // A tool property of the element on that path of names ("" for the model) in the saved file.
    static QString saved(const QString& file, const QStringList& names, const char* property) {
        calder::CalderSession session;
        const morvane::Element* element = &session.open(file).root();
        for (const QString& name : names)
            element = &morvane::testing::child(*element, name);
        return element->taggedValue(kTool, QLatin1String(property)).value_or(QString());
    }
    // The user associates "Shop" with the sample project through the association dialog and saves.
    void associateShop(testing_env::PeerProcess& calder, const QHash<QString, QString>& ids) {
        ASSERT_EQ(run(calder, {QStringLiteral("menu ") + ids.value(QStringLiteral("Shop")),
                               QStringLiteral("form frmAssociateToVeltra type txtFullPath ") + sample.mainPath(),
                               QStringLiteral("form frmAssociateToVeltra click cmdOK"),
                               QStringLiteral("pick AssocPackage"), QStringLiteral("save")})
                      .last(),
                  QStringLiteral("ok"));
    }
    // What the database holds of the requirement with that GUID: its text, its type's GUID and
    // its back-link values by label.
    QVariant storedText(const QString& guid) {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT REQUIREMENTTEXT FROM VLREQUIREMENTS WHERE VLGUID = ?"),
                                            {guid});
    }
    QVariant storedType(const QString& guid) {
        return sample.mainDatabase().scalar(QStringLiteral("SELECT T.VLGUID FROM VLREQUIREMENTTYPES T JOIN VLREQUIREMENTS R "
                                                           "ON R.REQUIREMENTTYPEID = T.ID WHERE R.VLGUID = ?"),
                                            {guid});
    }
    QMap<QString, QString> storedLinks(const QString& guid) {
        const repository::ResultSet rows = sample.mainDatabase().run(
            QStringLiteral("SELECT F.LABEL, V.FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES V "
                           "JOIN VLUSERDEFINEDFIELDS F ON F.ID = V.FIELDID JOIN VLREQUIREMENTS R ON R.ID = V.REQUIREMENTID "
                           "WHERE R.VLGUID = ?"),
            {guid});
        QMap<QString, QString> links;
        for (qsizetype row = 0; row < rows.rowCount(); ++row)
            if (modelling::backlink::isBackLinkLabel(rows.at(row, 0).toString()))
                links.insert(rows.at(row, 0).toString(), rows.at(row, 1).toString());
        return links;
    }
    static QStringList runningEntries() {
        return QDir(com::remote::runtimeFolder() + QStringLiteral("/rot")).entryList(QDir::System | QDir::Files);
    }
};

// Connects to a running-object entry's socket and asks it for the controller, as a lookup
// does: 2 when it answers, 0 when it closes unanswered (3: cannot connect, 4: left open).
int askEntry(const QByteArray& socket, const std::vector<char>& request) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socket.constData(), size_t(socket.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return 3;
    int answer = 0;
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) >= 0) {
        pollfd p{fd, POLLIN, 0};
        char byte;
        answer = ::poll(&p, 1, 10000) != 1 ? 4 : ::recv(fd, &byte, 1, 0) <= 0 ? 0 : 2;
    }
    ::close(fd);
    return answer;
}

std::vector<char> lookupRequest() {
    com::remote::WireWriter writer(com::remote::FrameKind::GetActive);
    writer.u32(1);
    writer.string(kController);
    return writer.finish();
}

TEST_P(CalderAddinEndToEnd, TheDesktopShowsAUseCaseThroughTheRunningObjectTableOfItsUserOnly) {
    const int32_t key = looseRequirementKey();
    QString payId;
    const QString model = linkedModel(key, payId);
    const QStringList before = runningEntries();
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                    QStringLiteral("open ") + model);
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));
    QStringList added = runningEntries();
    for (const QString& entry : before)
        added.removeAll(entry);
    ASSERT_EQ(added.size(), 1) << added.join(u' ').toStdString();  // the add-in's controller

    // The round trip: the desktop's request, the use case shown in the modeller's process.
    EXPECT_EQ(displayFromTheDesktop(key), com::Variant(QString()));
    EXPECT_EQ(steps(calder, "Present "), QStringList{QStringLiteral("Present ") + payId});
    EXPECT_TRUE(com::getProperty(*control, "Calls").toString().contains(kController + QStringLiteral(".DisplayCalderUseCase")));

    // The entry answers a lookup of this user; another user's process is refused unanswered.
    const QString entry = com::remote::runtimeFolder() + QStringLiteral("/rot/") + added.front();
    const QByteArray socket = QFile::encodeName(entry);
    const std::vector<char> request = lookupRequest();
    EXPECT_EQ(askEntry(socket, request), 2);
    if (::geteuid() == 0) {
        const testing_env::OpenToOthers open(entry);
        EXPECT_EQ(testing_env::runAsNobody([&] { return askEntry(socket, request); }), 0);
    }

    // Deactivated, the add-in is no longer found.
    calder.send({QStringLiteral("deactivate")});
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));
    const auto gone = errorOf([&] { displayFromTheDesktop(key); });
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->number(), com::kErrCantCreateObject);
    calder.send({QStringLiteral("exit")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
}

// The user's story at the modeller's screen, each step seen in the model file and the database.
TEST_P(CalderAddinEndToEnd, TheUserLinksAModelToTheProjectStepByStep) {
    QHash<QString, QString> ids;
    const QString model = storyModel(ids);
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                    QStringLiteral("open ") + model);
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));

    // The package associated with the project in the association dialog.
    associateShop(calder, ids);
    EXPECT_EQ(answered(calder), QStringList{QStringLiteral("form frmAssociateToVeltra Associate Package with Veltra Project")});
    EXPECT_EQ(saved(model, {QStringLiteral("Use Case View"), QStringLiteral("Shop")}, "VeltraProjectPath"), sample.mainPath());
    EXPECT_EQ(saved(model, {}, "VeltraProjectGuid"), sample.main().project.guid);
    EXPECT_FALSE(saved(model, {}, "VeltraReqType").isEmpty());

    // A requirement for "Pay": its properties dialog confirmed, then the back link written.
    const QString payId = ids.value(QStringLiteral("Pay"));
    const QStringList pay{QStringLiteral("Use Case View"), QStringLiteral("Shop"), QStringLiteral("Pay")};
    ASSERT_EQ(run(calder, {QStringLiteral("form frmVozOvaperty click cmdOK"), QStringLiteral("menu ") + payId,
                           QStringLiteral("pick NewReqAttrs"), QStringLiteral("save")})
                  .last(),
              QStringLiteral("ok"));
    const QStringList shown = answered(calder);
    ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown.front().startsWith(QStringLiteral("form frmVozOvaperty ") + text(995) + u' ')) << shown.front().toStdString();
    EXPECT_TRUE(shown.front().endsWith(QStringLiteral(" Pay"))) << shown.front().toStdString();
    const QString requirementId = saved(model, pay, "VeltraRequirementId");
    ASSERT_FALSE(requirementId.isEmpty());
    EXPECT_EQ(saved(model, pay, "VeltraReqType"), saved(model, {}, "VeltraReqType"));
    EXPECT_EQ(QVariant(saved(model, pay, "VeltraReqType")), storedType(requirementId));
    EXPECT_EQ(saved(model, pay, "VeltraProjectPath"), sample.mainPath());
    EXPECT_EQ(storedText(requirementId), QVariant(QStringLiteral("Pay")));
    const QMap<QString, QString> links{{QLatin1String(modelling::backlink::kItemId), payId},
                                       {QLatin1String(modelling::backlink::kModelPath), model},
                                       {QLatin1String(modelling::backlink::kType), QStringLiteral("UseCase")}};
    EXPECT_EQ(storedLinks(requirementId), links);

    // "Pay" renamed and saved: the requirement's text follows, the link stays.
    ASSERT_EQ(run(calder, {QStringLiteral("rename ") + payId + QStringLiteral(" Checkout"), QStringLiteral("save")}).last(),
              QStringLiteral("ok"));
    EXPECT_EQ(answered(calder), QStringList{});
    EXPECT_EQ(storedText(requirementId), QVariant(QStringLiteral("Checkout")));
    EXPECT_EQ(saved(model, {QStringLiteral("Use Case View"), QStringLiteral("Shop"), QStringLiteral("Checkout")},
                    "VeltraRequirementId"),
              requirementId);
    EXPECT_EQ(storedLinks(requirementId), links);
    calder.send({QStringLiteral("exit")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(, CalderAddinEndToEnd, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
