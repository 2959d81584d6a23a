#include "modmain.h"

#include "repository/generalservices/files.h"
#include "repository/generalservices/keysettings.h"
#include "ui/msgboxstyle.h"
#include "win/path.h"
#include "win/process.h"

#include <QFile>
#include <QFileInfo>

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

QString ModMain::trimCommandLine(const QString& text) {
    QString trimmed = text;
    if (trimmed.startsWith(u'"'))
        trimmed.remove(0, 1);
    if (trimmed.endsWith(u'"'))
        trimmed.chop(1);
    return trimmed;
}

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
    if (account.user.isEmpty())
        account.user = QString::fromUtf16(kDefaultWorkgroupUser);
    if (account.password.isEmpty()) {
        message(lines({u"The workgroup password is not set."_s,
                       u"An administrator sets it as [Workgroup] Password in:"_s, workgroupSettingsPath()}));
        return std::nullopt;
    }
    return account;
}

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
    const QStringList arguments{u"/wrkgrp"_s, workgroup, tac, u"/convert"_s, mdb,
                                u"/user"_s, account.user, u"/pwd"_s, account.password};
    win::ProcessOptions options;
    options.timeoutMs = std::nullopt;
    const win::ProcessResult result = win::runProcess(access, arguments, options);
    if (result.succeeded())
        return true;
    QString reason = QString::fromLocal8Bit(result.standardError).trimmed();
    if (reason.isEmpty())
        reason = result.errorText.isEmpty() ? u"The converter ended with code %1."_s.arg(result.exitCode) : result.errorText;
    QFile::remove(mdb);
    const bool restored = QFile::rename(tac, mdb);
    message(lines({u"The conversion failed:"_s, reason,
                   restored ? u"The database was left as it was."_s
                            : u"The database could not be renamed back; it is at:"_s + QString::fromUtf16(kLineBreak) + tac}));
    return false;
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
    com::Ptr<repository::ProjectFile> projectFile = files.projectFileFromText(path);
    if (!projectFile)
        projectFile = files.retrieveVlsFile(path);
    if (!isAccessBasedProject(projectFile.get()))
        return 1;

    const QString name = projectFile->fileName();
    const QString folder = projectFile->folder();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) {
        message(u"Invalid Filename"_s);
        return 1;
    }
    const QString base = name.left(dot);
    const QString tac = folder + base + u".tac"_s;
    const QString mdb = folder + base + u".mdb"_s;

    const auto account = workgroupAccount();
    if (!account)
        return 1;
    if (!QFileInfo(mdb).isFile()) {
        failure(kPathFileAccessError, u"File not found: "_s + mdb);
        return 1;
    }
    if (QFileInfo::exists(tac)) {
        failure(kPathFileAccessError, u"File already exists: "_s + tac);
        return 1;
    }
    if (!QFile::rename(mdb, tac)) {
        failure(kPathFileAccessError, u"Path/File access error: "_s + mdb);
        return 1;
    }
    return convert(access, workgroup, tac, mdb, *account) ? 0 : 1;
}

}  // namespace acc2kconv
