// The wizard's main job driven through its window as a user would, for runs and process tests
// without a display:
//   vl_datatransport_run <project file> <new database file> [--picture <png>] [--user <name> --password <text>]
// Next, the project file picked with Browse, Choose with a new SQLite database file typed into
// the database set-up dialog, Next through the checks (the project logon answered with the
// user given), Move, and Close. Prints the destination the window names and every message it
// shows; the picture of the window at the end of the move goes to the png. Ends 0 when the
// project was moved, 1 when the wizard refused or the move failed (the reason on standard error).
#include "frmwizard.h"

#include "ui/textbox.h"
#include "ui/testing/harness.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {

using datatransport::frmWizard;

constexpr int kFailed = 1;
constexpr int kUsage = 2;

QByteArray printable(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toLocal8Bit(); }

class Run {
public:
    Run(QString project, QString database, QString user, QString password)
        : m_project(std::move(project)), m_database(std::move(database)), m_user(std::move(user)), m_password(std::move(password)) {
        m_window.move().showMessage = [this](const QString&, const QString& text, int) {
            m_messages << text;
            std::fprintf(stderr, "%s\n", printable(text).constData());
        };
    }

    // Up to the pre-move report; false with the reason when the wizard stays on a step.
    bool toPreMoveReport() {
        m_window.showModeless();
        m_harness.click(m_window, QStringLiteral("cmdNav(3)"));
        m_harness.services().fileOpen().answer(m_project);
        m_harness.click(m_window, QStringLiteral("Command1"));
        m_harness.whenShown(QStringLiteral("frmDatabaseSetup"), [this](ui::Form& dialog) {
            m_harness.type(dialog, QStringLiteral("txtDatabaseFile"), m_database);
            m_harness.click(dialog, QStringLiteral("cmdOK"));
        });
        m_harness.click(m_window, QStringLiteral("cmdChooseDest"));
        const QString destination = m_harness.find<ui::TextBox>(m_window, QStringLiteral("txtDestDBType"))->text();
        std::printf("Destination: %s\n", printable(destination).constData());
        if (!nextEnabled())
            return refused(QStringLiteral("no destination was chosen"));
        if (!m_user.isEmpty())
            m_harness.whenShown(QStringLiteral("frmVeltraLogin"), [this](ui::Form& dialog) {
                m_harness.type(dialog, QStringLiteral("txtUserName"), m_user);
                m_harness.type(dialog, QStringLiteral("txtPassword"), m_password);
                m_harness.click(dialog, QStringLiteral("cmdOK"));
            });
        m_harness.click(m_window, QStringLiteral("cmdNav(3)"));
        if (m_window.currentStep() != 2)
            return refused(QStringLiteral("the wizard refused the project"));
        return true;
    }

    // Move, the picture, Close; false when the move failed.
    bool move(const QString& picture) {
        m_harness.click(m_window, QStringLiteral("cmdNav(3)"));
        const bool moved = m_window.currentStep() == 3 && m_window.move().moveCompleted;
        if (!picture.isEmpty() && !ui::testing::Harness::screenshot(m_window, picture))
            std::fprintf(stderr, "The picture %s could not be written.\n", qPrintable(picture));
        std::printf("%s\n", printable(m_harness.find<ui::TextBox>(m_window, QStringLiteral("txtPostReport"))->text()).constData());
        if (m_window.isLoaded())
            m_harness.click(m_window, QStringLiteral("cmdNav(1)"));
        if (!moved)
            std::fprintf(stderr, "The move of %s failed.\n", qPrintable(m_project));
        return moved;
    }

private:
    bool nextEnabled() { return m_harness.find<QWidget>(m_window, QStringLiteral("cmdNav(3)"))->isEnabled(); }

    bool refused(const QString& what) {
        std::fprintf(stderr, "%s is not moved: %s.\n", qPrintable(m_project), qPrintable(what));
        return false;
    }

    ui::testing::Harness m_harness;
    frmWizard m_window;
    QString m_project;
    QString m_database;
    QString m_user;
    QString m_password;
    QStringList m_messages;
};

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    ui::testing::Harness::ensureApplication();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Moves a project into a new SQLite database through the data transport wizard."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("The project file to move."));
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The new SQLite database file to move it into."));
    const QCommandLineOption picture(QStringLiteral("picture"), QStringLiteral("Where the picture of the window goes."), QStringLiteral("png"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("The logon of a secured project."), QStringLiteral("name"));
    const QCommandLineOption password(QStringLiteral("password"), QStringLiteral("The logon's password."), QStringLiteral("text"));
    parser.addOptions({picture, user, password});
    parser.process(arguments);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.helpText()));
        return kUsage;
    }
    Run run(QFileInfo(files[0]).absoluteFilePath(), QFileInfo(files[1]).absoluteFilePath(), parser.value(user), parser.value(password));
    if (!run.toPreMoveReport())
        return kFailed;
    return run.move(parser.value(picture)) ? 0 : kFailed;
}
