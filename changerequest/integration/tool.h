#pragma once

#include "toolcontract.h"

#include "com/object.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace plexorintegration {

class Integration;
class Setup;

// The link engine: the steps every link operation takes whatever side it starts from (log on
// and load the setup, check the object's ID list, let the user choose, create and remove
// links on the other side, write the new list back). It calls back into the implementation
// it is bound to for everything that knows a side's objects; called on the engine itself,
// those members raise E_NOTIMPL. The implementation owns its engine; the engine only refers
// back to it, so there is no reference cycle. The engine never commits or rolls back.
class Tool final : public ToolContract {
public:
    Tool();
    ~Tool() override;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // Set once; the same again changes nothing, another raises 22004.
    void setTool(ToolContract* implementation);
    ToolContract* tool() const { return m_implementation; }
    void setIntegration(const com::Ptr<Integration>& integration);
    const com::Ptr<Integration>& integration() const { return m_integration; }
    // The engine's setup, loaded by the implementation's logon.
    const com::Ptr<Setup>& setup() const { return m_setup; }
    bool isLoggedOn() const { return m_loggedOn; }
    bool isUnloaded() const { return m_state == State::Unloaded; }

    // The first call gives the tool back to its Integration; references are dropped.
    void unload();

    // `returnValue` comes in as the object's ID list and goes out as the new one.
    Returns associate(const com::Variant& object, const QString& attributeName, int32_t hwnd, int32_t top,
                      int32_t left, const QString& projectName, const QString& projectPath, QString& userName,
                      QString& password, QString& returnValue, QString& projectGuid, QString& error,
                      com::Ptr<Setup>& setupOut);
    // The kept IDs go to `returnValue`, those whose records are gone (or could not be linked) to
    // `error`. Each ID once, empty entries skipped.
    bool checkIDs(const com::Variant& object, const com::Ptr<Setup>& setup, const com::Variant& table,
                  QString& repoName, QString& repoPath, QString& returnValue, QString& projectGuid, QString& error);
    // Creates and removes the links between the old and the new table; `returnValue` becomes the
    // linked IDs sorted by number, `error` gets the IDs that failed.
    Returns recordAssociate(const com::Variant& value, const com::Ptr<Setup>& setup, const com::Variant& tableBefore,
                            const com::Variant& tableAfter, QString& repoName, QString& repoPath, QString& returnValue,
                            QString& projectGuid, QString& error);
    Returns validate(const com::Variant& object, const QString& attributeName, int32_t hwnd, int32_t top, int32_t left,
                     const QString& projectName, const QString& projectPath, QString& userName, QString& password,
                     QString& returnValue, QString& listDbIds, QString& error, com::Ptr<Setup>& setupOut);
    bool removeAssociation(const com::Variant& object, const QString& attributeName, const QString& recordId,
                           const QString& projectName, const QString& projectPath, QString& userName,
                           QString& password, QString& projectGuid, QString& error);
    PropertiesResult getProperties(const com::Variant& object, const QString& attributeName, const QString& recordId,
                                   const QString& projectName, const QString& projectPath, QString& userName,
                                   QString& password, QString& projectGuid, QString& error);
    bool refresh(const com::Variant& object, const QString& listDbIds, const QString& listId,
                 const QString& attributeName, const QString& projectName, const QString& projectPath,
                 QString& userName, QString& password, QString& listDbIdsToRemove, QString& error);

    // The implementation's members: E_NOTIMPL on the engine.
    QString idFormat(const QString& prefix, const QString& value) override;
    bool testAssociationExistence(const com::Variant& value, const com::Ptr<Setup>& setup,
                                  const QString& recordId) override;
    bool recordExist(com::Variant& record, const com::Ptr<Setup>& setup, const QString& recordId,
                     QString& projectGuid) override;
    bool removeBadReferences(const com::Variant& value, const com::Ptr<Setup>& setup,
                             const com::Variant& table) override;
    QString getPrefix() override;
    bool createLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                    QString& repoName, QString& repoPath, QString& projectGuid) override;
    bool removeLink(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& recordId,
                    QString& projectGuid) override;
    void logoff() override;
    void removeLinkAtSource(const com::Variant& value, const com::Ptr<Setup>& setup, const QString& idsToRemove,
                            QString& projectGuid) override;
    Returns dialogAssociate(const com::Variant& value, const com::Ptr<Setup>& setup, const com::Variant& tableBefore,
                            int32_t hwnd, int32_t top, int32_t left, QString& returnValue, QString& error) override;
    void commit(const com::Variant& value) override;
    void rollback(const com::Variant& value) override;
    bool logon(const com::Variant& value, const QString& attributeName, const com::Ptr<Setup>& setup,
               QString& projectName, QString& path, QString& userName, QString& password) override;
    PropertiesResult dialogProperties(const com::Variant& value, const com::Ptr<Setup>& setup,
                                      const QString& recordId, QString& projectGuid, QString& error) override;
    bool doRefresh(const com::Variant& value, const QString& listDbIds, const QString& listId,
                   const com::Ptr<Setup>& setup, QString& listDbIdsToRemove, QString& error) override;

private:
    enum class State { Active = 2, Unloaded = 3 };

    // 22003 when unloaded.
    void requireActive(const char* member) const;
    // 22009 when no implementation is bound.
    ToolContract& implementation(const char* member) const;
    // The implementation's logon into the engine's setup (22009 without one); its answer
    // becomes the flag.
    bool logOn(const char* member, const com::Variant& object, const QString& attributeName, QString& projectName,
               QString& path, QString& userName, QString& password);
    // The start of Associate and Validate: 22003 when unloaded, the logon (every call); when
    // logged on, the setup goes to the caller, CheckIDs runs over `list` and the implementation
    // is answered, else nullptr.
    ToolContract* checkedList(const char* member, const com::Variant& object, const QString& attributeName,
                              QString& projectName, QString& projectPath, QString& userName, QString& password,
                              QString& list, QString& projectGuid, QString& error, com::Ptr<Setup>& setupOut,
                              bool& checked);
    // The once-only logon of RemoveAssociation, GetProperties and Refresh.
    bool logOnOnce(const char* member, const com::Variant& object, const QString& attributeName,
                   const QString& projectName, const QString& projectPath, QString& userName, QString& password);

    ToolContract* m_implementation = nullptr;
    com::Ptr<Integration> m_integration;
    State m_state = State::Active;
    bool m_loggedOn = false;
    com::Ptr<Setup> m_setup;
};

}  // namespace plexorintegration
