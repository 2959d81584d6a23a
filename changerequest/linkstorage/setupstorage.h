#pragma once

#include "identity.h"
#include "setup.h"
#include "ylsetup.h"

#include "com/dispatch.h"
#include "com/guid.h"
#include "vb/collection.h"

#include <QString>

#include <cstdint>

namespace plexorlinkstorage {

// enumToolsSupported: the side whose object an operation works on.
enum class ToolsSupported : int32_t { Empty = 0, Dovrel = 1, Veltra = 2 };
// enumSearchRecord.
enum class SearchRecord : int32_t { Empty = 0, NoRecord = 1, GotIt = 2, TooMany = 3 };

// "PlexorLinkStorage.SetupStorage": the integration setups as records of the change-request
// database (one record per entry, each repeating the change-request side), in a tracker
// session the caller hands over. Lists and searches group the records back into setups.
class SetupStorage final : public com::AutomationObject<SetupStorage>, public common::IdentityProperties {
public:
    static constexpr common::ClassIdentity kIdentity{"PlexorLinkStorage", "PlexorLinkStorage.SetupStorage.", 603};
    static constexpr com::Guid kClsid = com::Guid::literal("{00C28D00-E4A6-44B6-8883-A0FC692183AD}");
    static constexpr com::Guid kIid = com::Guid::literal("{39309F91-39CA-4AF9-BF07-A95B920E9458}");

    SetupStorage();

    // The session passes the database compliance test (which also gives the package version)
    // or 5113 is raised and the session held before stays; an object that is not a tracker
    // session raises a type mismatch.
    void setDovrelOleServerSession(const com::Ptr<com::Dispatchable>& session);
    const com::Ptr<com::Dispatchable>& dovrelOleServerSession() const { return m_session; }
    // Whether the package version is one of the newer proxy generation (False before a session).
    bool v2PackageApplied() const;

    // Writes one record per entry: a new one, or the entry's stored record rewritten. True only
    // when every entry was saved (a setup without entries: False); each entry that was not
    // saved gets a line in `error` (CR LF between lines), which keeps the caller's text when
    // all were saved. A record that is not saved is reverted.
    bool save(const com::Ptr<Setup>& setup, QString& error);
    // The setup that applies to `value`: for Dovrel a change-request record (its type and the
    // list field `attributeName`), for Veltra a link attribute value (its requirement type and
    // attribute); `setup` is Nothing unless found.
    bool load(ToolsSupported tool, const com::Ptr<com::Dispatchable>& value, const QString& attributeName,
              const QString& projectName, const QString& projectPath, com::Ptr<Setup>& setup);
    // Dovrel: keeps the entries of the repository project `projectName` (any letter case), True
    // when some remain; Veltra: changes nothing, True when there is exactly one entry.
    bool clean(ToolsSupported tool, const com::Ptr<Setup>& setup, const QString& projectName);
    // Deletes the setup record with that record number; False when there is none or the
    // tracker refuses.
    bool remove(int32_t dbId);

    // Every stored setup, keyed by the record number of its first entry, in key order.
    bool getList(com::Ptr<vb::Collection>& setups);
    // The setups with entries of the repository project (exact name), holding only those.
    bool getList2(com::Ptr<vb::Collection>& setups, const QString& projectName);
    // The setup that applies to an object of one side, with the default help topic and file.
    SearchRecord searchSetup(ToolsSupported tool, const QString& projectName, const QString& projectPath,
                             const QString& kind, const QString& link, com::Ptr<Setup>& setup);
    // The stored record of `entry` of `inSetup` (the link attribute not compared): GotIt with
    // the setup holding that one entry, TooMany when stored more than once.
    SearchRecord searchSetupComplete(const com::Ptr<Setup>& inSetup, const com::Ptr<YLSetup>& entry,
                                     com::Ptr<Setup>& setup);

    // The help file SearchSetup answers: the library's folder, then "../Veltra/help/dvi.hlp".
    static QString defaultHelpFile();

    static const com::DispatchTable& dispatchTable();

private:
    bool listInto(com::Ptr<vb::Collection>& setups, const char* member, const QString* projectName);
    // Writes the fields of the entry into `record`; False with `answer` at the first refusal.
    bool writeFields(const com::Ptr<com::Dispatchable>& record, const Setup& setup, const YLSetup& entry,
                     QString& answer);
    // Saves one entry: empty when saved, else the line that reports it.
    QString saveEntry(const com::Ptr<Setup>& setup, const com::Ptr<YLSetup>& entry);

    com::Ptr<com::Dispatchable> m_session;
    QString m_packageVersion;
};

}  // namespace plexorlinkstorage
