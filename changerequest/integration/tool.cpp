/*
 * Runs the link operations by calling back into the ToolContract bound with setTool. Associate and
 * validate both start in checkedList, which logs on and lets checkIDs split the list into kept and
 * dropped IDs; associate then shows the dialog and passes its choice to recordAssociate, while
 * validate only reports. Removal, properties and refresh log on when m_loggedOn is false and then
 * forward to one implementation member. ID lists travel as separated text and are split into
 * tables between steps. Binding must come before these operations, and unload ends them for good,
 * since m_state never returns to Active.
 */
#include "tool.h"

#include "entry.h"
#include "integration.h"
#include "integrationmodule.h"
#include "setupview.h"

#include "com/hresult.h"
#include "com/safearray.h"
#include "scripting/dictionary.h"

#include <QStringList>

#include <limits>
#include <utility>

namespace plexorintegration {

namespace {

constexpr const char* kUnit = "Tool";
// Callers see these numbers combined with com::kObjectErrorBase, as in kOwn | 22003 in the tests.
constexpr int32_t kErrUnloaded = 22003;
constexpr int32_t kErrBoundTwice = 22004;
constexpr int32_t kErrNoImplementation = 22009;

// Marked noreturn so that overrides with a return type can consist of this call alone.
[[noreturn]] void notImplemented() { throw com::Error(com::E_NOTIMPL); }

// An empty text leaves the table Empty, which entries() reads as no IDs.
com::Variant split(const QString& list) {
    com::Variant table;
    common::entry::getIDsList(list, Setup::kIdSeparator.toString(), table);
    return table;
}

// The entries of an ID table (Empty: none) as texts, in index order.
QStringList entries(const com::Variant& table) {
    QStringList ids;
    if (!table.isArray())
        return ids;
    for (const com::Variant& item : table.toArray().values())
        ids.append(item.toString());
    return ids;
}

// The separator goes in only between IDs, so the first one appended to an empty list has none in
// front.
void appendId(QString& list, const QString& id) {
    if (!list.isEmpty())
        list += Setup::kIdSeparator;
    list += id;
}

// The ID without its prefix: a number when it is digits only (held exactly also beyond 32 bits),
// else the text.
com::Variant numberPart(const QString& id, qsizetype prefixLength) {
    // Cuts by length alone, without comparing the prefix: with a prefix length of 2, CQ00000010
    // leaves 00000010, which becomes the number 10.
    const QString rest = id.mid(prefixLength);
    // An empty rest stays a text. The digit test also keeps out signs and blanks, which toLongLong
    // would accept.
    bool digits = !rest.isEmpty();
    for (const QChar c : rest)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        return com::Variant(rest);
    bool ok = false;
    const qlonglong number = rest.toLongLong(&ok);
    // Digits carry no sign, so only the upper bound is checked: 2147483647 still fits int32_t,
    // while 9999999999 goes on to the double, as does a number too long for toLongLong, where ok
    // is false.
    if (ok && number <= std::numeric_limits<int32_t>::max())
        return com::Variant(int32_t(number));
    return com::Variant(rest.toDouble());
}

}  // namespace

// The Setup is made once and never replaced, so each setupOut handed to a caller is this same
// object, and a later logon works on it too.
Tool::Tool() : m_setup(com::makeObject<Setup>()) {}

// Destructors are noexcept, so an exception leaving unload() here would end the process. Unloading
// never calls the implementation, which may already be partly destroyed when its engine goes.
Tool::~Tool() {
    try {
        if (m_state == State::Active)
            unload();
    } catch (...) {
        // a failed give-back at release has nobody to report to
    }
}

// Keeps a plain pointer, so the implementation must outlive its use here. Once one is bound, null
// also counts as another and raises.
void Tool::setTool(ToolContract* implementation) {
    if (m_implementation && m_implementation != implementation)
        common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, "Let Integration"), kErrBoundTwice);
    m_implementation = implementation;
}

// Holds a counted reference until unload(), which uses it to give the tool back; as in setTool, an
// empty pointer does not clear a binding.
void Tool::setIntegration(const com::Ptr<Integration>& integration) {
    if (m_integration && m_integration != integration)
        common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, "Let Integration"), kErrBoundTwice);
    m_integration = integration;
}

void Tool::unload() {
    // The local reference keeps the Integration alive through unloadTool, which may empty the
    // singleton when the last tool goes.
    const com::Ptr<Integration> integration = std::exchange(m_integration, {});
    m_implementation = nullptr;
    if (m_state == State::Active) {
        // Set before the call out, so a nested or repeated unload() finds the state changed and
        // cannot lower the tool count twice.
        m_state = State::Unloaded;
        if (integration)
            integration->unloadTool();
    }
}

// Public operations call this before implementation(), because unload() also clears the
// implementation and callers would otherwise get 22009 instead of 22003.
void Tool::requireActive(const char* member) const {
    if (m_state != State::Active)
        common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), kErrUnloaded);
}

ToolContract& Tool::implementation(const char* member) const {
    if (!m_implementation)
        common::raiseOwn<IntegrationModule>(qualifiedName(kUnit, member), kErrNoImplementation);
    return *m_implementation;
}

// The answer overwrites m_loggedOn on each call, so a refused logon in associate or validate makes
// the next removal, properties or refresh call log on again.
bool Tool::logOn(const char* member, const com::Variant& object, const QString& attributeName, QString& projectName,
                 QString& path, QString& userName, QString& password) {
    m_loggedOn = implementation(member).logon(object, attributeName, m_setup, projectName, path, userName, password);
    return m_loggedOn;
}

// While the flag is set, the project and user arguments are not looked at, and the setup from the
// earlier logon is used.
bool Tool::logOnOnce(const char* member, const com::Variant& object, const QString& attributeName,
                     const QString& projectName, const QString& projectPath, QString& userName, QString& password) {
    if (m_loggedOn)
        return true;
    // logon takes name and path by non-const reference; the copies take up its changes, which are
    // dropped on return.
    QString name = projectName;
    QString path = projectPath;
    return logOn(member, object, attributeName, name, path, userName, password);
}

ToolContract* Tool::checkedList(const char* member, const com::Variant& object, const QString& attributeName,
                                QString& projectName, QString& projectPath, QString& userName, QString& password,
                                QString& list, QString& projectGuid, QString& error, com::Ptr<Setup>& setupOut,
                                bool& checked) {
    requireActive(member);
    if (!logOn(member, object, attributeName, projectName, projectPath, userName, password))
        return nullptr;
    // Handed out only after a successful logon, so a refused one leaves the caller's pointer as it
    // was.
    setupOut = m_setup;
    ToolContract& impl = implementation(member);
    // The list is both input and output: split() builds its table before checkIDs runs, so writing
    // the kept IDs back does not disturb the loop.
    checked = checkIDs(object, m_setup, split(list), projectName, projectPath, list, projectGuid, error);
    return &impl;
}

// A failed logon gives Empty. Otherwise the dialog starts from the list checkIDs has just cleaned,
// and links change only if it answers OK.
Returns Tool::associate(const com::Variant& object, const QString& attributeName, int32_t hwnd, int32_t top,
                        int32_t left, const QString& projectName, const QString& projectPath, QString& userName,
                        QString& password, QString& returnValue, QString& projectGuid, QString& error,
                        com::Ptr<Setup>& setupOut) {
    constexpr const char* kMember = "Associate";
    return guarded(kUnit, kMember, [&] {
        // Copies that logon may fill in; recordAssociate passes the same two on to createLink.
        QString name = projectName;
        QString path = projectPath;
        bool checked = false;
        ToolContract* const loggedOn = checkedList(kMember, object, attributeName, name, path, userName, password,
                                                   returnValue, projectGuid, error, setupOut, checked);
        if (!loggedOn || !checked)
            return Returns::Empty;
        ToolContract& impl = *loggedOn;
        // Taken before the dialog writes its choice into returnValue; recordAssociate needs both
        // states to find the difference.
        const com::Variant before = split(returnValue);
        switch (impl.dialogAssociate(object, m_setup, before, hwnd, top, left, returnValue, error)) {
        // From the dialog, Empty counts as a failure, so for the caller Empty is kept apart from
        // it.
        case Returns::Empty:
            return Returns::Error;
        case Returns::OK:
            return recordAssociate(object, m_setup, before, split(returnValue), name, path, returnValue, projectGuid,
                                   error);
        case Returns::Cancel:
            return Returns::Cancel;
        case Returns::Error:
            return Returns::Error;
        }
        // Reached when the dialog answers with a value outside the cases above.
        return Returns::Empty;
    });
}

// Sorts each ID by what the implementation finds. With A linked, B existing but unlinked, C
// existing but refused by createLink, and D gone, returnValue becomes A,B and error C,D. Both are
// overwritten, so earlier content is lost.
bool Tool::checkIDs(const com::Variant& object, const com::Ptr<Setup>& setup, const com::Variant& table,
                    QString& repoName, QString& repoPath, QString& returnValue, QString& projectGuid,
                    QString& error) {
    return guarded(kUnit, "CheckIDs", [&] {
        ToolContract& impl = implementation("CheckIDs");
        impl.removeBadReferences(object, setup, table);
        QStringList kept;
        QStringList dropped;
        for (const QString& id : entries(table)) {
            // Looking in both lists means a repeated ID costs no second round of callbacks,
            // whichever way it was decided.
            if (id.isEmpty() || kept.contains(id) || dropped.contains(id))
                continue;
            if (impl.testAssociationExistence(object, setup, id)) {
                kept.append(id);
                continue;
            }
            com::Variant record;
            if (impl.recordExist(record, setup, id, projectGuid)) {
                // kept only once the other side refers back
                (impl.createLink(object, setup, id, repoName, repoPath, projectGuid) ? kept : dropped).append(id);
            } else {
                // The answer is not looked at: with the record gone, the ID is dropped whether or
                // not a link could be removed.
                impl.removeLink(object, setup, id, projectGuid);
                dropped.append(id);
            }
        }
        returnValue = kept.join(Setup::kIdSeparator);
        error = dropped.join(Setup::kIdSeparator);
        return true;
    });
}

// Works on the difference of the two tables, comparing IDs as text. From A,B to B,C it keeps B,
// removes A and creates C, then rebuilds the list from what is really linked.
Returns Tool::recordAssociate(const com::Variant& value, const com::Ptr<Setup>& setup,
                              const com::Variant& tableBefore, const com::Variant& tableAfter, QString& repoName,
                              QString& repoPath, QString& returnValue, QString& projectGuid, QString& error) {
    return guarded(kUnit, "RecordAssociate", [&] {
        ToolContract& impl = implementation("RecordAssociate");
        // Both tables were split off beforehand, so clearing the text loses no ID.
        returnValue.clear();
        const QString prefix = impl.getPrefix();
        const QStringList before = entries(tableBefore);
        const QStringList after = entries(tableAfter);

        // An ID the new table holds stays linked, whatever copies the old one held; each ID is
        // removed or created once; empty entries are no IDs.
        QStringList kept;
        QStringList toRemove;
        QStringList toCreate;
        for (const QString& id : before) {
            if (id.isEmpty() || kept.contains(id) || toRemove.contains(id))
                continue;
            (after.contains(id) ? kept : toRemove).append(id);
        }
        for (const QString& id : after) {
            if (!id.isEmpty() && !kept.contains(id) && !toCreate.contains(id))
                toCreate.append(id);
        }

        QString failedRemoval;
        QString failedCreation;
        QStringList linked = kept;
        // as_const keeps the range-for from detaching the list, which Qt would do for a shared
        // non-const container.
        for (const QString& id : std::as_const(toRemove)) {
            if (!impl.removeLink(value, setup, id, projectGuid)) {
                appendId(failedRemoval, id);
                linked.append(id);  // a link whose removal failed stays
            }
        }
        for (const QString& id : std::as_const(toCreate)) {
            if (impl.createLink(value, setup, id, repoName, repoPath, projectGuid))
                linked.append(id);
            else
                appendId(failedCreation, id);
        }

        // Keys are the positions 1 to n and values the number parts, so two IDs with the same
        // number can both be added.
        const com::Ptr<scripting::Dictionary> result = com::makeObject<scripting::Dictionary>();
        int32_t position = 0;
        for (const QString& id : std::as_const(linked))
            result->add(++position, numberPart(id, prefix.size()));
        // Sorting needs the number parts, because as text CQ10 would come before CQ9; the loop
        // below then reads the items back by position.
        common::entry::sortDictionary(*result);
        QStringList formatted;
        for (int32_t i = 1; i <= result->count(); ++i) {
            const QString id = impl.idFormat(prefix, result->item(i).toString());
            // Different spellings can meet here: CQ9 and CQ00000009 both hold 9 and get the same
            // formatted ID, which is listed once.
            if (!formatted.contains(id))
                formatted.append(id);
        }
        returnValue = formatted.join(Setup::kIdSeparator);

        // Must run before the failures are appended: error still holds only the IDs dropped
        // earlier, and an ID whose removal failed is still linked and must not be taken off the
        // source.
        if (!error.isEmpty())
            impl.removeLinkAtSource(value, setup, error, projectGuid);
        // Failed creations are reported before failed removals, although removals ran first.
        for (const QString* part : {&failedCreation, &failedRemoval}) {
            if (!part->isEmpty())
                appendId(error, *part);
        }
        // Single failures do not change the answer; a caller has to read error to learn of them.
        return Returns::OK;
    });
}

// Does the same check as associate but shows no dialog. The list comes back cleaned, and missing
// links may have been created on the way.
Returns Tool::validate(const com::Variant& object, const QString& attributeName, int32_t, int32_t, int32_t,
                       const QString& projectName, const QString& projectPath, QString& userName, QString& password,
                       QString& returnValue, QString& listDbIds, QString& error, com::Ptr<Setup>& setupOut) {
    constexpr const char* kMember = "Validate";
    return guarded(kUnit, kMember, [&] {
        QString name = projectName;
        QString path = projectPath;
        // Cleared first because it takes the projectGuid place in checkedList, where the callbacks
        // can write to it.
        listDbIds.clear();
        bool checked = false;
        ToolContract* const loggedOn = checkedList(kMember, object, attributeName, name, path, userName, password,
                                                   returnValue, listDbIds, error, setupOut, checked);
        if (!loggedOn)
            return Returns::Empty;
        if (!checked)
            return Returns::Error;
        if (!error.isEmpty())
            loggedOn->removeLinkAtSource(object, m_setup, error, listDbIds);
        // Cancel here means that at least one ID was dropped, not that a user cancelled.
        return error.isEmpty() ? Returns::OK : Returns::Cancel;
    });
}

// False stands both for a refused logon and for a link the implementation did not remove;
// isLoggedOn() tells them apart.
bool Tool::removeAssociation(const com::Variant& object, const QString& attributeName, const QString& recordId,
                             const QString& projectName, const QString& projectPath, QString& userName,
                             QString& password, QString& projectGuid, QString&) {
    constexpr const char* kMember = "RemoveAssociation";
    return guarded(kUnit, kMember, [&] {
        requireActive(kMember);
        if (!logOnOnce(kMember, object, attributeName, projectName, projectPath, userName, password))
            return false;
        return implementation(kMember).removeLink(object, m_setup, recordId, projectGuid);
    });
}

PropertiesResult Tool::getProperties(const com::Variant& object, const QString& attributeName,
                                     const QString& recordId, const QString& projectName,
                                     const QString& projectPath, QString& userName, QString& password,
                                     QString& projectGuid, QString& error) {
    constexpr const char* kMember = "GetProperties";
    return guarded(kUnit, kMember, [&] {
        requireActive(kMember);
        // Empty marks the refused logon; any other outcome is the implementation's own answer,
        // passed on unchanged.
        if (!logOnOnce(kMember, object, attributeName, projectName, projectPath, userName, password))
            return PropertiesResult::Empty;
        return implementation(kMember).dialogProperties(object, m_setup, recordId, projectGuid, error);
    });
}

bool Tool::refresh(const com::Variant& object, const QString& listDbIds, const QString& listId,
                   const QString& attributeName, const QString& projectName, const QString& projectPath,
                   QString& userName, QString& password, QString& listDbIdsToRemove, QString& error) {
    constexpr const char* kMember = "Refresh";
    return guarded(kUnit, kMember, [&] {
        requireActive(kMember);
        if (!logOnOnce(kMember, object, attributeName, projectName, projectPath, userName, password))
            return false;
        // The setup comes after the two ID lists here, unlike in the other callbacks.
        return implementation(kMember).doRefresh(object, listDbIds, listId, m_setup, listDbIdsToRemove, error);
    });
}

// Operations above reach these members through the bound implementation; an unqualified call
// inside Tool would land here and raise E_NOTIMPL.
QString Tool::idFormat(const QString&, const QString&) { notImplemented(); }
bool Tool::testAssociationExistence(const com::Variant&, const com::Ptr<Setup>&, const QString&) { notImplemented(); }
bool Tool::recordExist(com::Variant&, const com::Ptr<Setup>&, const QString&, QString&) { notImplemented(); }
bool Tool::removeBadReferences(const com::Variant&, const com::Ptr<Setup>&, const com::Variant&) { notImplemented(); }
QString Tool::getPrefix() { notImplemented(); }
bool Tool::createLink(const com::Variant&, const com::Ptr<Setup>&, const QString&, QString&, QString&, QString&) {
    notImplemented();
}
bool Tool::removeLink(const com::Variant&, const com::Ptr<Setup>&, const QString&, QString&) { notImplemented(); }
void Tool::logoff() { notImplemented(); }
void Tool::removeLinkAtSource(const com::Variant&, const com::Ptr<Setup>&, const QString&, QString&) {
    notImplemented();
}
Returns Tool::dialogAssociate(const com::Variant&, const com::Ptr<Setup>&, const com::Variant&, int32_t, int32_t,
                              int32_t, QString&, QString&) {
    notImplemented();
}
void Tool::commit(const com::Variant&) { notImplemented(); }
void Tool::rollback(const com::Variant&) { notImplemented(); }
bool Tool::logon(const com::Variant&, const QString&, const com::Ptr<Setup>&, QString&, QString&, QString&, QString&) {
    notImplemented();
}
PropertiesResult Tool::dialogProperties(const com::Variant&, const com::Ptr<Setup>&, const QString&, QString&,
                                        QString&) {
    notImplemented();
}
bool Tool::doRefresh(const com::Variant&, const QString&, const QString&, const com::Ptr<Setup>&, QString&,
                     QString&) {
    notImplemented();
}

}  // namespace plexorintegration
