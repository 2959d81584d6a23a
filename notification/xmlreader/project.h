#pragma once

#include "notification/shared/schedule.h"

#include "com/dispatch.h"
#include "com/guid.h"
#include "xml/document.h"

#include <QString>

namespace notification::reader {

enum EMailType : int32_t { eMailTypes_MAPI = 1, eMailTypes_SMTP = 2 };

// One notified project: its mail settings, its schedule and the paths of its
// project file and of email.xml beside it (read and written by position).
// Made only by Application and Projects.
class Project final : public com::AutomationObject<Project> {
public:
    static constexpr com::Guid kClsid = com::Guid::literal("{48DAB2EC-28F5-4ACF-AD8E-ABDC833B4DFD}");

    Project();

    // Library side.
    void buildProject(const QString& vlsPath);
    void setDefaults();
    void refreshProjectName(xml::Document* document);

    // Saving.
    void saveAfterProcessing();
    void saveLastNotTime();
    void save();
    void saveProjectName(xml::Document* document);
    bool writeInitialEmailFile(const QString& vlsPath);

    Schedule& schedule() { return m_schedule; }
    const Schedule& schedule() const { return m_schedule; }
    bool intervalCountsMinutes() const { return m_minutes; }
    // Seconds the mail delivery waits for each answer of the server: the `responsewait`
    // attribute of `Email` (after `realname`, read by name; nothing in the system writes it),
    // kDefaultResponseWait when it is missing or not a whole number from 1 to kLongestResponseWait.
    int32_t responseWait() const { return m_responseWait; }
    static constexpr int32_t kDefaultResponseWait = 60;
    static constexpr int32_t kLongestResponseWait = 3600;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool value) { m_enabled = value; }
    const QString& vlsFilePath() const { return m_vlsPath; }
    void setVlsFilePath(const QString& value);
    int32_t eMailType() const { return m_emailType; }
    void setEMailType(int32_t value);
    const QString& emailAddress() const { return m_emailAddress; }
    void setEmailAddress(const QString& value);
    const QString& emailFile() const { return m_emailFile; }
    void setEmailFile(const QString& value);
    const QString& hostName() const { return m_hostName; }
    void setHostName(const QString& value);
    const QString& name() const { return m_name; }
    void setName(const QString& value) { m_name = value; }
    const QString& realName() const { return m_realName; }
    void setRealName(const QString& value) { m_realName = value; }
    const QString& profile() const { return m_profile; }
    void setProfile(const QString& value);

    bool isValid();
    void validateProject();
    bool validateHostName(const QString& name, QString* error = nullptr, bool overrideProviderCheck = false);
    bool validateEmailAddress(const QString& address, QString* error = nullptr, bool overrideProviderCheck = false);
    bool isVlsFilePathValid() const;
    bool hasEmailXml() const { return !m_emailFile.isEmpty(); }
    QString deriveEmailFilePath(const QString& vlsPath) const;

    static const com::DispatchTable& dispatchTable();

private:
    bool validateEMailType(int32_t value);
    bool validateProfile(const QString& value);
    bool validateVlsFilePath(const QString& path);
    bool validateEmailFile(const QString& path);
    void readSettings(xml::Node& root);
    // Loads email.xml for a save; a missing or unparsable file raises 10006 from `source`.
    com::Ptr<xml::Document> loadForSave(const QString& source) const;
    void writeRunTimes(const QString& source, bool withTimeOfDay);

    Schedule m_schedule;
    bool m_minutes = false;
    int32_t m_responseWait = kDefaultResponseWait;
    QString m_vlsPath;
    QString m_emailFile;
    QString m_name;
    bool m_enabled = false;
    int32_t m_emailType = 0;
    QString m_emailAddress;
    QString m_realName;
    QString m_hostName;
    QString m_profile;
};

}  // namespace notification::reader
