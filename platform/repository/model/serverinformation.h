#pragma once

#include "repository/model/application.h"
#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"

namespace repository {

class Application;

// Veltra40.ServerInformation: the server instance text handed back to Project::DataServices,
// and the rights bit tests.
class ServerInformation final : public ModelObject<ServerInformation, IServerInformation> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.ServerInformation";
    static constexpr int32_t kClassId = 24;

    explicit ServerInformation(com::Ptr<Application> application);

    // "default" for the embedded database; "<host>:<port>/<database>" when the most recently
    // opened project lives on a server.
    QString instance() const;
    bool okToRead(int32_t permission) const { return permission & 1; }
    bool okToWrite(int32_t permission) const { return permission & 2; }
    bool okToCreate(int32_t permission) const { return permission & 4; }
    // A multi-line report of the versions of the model and what it runs on (lines end in CR LF).
    QString versionComponents() const;

    // The members the bridges reach (serverinformationedits.cpp). Facts of the model and the
    // process; Copyright, Trademarks, HelpFile, Comment and LogPath are "" and LogMode "0"
    // (nothing is logged), PrevInstance False; UnattendedApp is True without a GUI application.
    com::Ptr<Application> application() const { return m_application; }
    QString comment() const { return QStringLiteral(""); }
    QString title() const;
    QString version() const { return m_application->version(); }
    QString companyName() const;
    QString productName() const;
    QString filename() const;
    QString copyright() const { return QStringLiteral(""); }
    QString versionCompatibleDBSchema() const;
    int32_t versionMajor() const { return m_application->versionMajor(); }
    int32_t versionMinor() const { return m_application->versionMinor(); }
    int32_t versionRev() const { return m_application->versionRevision(); }
    QString fileDescription() const;
    QString helpFile() const { return QStringLiteral(""); }
    QString trademarks() const { return QStringLiteral(""); }
    QString logMode() const { return QStringLiteral("0"); }
    QString logPath() const { return QStringLiteral(""); }
    QString path() const;
    bool prevInstance() const { return false; }
    int32_t threadId() const;
    bool unattendedApp() const;
    // The names of codes (codenames.h); a code without a name raises 5. Permissions names the
    // rights bits of an object class (1 project, 2 requirement type, 3 document type,
    // 4 attribute, 5 package); RelationshipDirectionToType answers 0 trace or 1 hierarchy.
    QString convClassId(int32_t code) const;
    QString convEventType(int32_t code) const;
    QString convContextState(int32_t code) const;
    QString convAttrValueDataType(int32_t code) const;
    QString convRelationshipDirection(int32_t code) const;
    QString convRelationshipType(int32_t code) const;
    int32_t convRelationshipDirectionToType(int32_t direction) const;
    QString convQueryBaseType(int32_t code) const;
    QString convEventSubType(int32_t code) const;
    QString convEventDataType(int32_t code) const;
    QString convRequirementWeight(int32_t code) const;
    QString convViewVisibility(int32_t code) const;
    QString convViewType(int32_t code) const;
    QString convReturnType(int32_t code) const;
    QString convParamType(int32_t code) const;
    QString convDatabaseType(int32_t code) const;
    QString convPermissions(int32_t rights, int32_t objectClass) const;
    QString convReqTypesColor(int32_t code) const;
    QString convReqTypesStyle(int32_t code) const;
    QString convProjectFlags(int32_t code) const;
    QString convDiscEmailConfigStatus(int32_t code) const;
    // "<ClassName>", then " <Key>" and ": <Name>" (or its Label) where the object has them;
    // "Nothing" for Nothing.
    QString objectBlurb(const com::Variant& object) const;
    bool okToWriteSecurity(int32_t permission) const { return permission & 16; }
    bool okToWriteStructure(int32_t permission) const { return (permission & 3) == 3; }
    bool okToDelete(int32_t permission) const { return permission & 8; }
    // The requirement version number after the one given ("1.0000" for "").
    QString getNextVersionNumber(const QString& current) const;
    com::Variant compareVersionNumber(QString first, QString second) const;
    // Nothing is compacted here (the engines keep their own files): the call is recorded and
    // answers True.
    bool autoCompactDatabase(const QString& path, bool, bool, bool, bool);
    // The parts of a date text (the regional form or any the run time reads); a text that is
    // no date raises 13 and writes nothing.
    void convertDate(const QString& text, int32_t& year, int32_t& month, int32_t& day, int32_t& hour, int32_t& minute,
                     int32_t& second) const;
    const std::vector<QString>& callsRecorded() const { return m_recorded; }

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<QString> m_recorded;
    com::Ptr<Application> m_application;
};

}  // namespace repository
