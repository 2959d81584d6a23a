// vlsample <folder> [--scale N] [--seed N] [--postgres <connection text>] [--replace] [--associated-model] [--baseline]
//          [--access-project] [--notification <smtp server>] [--tracker]
// Builds the sample pair of projects (Sample.vls and Partner.vls with their databases) in <folder>;
// with --associated-model also the modelling environment's sample model Sample.mdx and the visual
// modeller's sample model Sample.mdl, each tied to Sample.vls on both sides as its add-in ties them;
// with --baseline also Sample.vls's project baseline in Baselines/Release 1 (samplebaseline.h);
// with --tracker also the change-request side (trackersample.h).
#include "repository/database/errors.h"
#include "repository/sample/accessproject.h"
#include "repository/sample/notificationsample.h"
#include "repository/sample/trackersample.h"
#include "repository/sample/sampleproject.h"
#include "samplebaseline.h"

#include "calder/caldersession.h"
#include "com/error.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "morvane/testing/modelbuilder.h"
#include "win/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr char kModelFileName[] = "Sample.mdx";
constexpr char kCalderModelFileName[] = "Sample.mdl";
// The tool name under which writeCalderModel stores each tagged value.
const QString kCalderTool = QStringLiteral("Veltra");
// calderSampleModel creates elements under these names and writeCalderModel finds them again by
// name, so both must keep using the same constants.
const QString kCalderPackage = QStringLiteral("Shop");
const QString kCalderLinkedUseCase = QStringLiteral("Log on");
const QString kCalderLooseUseCase = QStringLiteral("Pay");

// The sample model's use case whose requirement the link names.
morvane::Element& linkedUseCase(morvane::Model& model) {
    // Found by name, first the "Requirements" child of the root and then its "Log on" child. It is
    // looked up twice: main takes its identifier for the project's side of the link, and
    // writeAssociatedModel ties the same element on the model's side.
    return morvane::testing::child(morvane::testing::child(model.root(), QStringLiteral("Requirements")),
                                   QStringLiteral("Log on"));
}

// The model tied to the main project (its types) and its use case to the linked requirement.
void writeAssociatedModel(morvane::Model& model, const repository::sample::SampleFiles& files, const QString& path) {
    // The first linked requirement belongs to this model because main pushes its link first. The
    // list must not be empty, which main checks before the call.
    const repository::sample::LinkedRequirement& linked = files.linked.front();
    morvane::testing::RequirementLink link;
    // The path is stored in the model file, so it is made absolute and clean rather than left
    // dependent on the working directory.
    link.projectPath = QDir::cleanPath(QFileInfo(files.mainProjectFile).absoluteFilePath());
    link.projectGuid = linked.projectGuid;
    link.projectName = linked.projectName;
    link.reqTypeGuid = linked.reqTypeGuid;
    link.reqTypeText = linked.reqTypeText;
    link.requirementGuid = linked.requirementGuid;
    link.requirementTag = linked.requirementTag;
    link.docTypeGuid = linked.docTypeGuid;
    link.docTypeName = linked.docTypeName;
    link.documentGuid = linked.documentGuid;
    link.documentName = linked.documentName;
    link.documentFile = linked.documentFile;
    // Both associations change the model in memory only; the file is written last so that it holds
    // them.
    morvane::testing::associateWithProject(model, model.root(), link);
    morvane::testing::associateWithRequirement(model, linkedUseCase(model), link);
    morvane::writeModelFile(model, path);
}

// The visual modeller's model: "Use Case View/Shop" with "Log on" and "Pay"; the model, the package
// and "Log on" tied to the project's use-case types, "Log on" also to its requirement and document.
struct CalderSampleModel {
    // Keeps the model reachable between its creation and writeCalderModel, with the project build
    // in between.
    calder::CalderSession session;
    QString linkedUseCaseId;
};

std::unique_ptr<CalderSampleModel> calderSampleModel() {
    // The session is built on the heap and stays at one address; only the pointer to it is handed
    // on to main.
    auto sample = std::make_unique<CalderSampleModel>();
    morvane::Model& model = sample->session.create();
    // The package goes under the first element the new model's root owns, the use case view.
    // writeCalderModel starts its search from that same index 0.
    morvane::Element& package =
        model.createElement(*model.root().ownedElements()[0], morvane::metaclass::kPackage);
    model.setText(package, morvane::TextField::Name, kCalderPackage);
    for (const QString& name : {kCalderLinkedUseCase, kCalderLooseUseCase}) {
        morvane::Element& useCase = model.createElement(package, morvane::metaclass::kUseCase);
        model.setText(useCase, morvane::TextField::Name, name);
        // Only the linked use case's identifier is kept, since main hands it to the project build;
        // "Pay" stays in the model without any link.
        if (name == kCalderLinkedUseCase)
            sample->linkedUseCaseId = useCase.uniqueId();
    }
    return sample;
}

void writeCalderModel(CalderSampleModel& sample, const repository::sample::LinkedRequirement& linked,
                      const QString& projectFile, const QString& path) {
    // The session must already hold a model, which calderSampleModel sees to by calling create.
    morvane::Model& model = *sample.session.model();
    const QString project = QDir::cleanPath(QFileInfo(projectFile).absoluteFilePath());
    // These four values go on each of three elements, the root, the package and the use case,
    // which makes 12 tagged values; the use case then gets three more for its requirement and
    // document, 15 in all.
    const QList<QPair<QString, QString>> projectLink = {{QStringLiteral("VeltraProjectPath"), project},
                                                        {QStringLiteral("VeltraProjectGuid"), linked.projectGuid},
                                                        {QStringLiteral("VeltraDocType"), linked.docTypeGuid},
                                                        {QStringLiteral("VeltraReqType"), linked.reqTypeGuid}};
    morvane::Element& package = morvane::testing::child(*model.root().ownedElements()[0], kCalderPackage);
    morvane::Element& useCase = morvane::testing::child(package, kCalderLinkedUseCase);
    for (morvane::Element* element : {&model.root(), &package, &useCase})
        for (const auto& [name, value] : projectLink)
            model.setTaggedValue(*element, kCalderTool, name, value);
    model.setTaggedValue(useCase, kCalderTool, QStringLiteral("VeltraRequirementId"), linked.requirementGuid);
    model.setTaggedValue(useCase, kCalderTool, QStringLiteral("VeltraDocumentName"), linked.documentFile);
    model.setTaggedValue(useCase, kCalderTool, QStringLiteral("VeltraDocumentGuid"), linked.documentGuid);
    // Saving comes last, since the tags exist only in the session's model until then.
    sample.session.save(path);
}

}  // namespace

// Bad option values end with code 2, a com::Error during the build with 1, and a finished run with
// 0. The project pair is built on each run that gets past the arguments; the options add to it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the sample projects in a folder."));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the project files are written."));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Multiplies the number of requirements."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the generated content."), QStringLiteral("n"), QStringLiteral("20240601"));
    const QCommandLineOption postgres(QStringLiteral("postgres"),
                                      QStringLiteral("Build on PostgreSQL: DRIVER=QPSQL;SERVER=host:port;DATABASE=db;SCHEMA=s;UID=user;PASSFILE=file"),
                                      QStringLiteral("connection"));
    const QCommandLineOption replace(QStringLiteral("replace"), QStringLiteral("Replace a sample built there before."));
    const QCommandLineOption associatedModel(
        QStringLiteral("associated-model"),
        QStringLiteral("Also write the sample model Sample.mdx, associated with Sample.vls on both sides."));
    const QCommandLineOption baseline(QStringLiteral("baseline"),
                                      QStringLiteral("Also write Sample.vls's baseline in Baselines/Release 1 (needs VlBaseComp registered)."));
    const QCommandLineOption accessProject(
        QStringLiteral("access-project"),
        QStringLiteral("Also build, in <folder>/Access, a sample whose main project Access.vls has a desktop database."));
    const QCommandLineOption notification(
        QStringLiteral("notification"),
        QStringLiteral("Also make Sample.vls ready for one change-notification run by SMTP through <server> (host:port)."),
        QStringLiteral("server"));
    const QCommandLineOption tracker(
        QStringLiteral("tracker"),
        QStringLiteral("Also build the change-request side: a tracker database, the administration project Sample.adm, "
                       "defects and old-form links."));
    // The options are added before helpText is called, as the help lists only what the parser
    // knows by then.
    parser.addOptions({scale, seed, postgres, replace, associatedModel, baseline, accessProject, notification, tracker});
    // Qt's help names the program by its path: the usage names it as a person types it.
    const QString optionTexts = parser.helpText().section(u'\n', 1);
    const QByteArray usage = (QStringLiteral("usage: vlsample [options] folder\n") + optionTexts).toLocal8Bit();
    // parse, unlike process, neither prints nor exits, so errors and help are handled here. Errors
    // come first: --help together with an unknown option is refused.
    if (!parser.parse(QCoreApplication::arguments()))
        return win::commandline::refuse("vlsample", parser.errorText(), usage.constData());
    // Tested before the folder is counted, so that --help alone works.
    if (parser.isSet(help))
        return win::commandline::showUsage(usage.constData());
    if (parser.positionalArguments().size() != 1)
        return win::commandline::refuse("vlsample", QStringLiteral("one folder is needed: where the sample is built"), usage.constData());

    repository::sample::SampleOptions options;
    bool ok = false;
    options.scale = parser.value(scale).toInt(&ok);
    // "abc" and "1.5" fail the conversion; "0" converts but is refused by the lower bound. Without
    // the option the default "1" passes through the same check.
    if (!ok || options.scale < 1) {
        std::fprintf(stderr, "vlsample: --scale takes a whole number of 1 or more\n");
        return 2;
    }
    // toUInt sets ok afresh and refuses negative numbers, so --seed=-1 ends here. Without the
    // option each run gets the same fixed seed.
    options.seed = parser.value(seed).toUInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "vlsample: --seed takes a whole number\n");
        return 2;
    }
    try {
        // Stays empty without --postgres and is passed on in that state.
        std::optional<repository::ConnectionSettings> server;
        if (parser.isSet(postgres))
            server = repository::ConnectionSettings::fromConnectionText(parser.value(postgres));
        QElapsedTimer timer;
        // Read only when the requirement counts are printed, so the time covers the models, the
        // projects and the baseline, but not the tracker, notification or access steps after it.
        timer.start();
        const QString folder = parser.positionalArguments().front();
        std::unique_ptr<morvane::Model> model;
        std::unique_ptr<CalderSampleModel> calderModel;
        std::vector<repository::sample::ModelLink> links;
        // These paths go into the project's links before the files exist, and the models are later
        // written to the same paths; the two uses must agree.
        const QString modelFile = QDir::cleanPath(QDir(folder).absoluteFilePath(QString::fromLatin1(kModelFileName)));
        const QString calderFile = QDir::cleanPath(QDir(folder).absoluteFilePath(QString::fromLatin1(kCalderModelFileName)));
        // Each side of a link needs the other's identifiers. So the models are first made in
        // memory to get the use cases' identifiers, the project is built with them, and only then
        // are the models tied to the project and written.
        if (parser.isSet(associatedModel)) {
            model = morvane::testing::sampleModel();
            calderModel = calderSampleModel();
            // The order counts: the first link is matched with files.linked[0] for Sample.mdx and
            // the second with files.linked[1] for Sample.mdl.
            links.push_back({modelFile, linkedUseCase(*model).uniqueId(), QStringLiteral("UseCase")});
            links.push_back({calderFile, calderModel->linkedUseCaseId, QStringLiteral("UseCase")});
        }
        const auto files = repository::sample::buildSampleProject(folder, options, server, parser.isSet(replace), links);
        // Without --associated-model the links are empty and both model pointers are null, so the
        // second test keeps them from being used. With it, both model files are written only if
        // two linked requirements came back for the two links.
        if (files.linked.size() == links.size() && !links.empty()) {
            writeAssociatedModel(*model, files, modelFile);
            writeCalderModel(*calderModel, files.linked[1], files.mainProjectFile, calderFile);
            for (const QString& written : {modelFile, calderFile})
                std::printf("%s (associated with %s)\n", qPrintable(QDir::toNativeSeparators(written)),
                            qPrintable(QDir::toNativeSeparators(files.mainProjectFile)));
        }
        // The baseline is written while the arguments of printf are evaluated, so on an error this
        // line is not printed. The temporary strings behind qPrintable last until the whole
        // statement ends.
        if (parser.isSet(baseline))
            std::printf("%s (baseline of %s)\n", qPrintable(QDir::toNativeSeparators(vlsample::writeSampleBaseline(folder, files.mainProjectFile))),
                        qPrintable(QDir::toNativeSeparators(files.mainProjectFile)));
        std::printf("%s (%zu requirements)\n%s (%zu requirements)\nbuilt in %lld ms\n",
                    qPrintable(QDir::toNativeSeparators(files.mainProjectFile)), files.set.main.requirementKeys.size(),
                    qPrintable(QDir::toNativeSeparators(files.partnerProjectFile)), files.set.partner.requirementKeys.size(),
                    static_cast<long long>(timer.elapsed()));
        // This step and the two after it run when the project pair is already built and reported;
        // an error in one ends with code 1 but leaves the earlier output on disk.
        if (parser.isSet(tracker)) {
            const auto side = repository::sample::buildTrackerSample(files);
            std::printf("%s (administration project; tracker %s)\n", qPrintable(QDir::toNativeSeparators(side.adminProjectFile)),
                        qPrintable(QDir::toNativeSeparators(side.trackerFile)));
        }
        if (parser.isSet(notification))
            std::printf("%s (notification by %s)\n",
                        qPrintable(QDir::toNativeSeparators(repository::sample::prepareNotification(files, parser.value(notification)))),
                        qPrintable(parser.value(notification)));
        // Built from the folder alone, without the project pair in files; --replace applies to
        // this sample too.
        if (parser.isSet(accessProject))
            std::printf("%s (desktop database)\n", qPrintable(QDir::toNativeSeparators(repository::sample::buildAccessProject(
                                                       QDir(folder).filePath(QString::fromLatin1(repository::sample::kAccessProjectName)),
                                                       parser.isSet(replace)))));
        return 0;
    } catch (const com::Error& e) {
        // The message goes to the error stream, apart from the lines naming finished files.
        std::fprintf(stderr, "vlsample: %s\n", qPrintable(e.description()));
        return 1;
    }
}
