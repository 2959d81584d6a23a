#pragma once

#include "repository/generalservices/projectfile.h"
#include "ui/messageboxservice.h"
#include "win/registry.h"

#include <QString>

#include <functional>
#include <optional>

namespace acc2kconv {

// The account with which the converter opens the secured database.
struct WorkgroupAccount {
    QString user;
    QString password;
};

// VlAcc2KConv: runs the converter with the product's workgroup file and account on a project's
// desktop database, the new database written beside it; when it is whole, the old one is kept as
// ".tac" and the new one takes its place. A failed or interrupted conversion (SIGINT, SIGTERM,
// SIGHUP) leaves the ".mdb" as it was and says why. Every message is a stop box with an OK button.
class ModMain {
public:
    static constexpr const char16_t* kTitle = u"Microsoft Access Database Conversion";
    static constexpr const char16_t* kAccessDriver = u"Microsoft Access Driver (*.mdb)";
    static constexpr const char16_t* kAccessKey = u"SOFTWARE\\Microsoft\\Office\\9.0\\Access\\InstallRoot";
    static constexpr const char16_t* kVeltraKey = u"SOFTWARE\\Sefton Software\\Veltra\\4.0";
    static constexpr const char16_t* kDefaultWorkgroupUser = u"veltra admin";

    ModMain(ui::MessageBoxService& boxes, QString commandLine);

    // The run: 0 when the database was converted, 1 otherwise.
    int main();

    static QString trimCommandLine(const QString& text);
    // "" when the value cannot be read.
    static QString getRegistryKey(win::HKEY hive, const QString& keyPath, const QString& valueName);
    // The converter's path, or "" after a message.
    QString getAccessExe();
    // The workgroup file's path, or "" after a message.
    QString getVeltraMda();
    bool isAccessBasedProject(const repository::ProjectFile* projectFile);
    static QString getIniValue(const repository::ProjectFile* projectFile, const QString& section, const QString& key);

    // Called as the conversion reaches each of its points ("converting", "converted", "kept",
    // "replaced").
    std::function<void(const char* point)> reached;

    // The program's own run: the swap's mark stays once the new database is in place, for the
    // caller to remove as its last step (`swapped()` names the database), so that a kill during
    // the process's end still shows the next run a finished conversion; and from then on the
    // stop signals are ignored, the process having only its end left.
    bool keepSwapMark = false;
    const QString& swapped() const { return m_swapped; }

    // The owner-only settings file of the workgroup account ([Workgroup] User, Password).
    static QString workgroupSettingsPath();

private:
    // A program or file found through a registry value of HKEY_LOCAL_MACHINE.
    struct InstalledFile {
        QString key;
        QString valueName;
        QString product;      // in the messages
        QString description;  // "Could not locate the <description> at:"
        std::function<QString(const QString&)> pathIn;  // the path from the value
    };
    // The path, or "" after a message.
    QString locate(const InstalledFile& file);
    void message(const QString& text);
    void failure(int number, const QString& description);
    bool acceptablePath(const QString& path);
    std::optional<WorkgroupAccount> workgroupAccount();
    bool convert(const QString& access, const QString& workgroup, const QString& tac, const QString& mdb,
                 const WorkgroupAccount& account);

    void reach(const char* point) const;

    ui::MessageBoxService& m_boxes;
    QString m_commandLine;
    QString m_swapped;
};

}  // namespace acc2kconv
