/*
 * Saves, finds, lists and deletes integration setups as tracker records, reached through the
 * session in m_session. Reading goes through SetupRows, with a filter for the query and a callback
 * that picks the entries to keep. Saving goes entry by entry: searchSetupComplete decides whether
 * a record is created or edited, writeFields fills it, and it is then validated and committed.
 * load turns a tool's object into a kind and a link for searchSetup. Members that query, save or
 * delete need the session set first and raise 5109 without it; clean works on the setup in memory
 * alone.
 */
#include "setupstorage.h"

#include "fieldwriter.h"
#include "linkstoragemodule.h"
#include "main.h"
#include "setuprows.h"

#include "dovrelutil.h"

#include "vb/errobject.h"

#include <optional>

namespace plexorlinkstorage {

namespace {

constexpr const char* kUnit = "SetupStorage";
// Error numbers that `remove` sorts: the first three make it answer False, the last two are raised
// as 5103 and 5104.
constexpr int32_t kNumberMissing = 19002;
constexpr int32_t kRecordMissing = 18028;
constexpr int32_t kNotOpenable = 14094;
constexpr int32_t kRecordUnreadable = 5103;
constexpr int32_t kDatabaseFailure = 14012;

// Turns a null pointer into the "object not set" error instead of dereferencing it. The reference
// does not own the object, so the caller's pointer has to outlive its use.
template <class T>
T& required(const com::Ptr<T>& object) {
    if (!object)
        throw com::Error(com::kErrObjectNotSet);
    return *object;
}

QString text(const com::Ptr<com::Dispatchable>& object, const char16_t* name) {
    return com::getProperty(required(object), name).toString();
}

// The record's edit abandoned; what that raises is not reported.
void revertQuietly(const com::Ptr<com::Dispatchable>& record) {
    vb::ErrorGuard keep;
    // Runs while another failure is being reported. An error from Revert is swallowed so that it
    // cannot take the place of the validation answer or of the error that saveEntry throws again.
    try {
        com::callMethod(*record, u"Revert");
    } catch (const com::Error&) {
    }
}

}  // namespace

SetupStorage::SetupStorage() : IdentityProperties(kIdentity, LinkStorageModule::folder()) {
    initializeClass("SetupStorage");
}

void SetupStorage::setDovrelOleServerSession(const com::Ptr<com::Dispatchable>& session) {
    guarded(kUnit, "DovrelOleServerSession", [&] {
        // A null session skips this type check and goes on to the compliance test.
        if (session && session->typeName() != QLatin1String("DovrelSession"))
            throw com::Error(com::kErrTypeMismatch);
        if (!common::dovrelutil::testDVDatabaseCompliance<LinkStorageModule>(session, m_packageVersion))
            raiseOwn(kUnit, "DovrelOleServerSession", 5113);
        // Assigned last, so a session that fails either test above never replaces the one in use.
        m_session = session;
    });
}

bool SetupStorage::v2PackageApplied() const { return common::dovrelutil::isV2Package(m_packageVersion); }

bool SetupStorage::writeFields(const com::Ptr<com::Dispatchable>& record, const Setup& setup, const YLSetup& entry,
                               QString& answer) {
    // Schema name ids paired with their values. The change-request side and both help topics come
    // from the setup, the project, path and two guids from the entry, so each record repeats the
    // setup's part. The record number is not among them, since it is only read.
    const std::pair<int32_t, com::Variant> fields[] = {
        {5216, setup.dvDatabase()},           {5217, setup.dvDatabasePath()},
        {5218, setup.dvEntityDefName()},      {5219, setup.dvReqListAttName()},
        {5220, setup.dvBackReqListAttName()}, {5221, setup.dvRepoProjectAttName()},
        {5222, setup.dvModifyAction()},       {5223, setup.dvDialogTitle()},
        {5231, setup.helpFileName()},         {5224, setup.dvHelpContextId()},
        {5225, entry.ylProjectName()},        {5226, entry.ylProjectPath()},
        {5227, entry.ylReqTypeGuid()},        {5228, entry.ylAttrGuid()},
        {5229, setup.ylHelpContextId()},
    };
    for (const auto& [field, value] : fields)
        if (!setDVFieldValue(record, schemaName(field), value, answer))
            return false;  // the edit is abandoned: nothing more is written on it
    return true;
}

// The search result picks the record to write. NoRecord builds a new one, GotIt opens the stored
// one for editing, and TooMany writes nothing, as it would be unclear which record to change.
// Refusals come back as text so that `save` can go on with the next entry; errors are raised and
// end the whole save.
QString SetupStorage::saveEntry(const com::Ptr<Setup>& setup, const com::Ptr<YLSetup>& entry) {
    com::Ptr<Setup> found;
    const QString type = schemaName(schema::kSetupType);
    com::Ptr<com::Dispatchable> record;
    switch (searchSetupComplete(setup, entry, found)) {
    case SearchRecord::NoRecord:
        record = com::callMethod(*m_session, u"BuildEntity", type).toObject();
        break;
    case SearchRecord::GotIt: {
        // On GotIt the found setup holds exactly the one matching entry, so item 1 is the stored
        // record. Its number is passed to GetEntity as text.
        const com::Ptr<com::Dispatchable> first = found->ylSetups()->item(int32_t(1)).toObject();
        const QString number = QString::number(com::getProperty(*first, u"DbID").toLong());
        record = com::callMethod(*m_session, u"GetEntity", type, number).toObject();
        com::callMethod(*m_session, u"EditEntity", record, schemaName(schema::kSetupModifyAction));
        break;
    }
    default:
        return QStringLiteral("SetupStoredMoreThanOnce : ") + entry->ylProjectName() + QStringLiteral(", ") +
               entry->ylProjectPath() + QStringLiteral(", ") + entry->ylReqTypeGuid();
    }
    try {
        QString answer;
        if (!writeFields(record, *setup, *entry, answer))
            return QStringLiteral("SetCQFieldFailed : ") + answer;
        // An empty answer, after trimming, means the record is accepted. Anything else is the
        // tracker's message: the edit is reverted and the message goes into the report line.
        answer = com::callMethod(*record, u"Validate").toString().trimmed();
        if (!answer.isEmpty()) {
            revertQuietly(record);
            return QStringLiteral("ValidateFailed : ") + answer;
        }
        com::callMethod(*record, u"Commit");
        return QString();
    } catch (const com::Error&) {
        revertQuietly(record);
        // Throws the original error again, even if Revert raised one of its own in between.
        throw;
    }
}

bool SetupStorage::save(const com::Ptr<Setup>& setup, QString& error) {
    return guarded(kUnit, "Save", [&] {
        if (!m_session)
            raiseOwn(kUnit, "Save", 5109);
        const Setup& in = required(setup);
        const int32_t count = in.ylSetups()->count();
        QStringList failures;
        // Collection items count from 1. Each entry is committed by itself: if the second of three
        // is refused, the first and third are still stored, `error` gets one line and the answer
        // is False. An error raised on the way ends the loop without touching `error`, and entries
        // committed before it stay stored.
        for (int32_t i = 1; i <= count; ++i) {
            const com::Ptr<YLSetup> entry = in.ylSetups()->item(i).toObject().query<YLSetup>();
            if (!entry)
                throw com::Error(com::kErrTypeMismatch);
            if (QString failure = saveEntry(setup, entry); !failure.isEmpty())
                failures.append(std::move(failure));
        }
        if (!failures.isEmpty())
            error = failures.join(QStringLiteral("\r\n"));
        // The count test makes a setup without entries answer False although nothing failed.
        return count > 0 && failures.isEmpty();
    });
}

bool SetupStorage::load(ToolsSupported tool, const com::Ptr<com::Dispatchable>& value, const QString& attributeName,
                        const QString& projectName, const QString& projectPath, com::Ptr<Setup>& setup) {
    return guarded(kUnit, "Load", [&] {
        setup = {};
        QString kind;
        QString link;
        switch (tool) {
        case ToolsSupported::Dovrel:
            // For a change-request record the kind is its record type and the link is the list
            // field's name. searchSetup then compares `projectName` with the database field and
            // does not use `projectPath`.
            kind = com::callMethod(required(value), u"GetEntityDefName").toString();
            link = attributeName;
            break;
        case ToolsSupported::Veltra: {
            // Each step of the property path is checked, so a missing requirement, requirement
            // type or attribute raises "object not set". `value` has passed its check here, which
            // is why it is dereferenced directly below.
            const com::Ptr<com::Dispatchable> requirement = com::getProperty(required(value), u"Requirement").toObject();
            kind = text(com::getProperty(required(requirement), u"ReqType").toObject(), u"Guid");
            link = text(com::getProperty(*value, u"Attr").toObject(), u"Guid");
            break;
        }
        default:
            raiseOwn(kUnit, "Load", 5112);
        }
        return searchSetup(tool, projectName, projectPath, kind, link, setup) == SearchRecord::GotIt;
    });
}

bool SetupStorage::clean(ToolsSupported tool, const com::Ptr<Setup>& setup, const QString& projectName) {
    return guarded(kUnit, "Clean", [&] {
        switch (tool) {
        case ToolsSupported::Dovrel: {
            vb::Collection& entries = *required(setup).ylSetups();
            const QString wanted = projectName.toLower();
            // Goes from the last item to the first, because removing an item moves the later ones
            // down and a forward loop would skip some. With entries A, B, A and "a" wanted, only
            // item 2 goes and the answer is True. The caller's setup itself is changed, also when
            // the answer is False.
            for (int32_t i = entries.count(); i >= 1; --i)
                if (text(entries.item(i).toObject(), u"YLProjectName").toLower() != wanted)
                    entries.remove(i);
            return entries.count() > 0;
        }
        case ToolsSupported::Veltra:
            return required(setup).ylSetups()->count() == 1;
        default:
            raiseOwn(kUnit, "Clean", 5112);
        }
    });
}

bool SetupStorage::remove(int32_t dbId) {
    std::optional<int32_t> own;  // raised after the handler: no trace line
    const bool removed = guarded(kUnit, "Remove", [&] {
        // Stands outside the inner try, so a missing session is not sorted with the tracker's
        // errors below.
        if (!m_session)
            raiseOwn(kUnit, "Remove", 5109);
        try {
            const QString type = schemaName(schema::kSetupType);
            const com::Ptr<com::Dispatchable> record =
                com::callMethod(*m_session, u"GetEntity", type, QString::number(dbId)).toObject();
            if (!record)
                return false;
            const QString answer =
                com::callMethod(*m_session, u"DeleteEntity", record, schemaName(schema::kSetupDeleteAction)).toString();
            // The delete answers with a text, and an empty one means success. A refusal becomes
            // False and its text is dropped.
            return answer.isEmpty();
        } catch (const com::Error& error) {
            switch (error.number()) {
            case kNumberMissing:
            case kRecordMissing:
            case kNotOpenable:
                // The error becomes an ordinary False, so the error object is cleared and the
                // caller does not find a stale number there.
                vb::err().clear();
                return false;
            case kRecordUnreadable:
                own = 5103;
                return false;
            case kDatabaseFailure:
                own = 5104;
                return false;
            default:
                throw;
            }
        }
    });
    if (own)
        raiseOwn(kUnit, "Remove", *own);
    return removed;
}

bool SetupStorage::listInto(com::Ptr<vb::Collection>& setups, const char* member, const QString* projectName) {
    // Created before the query runs, so the caller holds an empty collection and not the previous
    // list if the query raises.
    setups = vb::Collection::create();
    return guarded(kUnit, member, [&] {
        SetupRows::Filter filter;
        if (projectName)
            filter = [&](com::Dispatchable& node) { SetupRows::equal(node, 5225, *projectName); };
        const SetupRows rows(m_session, member, filter, SetupRows::KeyMatch::Exact);
        // Answering False ends the "new" state at the first row, so a setup is added once and
        // later rows only add entries to it. The key is the first row's record number. For records
        // 1001 (Project 1) and 2001 (Project 2) of one setup, read in that order, GetList uses
        // "1001", while GetList2 for "Project 2" sees just the second and uses "2001".
        rows.forEach([&](const com::Ptr<Setup>& setup, const com::Ptr<YLSetup>& entry, bool isNew) {
            setup->ylSetups()->add(com::Variant(entry));
            if (isNew)
                setups->add(com::Variant(setup), com::Variant(QString::number(entry->dbId())));
            return false;
        });
        return true;
    });
}

bool SetupStorage::getList(com::Ptr<vb::Collection>& setups) { return listInto(setups, "GetList", nullptr); }

bool SetupStorage::getList2(com::Ptr<vb::Collection>& setups, const QString& projectName) {
    return listInto(setups, "GetList2", &projectName);
}

QString SetupStorage::defaultHelpFile() { return LinkStorageModule::folder() + QStringLiteral("/../Veltra/help/dvi.hlp"); }

SearchRecord SetupStorage::searchSetup(ToolsSupported tool, const QString& projectName, const QString& projectPath,
                                       const QString& kind, const QString& link, com::Ptr<Setup>& setup) {
    setup = {};
    return guarded(kUnit, "SearchSetup", [&] {
        const auto filter = [&](com::Dispatchable& node) {
            switch (tool) {
            case ToolsSupported::Dovrel:
                SetupRows::equal(node, 5216, projectName);
                SetupRows::equal(node, 5218, kind);
                SetupRows::equal(node, 5219, link);
                break;
            case ToolsSupported::Veltra:
                SetupRows::eitherCase(node, 5226, projectPath);
                SetupRows::eitherCase(node, 5225, projectName);
                SetupRows::equal(node, 5227, kind);
                SetupRows::equal(node, 5228, link);
                break;
            default:
                // Raised while SetupRows builds the query, so after its session check: with
                // neither a session nor a known tool, 5109 comes first.
                raiseOwn(kUnit, "SearchSetup", 5112);
            }
        };
        const SetupRows rows(m_session, "SearchSetup", filter, SetupRows::KeyMatch::DatabaseAnyCase);
        com::Ptr<Setup> last;
        const int created = rows.forEach([&](const com::Ptr<Setup>& current, const com::Ptr<YLSetup>& entry, bool) {
            current->ylSetups()->add(com::Variant(entry));
            // Overwritten at each row, so when several setups match, the last in key order is
            // answered. With list fields "A_List" and "B_List" in otherwise equal keys, that is
            // the "B_List" one.
            last = current;
            return false;
        });
        if (created == 0)
            return SearchRecord::NoRecord;
        // Replaces the help topic and file read from the records. `last` is set here, because at
        // least one setup was created.
        last->setDVHelpContextId(2);
        last->setHelpFileName(defaultHelpFile());
        setup = last;
        return SearchRecord::GotIt;
    });
}

SearchRecord SetupStorage::searchSetupComplete(const com::Ptr<Setup>& inSetup, const com::Ptr<YLSetup>& entry,
                                               com::Ptr<Setup>& setup) {
    setup = {};
    return guarded(kUnit, "SearchSetupComplete", [&] {
        const Setup& in = required(inSetup);
        const YLSetup& wanted = required(entry);
        const auto filter = [&](com::Dispatchable& node) {
            SetupRows::eitherCase(node, 5226, wanted.ylProjectPath());
            SetupRows::eitherCase(node, 5225, wanted.ylProjectName());
            SetupRows::equal(node, 5227, wanted.ylReqTypeGuid());
            SetupRows::equal(node, 5216, in.dvDatabase());
            SetupRows::equal(node, 5218, in.dvEntityDefName());
            SetupRows::equal(node, 5219, in.dvReqListAttName());
        };
        const SetupRows rows(m_session, "SearchSetupComplete", filter, SetupRows::KeyMatch::Exact);
        int matches = 0;
        com::Ptr<Setup> matched;
        rows.forEach([&](const com::Ptr<Setup>& current, const com::Ptr<YLSetup>& row, bool isNew) {
            // The query narrows the rows and this comparison decides. It adds the database path,
            // which the filter leaves out, and takes project name and path in any letter case but
            // the other texts exactly.
            const bool match = row->ylProjectName().compare(wanted.ylProjectName(), Qt::CaseInsensitive) == 0 &&
                               row->ylProjectPath().compare(wanted.ylProjectPath(), Qt::CaseInsensitive) == 0 &&
                               row->ylReqTypeGuid() == wanted.ylReqTypeGuid() &&
                               current->dvDatabase() == in.dvDatabase() &&
                               current->dvDatabasePath() == in.dvDatabasePath() &&
                               current->dvEntityDefName() == in.dvEntityDefName() &&
                               current->dvReqListAttName() == in.dvReqListAttName();
            // Handing `isNew` back keeps the setup new, so the next row writes its dialog title,
            // help file and similar fields again. If row 1 fails and row 2 matches, the setup
            // carries row 2's values.
            if (!match)
                return isNew;  // the row's entry is dropped
            current->ylSetups()->add(com::Variant(row));
            matched = current;
            ++matches;
            return false;
        });
        if (matches == 0)
            return SearchRecord::NoRecord;
        // `setup` stays null here, so a caller cannot take one of several stored records for the
        // right one.
        if (matches > 1)
            return SearchRecord::TooMany;
        setup = matched;
        return SearchRecord::GotIt;
    });
}

const com::DispatchTable& SetupStorage::dispatchTable() {
    // Built once, at the first call, and shared by all later ones. The session is entered twice,
    // with `set` for writing and with `get` for reading.
    static auto table = [] {
        auto builder = com::DispatchTable::of<SetupStorage>(QStringLiteral("SetupStorage"))
                           .set("DovrelOleServerSession", &SetupStorage::setDovrelOleServerSession)
                           .method("GetList", &SetupStorage::getList)
                           .method("Remove", &SetupStorage::remove)
                           .method("SearchSetupComplete", &SetupStorage::searchSetupComplete)
                           .method("Clean", &SetupStorage::clean)
                           .method("Load", &SetupStorage::load)
                           .method("Save", &SetupStorage::save);
        common::addIdentityProperties(builder);
        builder.get("DovrelOleServerSession", &SetupStorage::dovrelOleServerSession)
            .get("V2PackageApplied", &SetupStorage::v2PackageApplied)
            .method("GetList2", &SetupStorage::getList2);
        return builder;
    }();
    return table;
}

}  // namespace plexorlinkstorage
