#include "desktopwindow.h"

#include "desktopprocess.h"

#include "com/error.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "ui/screenshot.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <iostream>

namespace desktop {

namespace {

using namespace std::chrono_literals;

constexpr auto kFollowInterval = 200ms;
constexpr QSize kInitialSize{640, 360};
// Requests that ask nothing to be shown: left out of "last asked to show".
const QStringList kQueries{QStringLiteral("IsOpen")};
// Requests whose first argument is a requirement's key.
const QStringList kRequirementRequests{QStringLiteral("DisplayRequirement"), QStringLiteral("RefreshRequirement")};

// The request as recorded, with the tag and name of the requirement it names when the open
// project has it.
QString describe(const QString& call, const com::Ptr<repository::Project>& project) {
    static const QRegularExpression keyed(QStringLiteral("^(\\w+)\\((-?\\d+)"));
    const QRegularExpressionMatch match = keyed.match(call);
    if (!project || !match.hasMatch() || !kRequirementRequests.contains(match.captured(1)))
        return call;
    try {
        const com::Ptr<repository::Requirement> requirement =
            project->getRequirement(com::Variant(match.captured(2).toInt()), 1);
        if (requirement)
            return QStringLiteral("%1: requirement %2 \"%3\"").arg(call, requirement->tag(), requirement->name());
    } catch (const com::Error&) {
    }
    return call;
}

QString requestName(const QString& call) { return call.section(u'(', 0, 0).section(u'.', -1); }

}  // namespace

DesktopWindow::DesktopWindow(DesktopProcess& process, QString pictureFile)
    : m_process(process), m_pictureFile(std::move(pictureFile)) {
    setObjectName(QStringLiteral("VeltraMainFrame"));
    setWindowTitle(QString::fromUtf16(repository::DesktopApplication::kMainWindowTitle));
    auto* layout = new QVBoxLayout(this);
    m_project = new QLabel(this);
    m_project->setObjectName(QStringLiteral("lblProject"));
    m_project->setWordWrap(true);
    m_project->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lastShown = new QLabel(this);
    m_lastShown->setObjectName(QStringLiteral("lblLastShown"));
    m_lastShown->setWordWrap(true);
    m_lastShown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* requestsLabel = new QLabel(tr("Requests:"), this);
    m_requests = new QListWidget(this);
    m_requests->setObjectName(QStringLiteral("lstRequests"));
    layout->addWidget(m_project);
    layout->addWidget(m_lastShown);
    layout->addWidget(requestsLabel);
    layout->addWidget(m_requests, 1);
    resize(kInitialSize);
    m_timer = new QTimer(this);
    m_timer->setInterval(kFollowInterval);
    connect(m_timer, &QTimer::timeout, this, &DesktopWindow::refresh);
    m_timer->start();
    m_process.setWindow(this);
    refresh();
}

DesktopWindow::~DesktopWindow() { m_process.setWindow(nullptr); }

QString DesktopWindow::projectText() const { return m_project->text(); }

QString DesktopWindow::lastShownText() const { return m_lastShown->text(); }

void DesktopWindow::refresh() {
    QString path;
    QString user;
    com::Ptr<repository::Project> project;
    QStringList calls;
    try {
        const com::Ptr<repository::DesktopApplication>& desktop = m_process.desktop();
        project = desktop->currentProject();
        path = project ? desktop->currentProjectPath() : QString();
        user = project ? project->userLoginId() : QString();
        calls = desktop->calls();
    } catch (const com::Error&) {
        m_timer->stop();  // the desktop has ended: the window keeps what it showed last
        return;
    }
    const QString state = path + u'\n' + user + u'\n' + calls.join(u'\n');
    if (state == m_shownState)
        return;
    m_shownState = state;
    m_project->setText(path.isEmpty() ? tr("No project is open.")
                                      : tr("Project: %1, opened as %2").arg(path, user));
    QString lastShown;
    for (auto call = calls.crbegin(); call != calls.crend() && lastShown.isEmpty(); ++call)
        if (!kQueries.contains(requestName(*call)))
            lastShown = describe(*call, project);
    m_lastShown->setText(lastShown.isEmpty() ? tr("Nothing has been asked to show yet.")
                                             : tr("Last asked to show: %1").arg(lastShown));
    m_requests->clear();
    m_requests->addItems(calls);
    m_requests->scrollToBottom();
    if (!m_pictureFile.isEmpty() && !ui::Screenshot::save(*this, m_pictureFile)) {
        std::cerr << "vldesktop: the picture " << m_pictureFile.toLocal8Bit().constData()
                  << " could not be written.\n";
        m_pictureFile.clear();
    }
}

void DesktopWindow::closeEvent(QCloseEvent* event) {
    refresh();
    m_process.quit();
    event->accept();
}

}  // namespace desktop
