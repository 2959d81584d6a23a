/*
 * Checks everything a conversion needs, then runs the converter and swaps its result in. main goes
 * from the registry to the project file, the workgroup account and the leftovers of an earlier
 * run, and calls convert only when all of them allow it. Helpers that fail show their message
 * themselves and answer an empty or false value, so main just returns 1. convert works on a second
 * file until the last two steps, and its failures after the converter may have written go through
 * one cleanup.
 */
#include "modmain.h"

#include "databaseswap.h"
#include "interruption.h"

#include "repository/generalservices/files.h"
#include "repository/generalservices/keysettings.h"
#include "ui/msgboxstyle.h"
#include "win/path.h"
#include "win/process.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace acc2kconv {
namespace {

constexpr int kStopOk = 16;  // vbCritical + vbOKOnly
constexpr int kPathFileAccessError = 75;
constexpr const char16_t* kSource = u"VlAcc2KConv";
constexpr const char16_t* kLineBreak = u"\r\n";
constexpr const char16_t* kExecutable = u"MSACCESS.EXE";
constexpr const char16_t* kWorkgroupFile = u"veltradb.mda";

QString lines(const QStringList& parts) { return parts.join(QString::fromUtf16(kLineBreak)); }

bool fileExists(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.fileName().compare(win::Path::fileName(path), Qt::CaseInsensitive) == 0;
}

}  // namespace

ModMain::ModMain(ui::MessageBoxService& boxes, QString commandLine)
    : m_boxes(boxes), m_commandLine(std::move(commandLine)) {}

void ModMain::message(const QString& text) { m_boxes.show(text, kStopOk, QString::fromUtf16(kTitle)); }

void ModMain::failure(int number, const QString& description) {
    message(lines({QString::number(number), QString::fromUtf16(kSource), description, u"Command = "_s + m_commandLine}));
}

// Takes at most one quote from each end, independently of the other. A path in doubled quotes
// keeps the inner pair, which acceptablePath then refuses; a lone quote becomes an empty text.
QString ModMain::trimCommandLine(const QString& text) {
    QString trimmed = text;
    if (trimmed.startsWith(u'"'))
        trimmed.remove(0, 1);
    if (trimmed.endsWith(u'"'))
        trimmed.chop(1);
    return trimmed;
}

// A missing value and an empty one look the same to the caller, and locate treats both as not
// installed.
QString ModMain::getRegistryKey(win::HKEY hive, const QString& keyPath, const QString& valueName) {
    return win::readString(hive, keyPath, valueName).value_or(QString());
}

QString ModMain::locate(const InstalledFile& file) {
    const QString folder = getRegistryKey(win::HKEY_LOCAL_MACHINE, file.key, file.valueName);
    const QString intro = lines({u"%1 could not be located on your system."_s.arg(file.product),
                                 u"It is required that you have %1 installed on the system for this conversion."_s.arg(file.product)});
    if (folder.isEmpty()) {
        message(lines({intro, u"Could not locate the registry entry at:"_s, file.key + file.valueName}));
        return {};
    }
    const QString path = file.pathIn(folder);
    if (!fileExists(path)) {
        message(lines({intro, u"Could not locate the %1 at:"_s.arg(file.description), path}));
        return {};
    }
    return path;
}

QString ModMain::getAccessExe() {
    // The executable's name is appended without a separator, so the registry value has to end with
    // one. getVeltraMda joins its parts instead.
    return locate({QString::fromUtf16(kAccessKey), u"Path"_s, u"Microsoft Access 2000"_s,
                   u"Microsoft Accesss 2000 executable"_s,
                   [](const QString& root) { return win::Path::normalize(root + QString::fromUtf16(kExecutable)); }});
}

QString ModMain::getVeltraMda() {
    return locate({QString::fromUtf16(kVeltraKey), u"InstallDirectory"_s, u"Veltra"_s, u"Veltra Work Group File"_s,
                   [](const QString& dir) { return win::Path::join({dir, u"bin"_s, QString::fromUtf16(kWorkgroupFile)}); }});
}

QString ModMain::getIniValue(const repository::ProjectFile* projectFile, const QString& section, const QString& key) {
    if (projectFile == nullptr)
        return {};
    return projectFile->keyValue(section, key);
}

bool ModMain::isAccessBasedProject(const repository::ProjectFile* projectFile) {
    // A null project file gives an empty driver and so fails here with the message, which is why
    // main may use the pointer once this has answered true.
    if (getIniValue(projectFile, u"ODBC"_s, u"Driver"_s).compare(QString::fromUtf16(kAccessDriver), Qt::CaseInsensitive) == 0)
        return true;
    message(u"The project that you are attempting to run this conversion on is not a "_s
            + u"Microsoft Access-based project."_s + QString::fromUtf16(kLineBreak)
            + u"This conversion only works on Microsoft Access-based projects."_s);
    return false;
}

QString ModMain::workgroupSettingsPath() {
    return win::Path::join(QFileInfo(repository::KeySettings::defaultPath()).path(), u"workgroup.ini"_s);
}

std::optional<WorkgroupAccount> ModMain::workgroupAccount() {
    QString error;
    const auto settings = repository::KeySettings::load(error, workgroupSettingsPath());
    if (!settings) {
        message(error);
        return std::nullopt;
    }
    WorkgroupAccount account{settings->text(u"Workgroup"_s, u"User"_s), settings->text(u"Workgroup"_s, u"Password"_s)};
    // The user has a default but the password has none: without a password the run ends before a
    // database file is touched.
    if (account.user.isEmpty())
        account.user = QString::fromUtf16(kDefaultWorkgroupUser);
    if (account.password.isEmpty()) {
        message(lines({u"The workgroup password is not set."_s,
                       u"An administrator sets it as [Workgroup] Password in:"_s, workgroupSettingsPath()}));
        return std::nullopt;
    }
    return account;
}

// Expects the text after trimCommandLine, so a quote found here lies within the path. Line breaks
// and tabs count as control characters; an empty path passes and is caught by main's file check.
bool ModMain::acceptablePath(const QString& path) {
    for (const QChar c : path) {
        if (c == u'"' || c.category() == QChar::Other_Control) {
            message(lines({u"Invalid Command line"_s, u"The path may not contain quotes or control characters."_s}));
            return false;
        }
    }
    return true;
}

bool ModMain::convert(const QString& access, const QString& workgroup, const QString& tac, const QString& mdb,
                      const WorkgroupAccount& account) {
    // Made before the first step, so that a signal during settle is noted and acted on at the next
    // check.
    Interruption interruption;
    const QString leftAsItWas = u"The database was left as it was."_s;
    // Nothing has been made yet, so a failure here needs no cleanup and returns without discard.
    if (const QString reason = databaseswap::settle(mdb); !reason.isEmpty()) {
        message(lines({u"The database cannot be converted now:"_s, reason, leftAsItWas}));
        return false;
    }
    // Taken after settle, because folding the log changes the file itself and would look like
    // another program's write in the comparison below.
    const databaseswap::Stamp before = databaseswap::stampOf(mdb);
    const QString converting = databaseswap::convertingPath(mdb);
    // The one way out for failures from here on; it answers false so that callers can return it
    // directly. It also serves a failure after keepAs: tac is then a second name of mdb, which
    // removeLeftovers recognises and removes together with the mark and the unfinished copy.
    const auto discard = [&](const QStringList& why) {
        databaseswap::removeLeftovers(mdb, tac);
        databaseswap::settle(mdb);  // the log files of a converter that was stopped
        // Ctrl-C asks the program to end: its reason is a line, not a box that waits for an answer.
        if (Interruption::requested())
            std::fprintf(stderr, "%s\n", qPrintable(lines(why + QStringList{leftAsItWas})));
        else
            message(lines(why + QStringList{leftAsItWas}));
        return false;
    };
    if (Interruption::requested())
        return discard({u"The conversion was interrupted."_s});
    reach("converting");
    const QStringList arguments{u"/wrkgrp"_s, workgroup, mdb, u"/convert"_s, converting,
                                u"/user"_s, account.user, u"/pwd"_s, account.password};
    win::ProcessOptions options;
    options.timeoutMs = std::nullopt;
    const win::ProcessResult result = win::runProcess(access, arguments, options);
    reach("converted");
    // Asked before the result is looked at, since a Ctrl-C in a terminal reaches the converter too
    // and its failure would otherwise be reported as the cause. This is the last such check: a
    // later signal is noted but does not turn the swap back.
    if (Interruption::requested())
        return discard({u"The conversion was interrupted."_s});
    if (!result.succeeded()) {
        // The converter's own error output comes first, then the error text of the process call,
        // and the exit code only when both are empty.
        QString reason = QString::fromLocal8Bit(result.standardError).trimmed();
        if (reason.isEmpty())
            reason = result.errorText.isEmpty() ? u"The converter ended with code %1."_s.arg(result.exitCode) : result.errorText;
        return discard({u"The conversion failed:"_s, reason});
    }
    // The converter's read leaves the log files of a logged database; another program's write
    // meanwhile is not in the copy, so the copy is not put in place.
    const QString settled = databaseswap::settle(mdb);
    if (!settled.isEmpty() || databaseswap::stampOf(mdb) != before)
        return discard({u"The database was changed while it was converted; run the conversion again when no one uses the project."_s});
    // The mark has to be written while mdb still names the old file, because it records the inode
    // found under that name. After replace the same name leads to the new database.
    if (const QString reason = databaseswap::beginSwap(mdb); !reason.isEmpty())
        return discard({u"The database could not be kept as:"_s, tac, reason});
    if (const QString reason = databaseswap::keepAs(mdb, tac); !reason.isEmpty())
        return discard({u"The database could not be kept as:"_s, tac, reason});
    reach("kept");
    // Until this rename both names lead to the old file, so a stop before it is undone by the next
    // run, and a stop after it is seen as finished.
    if (const QString reason = databaseswap::replace(converting, mdb); !reason.isEmpty())
        return discard({u"The converted database could not be put in place:"_s, reason});
    reach("replaced");
    if (keepSwapMark) {
        m_swapped = mdb;
        interruption.ignoreFromNowOn();  // the process ends next
    } else {
        databaseswap::endSwap(mdb);
    }
    return true;
}

void ModMain::reach(const char* point) const {
    // An empty std::function throws when called, so the hook may be left unset.
    if (reached)
        reached(point);
}

int ModMain::main() {
    if (m_commandLine.isEmpty()) {
        message(u"Invalid Command line"_s);
        return 1;
    }
    const QString access = getAccessExe();
    if (access.isEmpty())
        return 1;
    const QString workgroup = getVeltraMda();
    if (workgroup.isEmpty())
        return 1;
    const QString path = trimCommandLine(m_commandLine);
    if (!acceptablePath(path))
        return 1;
    if (!QFileInfo(path).isFile()) {
        message(lines({u"The project file does not exist:"_s, path}));
        return 1;
    }

    const repository::Files files;
    // The second lookup runs only when the first gives nothing, and a null from both is turned
    // down by the driver check.
    com::Ptr<repository::ProjectFile> projectFile = files.projectFileFromText(path);
    if (!projectFile)
        projectFile = files.retrieveVlsFile(path);
    if (!isAccessBasedProject(projectFile.get()))
        return 1;

    const QString name = projectFile->fileName();
    const QString folder = projectFile->folder();
    // Only the last dot counts: plant.v2.vls gives plant.v2.mdb and plant.v2.tac. The folder is
    // put in front without a separator, so it has to bring its own.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) {
        message(u"Invalid Filename"_s);
        return 1;
    }
    const QString base = name.left(dot);
    const QString tac = folder + base + u".tac"_s;
    const QString mdb = folder + base + u".mdb"_s;

    // Read before removeLeftovers, so a run that lacks its account changes no database file.
    const auto account = workgroupAccount();
    if (!account)
        return 1;
    // Has to come before the two checks below: it may bring a missing mdb back from tac, and it
    // removes a tac that is only a second name and would otherwise block the run.
    if (databaseswap::removeLeftovers(mdb, tac) == databaseswap::Leftover::Finished) {
        // A run stopped after its new database was in place: its conversion stands.
        databaseswap::settle(mdb);
        return 0;
    }
    if (!QFileInfo(mdb).isFile()) {
        failure(kPathFileAccessError, u"File not found: "_s + mdb);
        return 1;
    }
    // A tac still here is a file of its own, such as the database kept by an earlier conversion,
    // so the run stops rather than replace it.
    if (QFileInfo::exists(tac)) {
        failure(kPathFileAccessError, u"File already exists: "_s + tac);
        return 1;
    }
    return convert(access, workgroup, tac, mdb, *account) ? 0 : 1;
}

}  // namespace acc2kconv
