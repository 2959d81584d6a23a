/*
 * Writes the old and new keys of a project move to a text log, one titled section per key map.
 * WriteKeyConversionLog drives it: it resolves the path, opens the file, then builds the whole
 * text in memory and writes it out as ANSI bytes. The maps are read from the MoveContext, so they
 * must be filled before the call.
 */
#include "modprojectmove.h"

#include "win/codepage.h"
#include "win/process.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace datatransport::modProjectMove {
namespace {

constexpr int32_t kDiskFull = 61;
const QString kLogName = QStringLiteral("ZUZuv.log");
const QString kLogFolderVariable = QStringLiteral("VL_DATATRANSPORT_LOG_DIR");
constexpr mode_t kLogMode = 0640;

struct Section {
    const char* title;
    // A pointer to member names the map without needing a KeyMaps object, so the table can be
    // constexpr and serve any move.
    clsKeys KeyMaps::*map;
};

// The order here is the order of the sections in the log, and a map without an entry is not
// logged.
constexpr Section kSections[] = {
    {"Group Key Conversions (Old|New)", &KeyMaps::GroupKeyMap},
    {"User Key Conversions (Old|New)", &KeyMaps::UserKeyMap},
    {"Project Key Conversions (Old|New)", &KeyMaps::ProjectKeyMap},
    {"Requirement Type Key Conversions (Old|New)", &KeyMaps::ReqTypeKeyMap},
    {"User Defined Field Key Conversions (Old|New)", &KeyMaps::FieldKeyMap},
    {"User Defined List Items Key Conversions (Old|New)", &KeyMaps::ListItemKeyMap},
    {"Document Type Key Conversions (Old|New)", &KeyMaps::DocTypeKeyMap},
    {"Document Key Conversions (Old|New)", &KeyMaps::DocumentKeyMap},
    {"Requirement Key Conversions (Old|New)", &KeyMaps::RequirementKeyMap},
    {"External Project Key Conversions (Old|New)", &KeyMaps::ExtProjectKeyMap},
    {"Discussion Key Conversions (Old|New)", &KeyMaps::DiscussionKeyMap},
    {"Query Key Conversions (Old|New)", &KeyMaps::QueryKeyMap},
    {"View Key Conversions (Old|New)", &KeyMaps::ViewKeyMap},
    {"Package Key Conversions (Old|New)", &KeyMaps::PackageKeyMap},
};

}  // namespace

// The move's own folder wins, then the environment variable, then the application folder; an empty
// value falls through to the next.
QString KeyConversionLogPath(const MoveContext& move) {
    QString folder = move.keyLogFolder;
    if (folder.isEmpty())
        folder = qEnvironmentVariable(kLogFolderVariable.toLatin1().constData());
    if (folder.isEmpty())
        folder = win::applicationFolder();
    return QDir(folder).filePath(kLogName);
}

// Old key 12 and new key 345 give the line "12|345". An empty map still gets its title line.
QString KeyConversionLogText(const KeyMaps& maps) {
    QString text;
    for (const Section& section : kSections) {
        text += QLatin1String(section.title) + QStringLiteral("\r\n");
        (maps.*section.map).forEach([&](const clsKeyMap& m) {
            text += QString::number(m.oldKey()) + u'|' + QString::number(m.newKey()) + QStringLiteral("\r\n");
        });
    }
    return text;
}

void WriteKeyConversionLog(MoveContext& move) {
    // Replaced on every move, never through a link planted in the folder; a file that cannot
    // be opened there is left out without a word.
    const QByteArray path = QFile::encodeName(KeyConversionLogPath(move));
    // The mode counts only when the file is created, and the umask narrows it; an existing file
    // keeps its permissions.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kLogMode);
    if (fd < 0)
        return;
    const QByteArray bytes = win::toAnsi(KeyConversionLogText(move.keyMaps));
    qsizetype written = 0;
    // One write may take only part: with 4 of 10 bytes taken, the next call starts at offset 4
    // with 6 left.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        // Stopping on zero as well keeps a write that makes no progress from looping forever.
        if (n <= 0)
            break;
        written += n;
    }
    ::close(fd);
    if (written < bytes.size())
        ReportError(move, QStringLiteral("WriteKeyConversionLog"),
                    com::Error(kDiskFull, QStringLiteral("WriteKeyConversionLog"),
                               QStringLiteral("The key conversion log %1 could not be written whole.").arg(QFile::decodeName(path))));
}

}  // namespace datatransport::modProjectMove
