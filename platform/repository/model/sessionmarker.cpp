#include "repository/model/sessionmarker.h"

#include "repository/model/namedfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace repository {

namespace {

constexpr char kShared = 'S';
constexpr char kExclusive = 'X';
constexpr int kMaxAttempts = 64;

// A login name as a file-name part: letters, digits, '-' and '_' kept, anything else '_', so a
// name never reaches outside the folder or changes the pattern others look for.
QString fileNamePart(const QString& text) {
    QString part;
    part.reserve(text.size());
    for (const QChar c : text)
        part += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' || c == u'_' ? c : QChar(u'_');
    return part.isEmpty() ? QStringLiteral("_") : part;
}

// A text as one line of the marker.
QByteArray oneLine(QString text) {
    text.replace(u'\n', u' ').replace(u'\r', u' ');
    return text.toUtf8() + '\n';
}

// The running program's file name, as the other sessions name it.
QString programName() {
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return executable.isEmpty() ? QCoreApplication::applicationName() : QFileInfo(executable).fileName();
}

bool writeState(const win::ExclusiveFile& file, bool exclusive) {
    const char state = exclusive ? kExclusive : kShared;
    return ::pwrite(file.descriptor(), &state, 1, 0) == 1;
}

}  // namespace

std::vector<SessionMarker::Session> SessionMarker::liveEntries(const QString& folder) {
    std::vector<Session> live;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList({QStringLiteral("*.usr")}, QDir::AllEntries | QDir::Hidden | QDir::System |
                                                                                     QDir::NoDotAndDotDot)) {
        Session session;
        session.fileName = entry.fileName();
        if (!entry.isFile()) {
            session.marker = false;
            live.push_back(session);
            continue;
        }
        const QString path = entry.filePath();
        const win::ExclusiveFile probe(path);
        if (probe) {
            // Nobody holds it: its session is gone. Removed while the probe holds the lock.
            QFile::remove(path);
            continue;
        }
        // Locked by its session, or not ours to probe (another account's): taken as live.
        if (probe.error() != win::ERROR_SHARING_VIOLATION && probe.error() != win::ERROR_ACCESS_DENIED)
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray state = file.read(1);
        file.readLine();
        session.exclusive = state == QByteArray(1, kExclusive);
        session.projectFile = QString::fromUtf8(file.readLine()).trimmed();
        session.user = QString::fromUtf8(file.readLine()).trimmed();
        session.program = QString::fromUtf8(file.readLine()).trimmed();
        if (session.user.isEmpty())
            session.user = session.fileName.section(u'.', 0, 0);
        live.push_back(session);
    }
    return live;
}

SessionMarker::Others SessionMarker::survey(const QString& projectFile, const SessionMarker* own) {
    Others others;
    const QFileInfo project(projectFile);
    for (const Session& session : liveEntries(project.absolutePath())) {
        if (!session.marker || (own && QFileInfo(project.absoluteDir().filePath(session.fileName)) == QFileInfo(own->path())))
            continue;
        if (!session.projectFile.isEmpty() && session.projectFile.compare(project.fileName(), Qt::CaseInsensitive) != 0)
            continue;  // a session of another project in the same folder
        ++others.count;
        others.exclusive = others.exclusive || session.exclusive;
    }
    return others;
}

std::unique_ptr<SessionMarker> SessionMarker::create(const QString& projectFile, const QString& user) {
    const QFileInfo project(projectFile);
    const QString folder = project.absolutePath();
    const QString stem = fileNamePart(user) + u'.' + QString::number(QCoreApplication::applicationPid());
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const QString name = attempt == 0 ? stem : stem + u'-' + QString::number(attempt);
        const QString path = QDir(folder).filePath(name + QStringLiteral(".usr"));
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly | QIODevice::Append))
            return nullptr;
        created.close();
        win::ExclusiveFile file(path);
        if (!file || !stillNamed(file))
            continue;  // another session of this process holds the name, or a survey removed it
        const QByteArray content = "S\n" + oneLine(project.fileName()) + oneLine(user) + oneLine(programName());
        // Sessions of other accounts must be able to probe the lock and remove a dead marker (a
        // marker of ours that cannot be opened up still works for this account's sessions).
        ::fchmod(file.descriptor(), 0666);
        if (::ftruncate(file.descriptor(), 0) != 0 ||
            ::pwrite(file.descriptor(), content.constData(), size_t(content.size()), 0) != content.size())
            return nullptr;
        return std::unique_ptr<SessionMarker>(new SessionMarker(projectFile, std::move(file)));
    }
    return nullptr;
}

SessionMarker::~SessionMarker() {
    QFile::remove(m_file.path());
}

bool SessionMarker::claimExclusive() {
    if (m_exclusive)
        return true;
    if (others().count > 0)
        return false;
    setExclusive(true);
    if (m_exclusive && others().count > 0)
        setExclusive(false);
    return m_exclusive;
}

void SessionMarker::setExclusive(bool exclusive) {
    if (writeState(m_file, exclusive))
        m_exclusive = exclusive;
}

}  // namespace repository
