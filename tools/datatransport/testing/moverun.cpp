// The move without a window, for process tests that end it part-way:
//   vl_datatransport_move <project file> <destination link file> [--user <name> --password <text>]
// The pre-move sequence (the logon answered with the user given, else the tools' account) and
// the move sequence, as the step driver runs them. Prints every message and the closing report;
// ends 0 when the project was moved, 1 when it was refused or the move failed. With
// VL_DATATRANSPORT_KILL_AT set the process ends itself at that point of the move (with SIGKILL, or
// the SIGINT or SIGTERM that VL_DATATRANSPORT_KILL_WITH names, which the move answers).
#include "modprojectmove.h"

#include "repository/project/projectfile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

namespace move = datatransport::modProjectMove;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

QByteArray printable(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toLocal8Bit(); }

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("The project logon."), QStringLiteral("name"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("The logon's password."), QStringLiteral("text"));
    parser.addOptions({user, password});
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("The project file to move."));
    parser.addPositionalArgument(QStringLiteral("destination"), QStringLiteral("The destination's database link file."));
    parser.process(application);
    if (parser.positionalArguments().size() != 2) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return kUsage;
    }
    const QString project = QFileInfo(parser.positionalArguments()[0]).absoluteFilePath();
    const QString destination = QFileInfo(parser.positionalArguments()[1]).absoluteFilePath();

    datatransport::MoveContext context;
    const auto window = std::make_shared<datatransport::PlainWizardWindow>();
    window->sourceLocationText = project;
    window->captionText = QStringLiteral("Project Data Transport");
    if (parser.isSet(user))
        window->logons.append({parser.value(user), parser.value(password)});
    context.window = window;
    context.showMessage = [](const QString&, const QString& text, int) { std::fprintf(stderr, "%s\n", printable(text).constData()); };
    context.sourceProjectFile = move::GetVLS(project);
    context.destProjectFile = move::GetVLS(project);
    context.sourceLinkFile = move::GetVLL(project);
    context.destLinkFile = repository::ProjectFile::open(destination);
    context.keyLogFolder = QFileInfo(destination).absolutePath();
    if (!context.sourceProjectFile || !context.sourceLinkFile || !context.destLinkFile) {
        std::fprintf(stderr, "The project file, its link file or the destination link file does not open.\n");
        return kFailed;
    }
    if (!move::RunPreMoveSequence(context)) {
        move::UnloadObjects(context);
        std::fprintf(stderr, "The move of %s was refused.\n", qPrintable(project));
        return kFailed;
    }
    move::RunMoveSequence(context, {}, [&] { std::printf("%s\n", printable(move::PreparePostReport(context)).constData()); });
    const bool moved = context.moveCompleted && !context.moveFailed;
    move::UnloadObjects(context);
    if (!moved)
        std::fprintf(stderr, "The move of %s failed.\n", qPrintable(project));
    return moved ? 0 : kFailed;
}
