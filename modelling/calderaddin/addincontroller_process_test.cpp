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
#include "modelling/shared/desktopwait.h"
#include "modelling/shared/testing/pickeruser.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"
#include "repository/database/resultset.h"
#include "repository/sample/samplebuilder.h"
#include "repository/testing/printers.h"
#include "testing/otheruser.h"
#include "testing/peerprocess.h"
#include "testing/regsvr.h"
#include "win/filelock.h"
#include "win/registry.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>

#include <thread>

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
    // What the desktop asks of the add-in for a requirement or a document, saying whether it
    // started the modeller for the request.
    com::Variant askForRequirement(const char* member, int32_t requirementKey, bool launchedCalder) {
        return com::callMethod(*control, "CallAddin", kController, QLatin1String(member), requirementKey, launchedCalder);
    }
    com::Variant askForDocument(const char* member, int32_t documentKey, bool launchedCalder) {
        return com::callMethod(*control, "CallAddinForDocument", kController, QLatin1String(member), documentKey,
                               launchedCalder);
    }
    com::LateBound requirementOf(int32_t key) {
        const com::Ptr<repository::Project> project = sample.open(QStringLiteral("admin"), QString());
        return com::LateBound{com::Ptr<com::Dispatchable>(project->getRequirement(key, 1))};
    }
    // Links the use case on that path of names in the model file with the requirement of that
    // key, the requirement's text made the use case's name, and writes the back link.
    void linkUseCase(const QString& file, const QStringList& names, int32_t requirementKey) {
        calder::CalderSession session;
        morvane::Model& model = session.open(file);
        morvane::Element* useCase = &model.root();
        for (const QString& name : names)
            useCase = &morvane::testing::child(*useCase, name);
        const com::LateBound requirement = requirementOf(requirementKey);
        requirement.let("Text", names.last());
        requirement.call("Save");
        model.setTaggedValue(*useCase, kTool, QStringLiteral("VeltraProjectPath"), sample.mainPath());
        model.setTaggedValue(*useCase, kTool, QStringLiteral("VeltraRequirementId"), requirement.get("GUID").toString());
        session.save(file);
        EXPECT_TRUE(modelling::backlink::write(requirement, useCase->uniqueId(), file, QStringLiteral("UseCase")));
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
    // The document picker and its user in the dialog broker's process: the broker with a user at
    // its screen registered in place of the plain one and the picker's component. Before the
    // modeller starts, so that the broker it starts finds the user's script.
    static void usePickerUser() {
        dialogs::testing::registerComponents({dialogs::testing::Component::DocumentGUI});
        modelling::testing::usePickerUser(QStringLiteral("picker.txt"));
    }
    // The caption of the picker the user saw last.
    static QString pickerCaption() { return modelling::testing::pickerSeen().value(0); }
    // A sample document the picker offers for the document type of that GUID whose text may
    // change (online), with the switch for document texts on.
    com::LateBound editableDocument(const QString& typeGuid) {
        sample.mainDatabase().run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1"));
        const com::LateBound project{com::Ptr<com::Dispatchable>(sample.open(QStringLiteral("admin"), QString()))};
        const com::LateBound documents = project.object("Documents");
        for (int32_t i = 1; i <= documents.get("Count").toLong(); ++i) {
            const com::LateBound document = documents.object("Item", i, int32_t(2));
            if (document.object("DocType").get("GUID").toString() == typeGuid &&
                document.get("FullOfflinePath").toString().isEmpty())
                return document;
        }
        ADD_FAILURE() << "no online sample document of the type " << typeGuid.toStdString();
        return {};
    }
    // The model file a document's item of the element records in the database (null: no item).
    QVariant storedItemFile(int32_t documentKey, const QString& itemKey) {
        return sample.mainDatabase().scalar(
            QStringLiteral("SELECT CTLUNITFILE FROM VLCALDERITEMS WHERE DOCUMENTID = ? AND ITEMKEY = ?"),
            {documentKey, itemKey});
    }
    // How many requirements carry a back link to that element.
    int backLinksTo(const QString& itemKey) {
        return sample.mainDatabase()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM VLUSERDEFINEDFIELDVALUES V, VLUSERDEFINEDFIELDS F "
                                   "WHERE F.ID = V.FIELDID AND F.LABEL = ? AND V.FIELDVALUE = ?"),
                    {QString::fromLatin1(modelling::backlink::kItemId), itemKey})
            .toInt();
    }
    // "other.mdl": "Shop" in the use-case view with "Ship"; nothing linked.
    QString otherModel(QHash<QString, QString>& ids) {
        calder::CalderSession session;
        morvane::Model& model = session.create();
        const auto add = [&](morvane::Element& owner, int32_t metaclass, const char* name) -> morvane::Element& {
            morvane::Element& made = model.createElement(owner, metaclass);
            model.setText(made, morvane::TextField::Name, QLatin1String(name));
            ids.insert(QLatin1String(name), made.uniqueId());
            return made;
        };
        add(add(*model.root().ownedElements()[0], morvane::metaclass::kPackage, "Shop"), morvane::metaclass::kUseCase, "Ship");
        const QString path = QDir(sample.folder()).filePath(QStringLiteral("other.mdl"));
        session.save(path);
        return path;
    }
    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // (end of the document story's helpers)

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

// A use case shown on two diagrams: the modeller asks which, and shows it on the one picked.
TEST_P(CalderAddinEndToEnd, TheDesktopShowsAUseCaseOnTheDiagramTheUserPicks) {
    const int32_t key = looseRequirementKey();
    QHash<QString, QString> ids;
    const QString model = storyModel(ids);
    linkUseCase(model, {QStringLiteral("Use Case View"), QStringLiteral("Shop"), QStringLiteral("Pay")}, key);
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                    QStringLiteral("open ") + model);
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));

    ASSERT_EQ(run(calder, {QStringLiteral("form SelectUCDiagForm choose UCDiagTV 1"),
                           QStringLiteral("form SelectUCDiagForm click OKBtn")})
                  .last(),
              QStringLiteral("ok"));
    EXPECT_EQ(displayFromTheDesktop(key), com::Variant(QString()));
    EXPECT_EQ(answered(calder), QStringList{QStringLiteral("form SelectUCDiagForm Select Use Case Diagram To View")});
    EXPECT_EQ(steps(calder, "Activate "), QStringList{QStringLiteral("Activate ") + ids.value(QStringLiteral("Detail"))});
    EXPECT_EQ(steps(calder, "Present "), QStringList{QStringLiteral("Present ") + ids.value(QStringLiteral("Pay"))});
    calder.send({QStringLiteral("exit")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
}

// The desktop, having started the modeller for the request, asks for the use case of a
// requirement and of a document: the user answers in the modeller, the named model is saved
// and the modeller hears that the request is done (212).
TEST_P(CalderAddinEndToEnd, TheDesktopAsksForUseCasesByRequirementAndDocument) {
    const int32_t key = looseRequirementKey();
    const QString guid = requirementOf(key).get("GUID").toString();
    const auto setText = [&](const QString& text) {
        const com::LateBound requirement = requirementOf(key);
        requirement.let("Text", text);
        requirement.call("Save");
    };
    setText(QStringLiteral("Pay by card"));
    QHash<QString, QString> ids;
    const QString model = storyModel(ids);
    const QStringList pay{QStringLiteral("Use Case View"), QStringLiteral("Shop"), QStringLiteral("Pay")};
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                    QStringLiteral("open ") + model);
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));
    const QString linkedBox = QStringLiteral("box The requirement is still associated with the use case \"Pay\".");
    const QString listForm = QStringLiteral("form frmUseCaseList Use Case for Requirement");

    struct Case {
        const char* what;
        QString text;  // the requirement's text first, when not empty
        QStringList answers;
        QString result;
        QStringList answered;
        QString linkAfter;  // the use case's requirement in the saved model
    };
    const Case cases[] = {
        {"unlinked: Pay ticked and associated, the requirement's text to the use case's name", {},
         {QStringLiteral("form frmUseCaseList choose TreeUseCases 0.0.0"), QStringLiteral("form frmUseCaseList click cmdAssociate"),
          QStringLiteral("form frmResolveName click optUseCase"), QStringLiteral("form frmResolveName click cmdOk"),
          QStringLiteral("answer OK")},
         QStringLiteral("Pay"),
         {listForm, QStringLiteral("form frmResolveName Resolve Name"),
          QStringLiteral("box The use case \"Pay\" was associated.")},
         guid},
        {"linked here, the link kept", {}, {QStringLiteral("answer No")}, {}, {linkedBox}, guid},
        {"linked here, the link dropped, the list closed", {},
         {QStringLiteral("answer Yes"), QStringLiteral("form frmUseCaseList click cmdCancel")}, {}, {linkedBox, listForm}, {}},
        {"text with a tab", QStringLiteral("Pay\tnow"), {QStringLiteral("answer OK")}, {},
         {QStringLiteral("box Use cases can only be made for requirements with plain text.")}, {}},
    };
    int launches = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.text.isEmpty())
            setText(c.text);
        ASSERT_EQ(run(calder, c.answers).last(), QStringLiteral("ok"));
        EXPECT_EQ(askForRequirement("UseCaseFromReq", key, true), com::Variant(c.result));
        EXPECT_EQ(answered(calder), c.answered);
        EXPECT_EQ(saved(model, pay, "VeltraRequirementId"), c.linkAfter);
        EXPECT_EQ(steps(calder, "212").size(), ++launches);
    }
    // The back link stays in the database: only the use case's side was dropped.
    EXPECT_EQ(modelling::backlink::read(requirementOf(key), modelling::backlink::kItemId, 30), ids.value(QStringLiteral("Pay")));

    // Not started for the request, the modeller is not told; a requirement the project lacks
    // fails with "False".
    ASSERT_EQ(run(calder, {QStringLiteral("answer OK")}).last(), QStringLiteral("ok"));
    EXPECT_EQ(askForRequirement("UseCaseFromReq", key, false), com::Variant(QString()));
    EXPECT_EQ(askForRequirement("UseCaseFromReq", 0, true), com::Variant(QStringLiteral("False")));
    EXPECT_EQ(answered(calder), QStringList{QStringLiteral("box Use cases can only be made for requirements with plain text.")});
    EXPECT_EQ(steps(calder, "212").size(), launches);

    // A document: Pay ticked and associated with it and a new requirement, whose key comes back;
    // asked again, the user closes the list and none come back.
    const int32_t documentKey = sample.main().documents.value(QStringLiteral("Core Requirements"));
    const auto requirementsOfDocument = [&](const QStringList& answers) {
        EXPECT_EQ(run(calder, answers).last(), QStringLiteral("ok"));
        const com::Variant collection = askForDocument("UseCaseFromDoc", documentKey, true);
        EXPECT_EQ(steps(calder, "212").size(), ++launches);
        std::vector<int32_t> keys;
        if (const com::Ptr<com::Dispatchable> found = collection.toObject())
            for (int32_t i = 1; i <= com::getProperty(*found, "Count").toLong(); ++i)
                keys.push_back(com::callMethod(*found, "Item", i).toLong());
        else
            ADD_FAILURE() << "no collection";
        return keys;
    };
    const QString documentList = QStringLiteral("form frmUseCaseList Use Cases for Document");
    const std::vector<int32_t> made = requirementsOfDocument(
        {QStringLiteral("form frmUseCaseList choose TreeUseCases 0.0.0"), QStringLiteral("form frmUseCaseList click cmdAssociate"),
         QStringLiteral("form frmUseCaseAsso click cmdOk")});
    EXPECT_EQ(answered(calder).value(0), documentList);
    ASSERT_EQ(made.size(), 1u);
    const com::LateBound document{com::Ptr<com::Dispatchable>(
        sample.open(QStringLiteral("admin"), QString())->document(com::Variant(documentKey), 1))};
    EXPECT_EQ(saved(model, pay, "VeltraDocumentGuid"), document.get("GUID").toString());
    constexpr int32_t kByItemKey = 1;
    const com::LateBound item = document.object("CalderItems").object("Item", ids.value(QStringLiteral("Pay")), kByItemKey);
    ASSERT_TRUE(item);
    EXPECT_EQ(item.get("CtlUnitFile").toString(), model);
    EXPECT_EQ(saved(model, pay, "VeltraRequirementId"), requirementOf(made.front()).get("GUID").toString());
    EXPECT_EQ(modelling::backlink::read(requirementOf(made.front()), modelling::backlink::kItemId, 30),
              ids.value(QStringLiteral("Pay")));
    EXPECT_EQ(requirementsOfDocument({QStringLiteral("form frmUseCaseList click cmdCancel")}), std::vector<int32_t>{});
    EXPECT_EQ(answered(calder), QStringList{documentList});

    const QString calls = com::getProperty(*control, "Calls").toString();
    for (const char* member : {"UseCaseFromReq", "UseCaseFromDoc"})
        EXPECT_TRUE(calls.contains(kController + u'.' + QLatin1String(member))) << member;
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

// A model another program holds opens read-only: the user is told at the open, the window's title
// says it, and the add-in's commands that would change the model are refused before they do.
TEST_P(CalderAddinEndToEnd, AModelAnotherProgramHoldsIsToldReadOnlyAndTheAddinLeavesItAsItIs) {
    QHash<QString, QString> ids;
    const QString model = storyModel(ids);
    const QByteArray before = contents(model);
    const win::ExclusiveFile held(model);
    ASSERT_TRUE(held.isOpen());
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                    QStringLiteral("answer OK"));
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));
    ASSERT_EQ(run(calder, {QStringLiteral("open ") + model}).last(), QStringLiteral("ok"));
    const QString refused = QStringLiteral(
        "box The model is open read-only, so the Veltra add-in does not change it. Open it for writing to link it with Veltra.");
    EXPECT_EQ(answered(calder),
              QStringList{QStringLiteral("box The model %1 is open read-only: another program holds it or its file may not "
                                         "be written. The Veltra add-in will not change it; open it for writing to link it "
                                         "with Veltra.")
                              .arg(model)});
    EXPECT_EQ(run(calder, {QStringLiteral("title")}).value(0), QStringLiteral("title Sefton Calder - %1 [Read-Only]").arg(model));

    // Associating the package, a requirement for "Pay": each refused with the box; opening is left alone.
    const QString shop = ids.value(QStringLiteral("Shop")), pay = ids.value(QStringLiteral("Pay"));
    const struct {
        QString element;
        const char* command;
    } commands[] = {{shop, "AssocPackage"}, {pay, "NewReqAttrs"}, {pay, "AssocReqAttrs"}, {pay, "NewDocument"},
                    {pay, "AssocVeltraProject"}};
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        ASSERT_EQ(run(calder, {QStringLiteral("answer OK"), QStringLiteral("menu ") + c.element,
                               QStringLiteral("pick ") + QLatin1String(c.command)})
                      .last(),
                  QStringLiteral("ok"));
        EXPECT_EQ(answered(calder), QStringList{refused});
    }
    calder.send({QStringLiteral("exit")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
    EXPECT_EQ(contents(model), before);
    EXPECT_EQ(saved(model, {QStringLiteral("Use Case View"), QStringLiteral("Shop")}, "VeltraProjectPath"), QString());
}

// A document chosen in the picker for a use case, saved; then another model is linked the same
// way and closed unsaved: its links are undone in the database and its file stays as it was.
TEST_P(CalderAddinEndToEnd, TheUserAssociatesADocumentAndLeavesAChangedModelUnsaved) {
    usePickerUser();
    QHash<QString, QString> ids;
    const QString model = storyModel(ids);
    // The story opened at the modeller's start; the first step asks for the windows answered.
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script"), model},
                                    QStringLiteral("answered"));
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));
    associateShop(calder, ids);
    answered(calder);
    const QString shop = saved(model, {QStringLiteral("Use Case View"), QStringLiteral("Shop")}, "VeltraDocType");
    const com::LateBound document = editableDocument(shop.isEmpty() ? saved(model, {}, "VeltraDocType") : shop);
    ASSERT_TRUE(document);
    const int32_t key = document.get("Key").toLong();
    const QString guid = document.get("GUID").toString();

    // The document picked in the broker's picker for "Pay", then saved.
    const QString pay = ids.value(QStringLiteral("Pay"));
    modelling::testing::scriptPicker(QStringLiteral("pick ") + document.get("Name").toString(),
                 GetParam() == Engine::SQLite ? dialogs::testing::screenshotPath(QStringLiteral("calderaddin-e2e-document.png"))
                                              : QString());
    EXPECT_EQ(run(calder, {QStringLiteral("menu ") + pay, QStringLiteral("pick AssocDocument"), QStringLiteral("save")})
                  .last(),
              QStringLiteral("ok"));
    EXPECT_EQ(answered(calder), QStringList());
    EXPECT_TRUE(pickerCaption().contains(QLatin1String("Pay"))) << pickerCaption().toStdString();
    const QStringList payPath{QStringLiteral("Use Case View"), QStringLiteral("Shop"), QStringLiteral("Pay")};
    EXPECT_EQ(saved(model, payPath, "VeltraDocumentGuid"), guid);
    EXPECT_EQ(saved(model, payPath, "VeltraDocumentName"), document.get("Filename").toString());
    EXPECT_EQ(saved(model, payPath, "VeltraDocType"), document.object("DocType").get("GUID").toString());
    EXPECT_EQ(storedItemFile(key, pay).toString(), model);
    EXPECT_EQ(backLinksTo(pay), 1);

    // Another model linked the same way and closed without saving.
    run(calder, {QStringLiteral("close")});
    QHash<QString, QString> otherIds;
    const QString other = otherModel(otherIds);
    ASSERT_EQ(run(calder, {QStringLiteral("open ") + other}).last(), QStringLiteral("ok"));
    associateShop(calder, otherIds);
    answered(calder);
    const QByteArray asSaved = contents(other);
    const QString ship = otherIds.value(QStringLiteral("Ship"));
    modelling::testing::scriptPicker(QStringLiteral("pick ") + document.get("Name").toString());
    EXPECT_EQ(run(calder, {QStringLiteral("menu ") + ship, QStringLiteral("pick AssocDocument")}).last(),
              QStringLiteral("ok"));
    EXPECT_EQ(storedItemFile(key, ship).toString(), other);
    EXPECT_EQ(backLinksTo(ship), 1);
    EXPECT_EQ(run(calder, {QStringLiteral("close")}).last(), QStringLiteral("ok"));
    EXPECT_EQ(answered(calder), QStringList());
    EXPECT_TRUE(storedItemFile(key, ship).isNull());
    EXPECT_EQ(backLinksTo(ship), 0);
    EXPECT_EQ(contents(other), asSaved);
    // The saved model's links stay.
    EXPECT_EQ(storedItemFile(key, pay).toString(), model);
    EXPECT_EQ(backLinksTo(pay), 1);
    calder.send({QStringLiteral("exit")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
}

// The desktop application stopped (SIGSTOP) while the add-in in the modeller's process waits on
// its request to open a use case's document: the wait ends at the add-ins' setting with text 1200
// and the modeller goes on.
TEST_P(CalderAddinEndToEnd, TheDesktopStoppedDuringARequestEndsTheWaitAtTheAddinsSetting) {
    constexpr uint32_t kWaitSeconds = 2;
    // Raising the windows afterwards asks the stopped process too, 5 s each at most.
    constexpr auto kWindowLookups = 12s;
    win::writeDword(win::HKEY_CURRENT_USER, QLatin1String(modelling::DesktopWait::kPreferencesKey),
                    QLatin1String(modelling::DesktopWait::kWaitSecondsValue), kWaitSeconds);
    const com::LateBound document = mediator().m_oCurrentProject.object("Document", QStringLiteral("Core Requirements"), 3);
    ASSERT_TRUE(document);
    QHash<QString, QString> ids;
    const QString model = storyModel(ids);
    {
        calder::CalderSession session;
        morvane::Model& opened = session.open(model);
        morvane::Element& pay = morvane::testing::child(
            morvane::testing::child(*opened.root().ownedElements()[0], QStringLiteral("Shop")), QStringLiteral("Pay"));
        opened.setTaggedValue(pay, kTool, QStringLiteral("VeltraProjectPath"), sample.mainPath());
        opened.setTaggedValue(pay, kTool, QStringLiteral("VeltraDocumentGuid"), document.get("GUID").toString());
        opened.setTaggedValue(pay, kTool, QStringLiteral("VeltraDocumentName"), document.get("Filename").toString());
        session.save(model);
    }
    com::callMethod(*control, "Script", QStringLiteral("openDocument"), true, int32_t(-1), QString(), QString());
    testing_env::PeerProcess calder(QStringLiteral(VL_CALDER_PATH), {QStringLiteral("--script")},
                                    QStringLiteral("open ") + model);
    ASSERT_EQ(calder.line(), QStringLiteral("ok"));
    ASSERT_EQ(run(calder, {QStringLiteral("answer OK"), QStringLiteral("menu ") + ids.value(QStringLiteral("Pay"))}).last(),
              QStringLiteral("ok"));
    calder.sendNow({QStringLiteral("pick OpenDocument")});
    const auto asked = std::chrono::steady_clock::now() + 30s;
    const auto requested = [&] {
        return com::getProperty(*control, "Calls").toString().contains(QStringLiteral("openDocument("));
    };
    while (!requested() && std::chrono::steady_clock::now() < asked)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(requested()) << com::getProperty(*control, "Calls").toString().toStdString();
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    const auto stopped = std::chrono::steady_clock::now();
    const auto resume = qScopeGuard([this] { ::kill(pid_t(pid), SIGCONT); });
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
    const auto took = std::chrono::steady_clock::now() - stopped;
    EXPECT_GE(took, std::chrono::seconds(kWaitSeconds) - 500ms);  // the wait began just before the stop
    EXPECT_LT(took, std::chrono::seconds(kWaitSeconds) + kWindowLookups);
    ::kill(pid_t(pid), SIGCONT);
    EXPECT_EQ(answered(calder),
              QStringList{QStringLiteral("box The Veltra desktop application did not finish the request in time.")});
    calder.send({QStringLiteral("exit")});
    EXPECT_EQ(calder.line(), QStringLiteral("ok"));
}

INSTANTIATE_TEST_SUITE_P(, CalderAddinEndToEnd, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         [](const auto& info) { return repository::testing::engineLabel(info.param); });

}  // namespace
}  // namespace calderaddin
