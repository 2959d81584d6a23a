// SeftonAdmInterface: the stored setups as grid actions, the out-of-box actions, and the
// marking and splitting of the grid's actions before they run.
#include "seftonadminterface.h"

#include "actionexecuter.h"
#include "associationrows.h"
#include "dviaction.h"
#include "regutil.h"
#include "seftonadminterface_p.h"
#include "wizarderror.h"
#include "wizardmodule.h"

#include "setup.h"
#include "setupstorage.h"
#include "ylsetup.h"

#include <QDir>

namespace setupwizard {
namespace {

using namespace detail;
namespace ls = plexorlinkstorage;

// Null for an empty item or an object of another type. The pointer is borrowed: the collection
// holding the item must outlive it, unless the caller takes a reference as loadExistingSetups
// does.
template <class T>
T* typed(const com::Variant& item) {
    return isNothing(item) ? nullptr : dynamic_cast<T*>(item.toObject().get());
}

// The entries of a stored setup.
std::vector<const ls::YLSetup*> entriesOf(const ls::Setup& setup) {
    // Items that are not entries are left out. The pointers are valid only as long as the setup
    // keeps its entries.
    std::vector<const ls::YLSetup*> entries;
    for (const com::Variant& item : *setup.ylSetups())
        if (const auto* entry = typed<ls::YLSetup>(item))
            entries.push_back(entry);
    return entries;
}

// The product's help folder: its installation folder and "HELP"; empty when unknown.
QString helpFolder() {
    QString folder;
    if (!regutil::readVeltraInstallDir(folder) || folder.isEmpty())
        return QString();
    return QDir(folder).filePath(QStringLiteral("HELP"));
}

}  // namespace

// Case is ignored, so "/srv/Sample.vls" and "/SRV/sample.vls" are the same project.
bool SeftonAdmInterface::isSetupForThisProject(const ls::YLSetup& entry) const {
    return entry.ylProjectPath().compare(m_vlPath, Qt::CaseInsensitive) == 0;
}

// One matching entry is enough. The setup may hold entries of other projects too, which is why
// populateAssocGridWithExistingSetups checks each entry again.
bool SeftonAdmInterface::holdsThisProject(const ls::Setup& setup) const {
    const std::vector<const ls::YLSetup*> entries = entriesOf(setup);
    return std::any_of(entries.begin(), entries.end(), [&](const ls::YLSetup* entry) { return isSetupForThisProject(*entry); });
}

// Needs both logons: the session of the one and the project name of the other. A failing getList2
// gives null, which the callers turn into false; success without a list raises 10027 in the name
// of the calling member.
com::Ptr<vb::Collection> SeftonAdmInterface::listStoredSetups(const char* member) const {
    const auto storage = com::makeObject<ls::SetupStorage>();
    storage->setDovrelOleServerSession(m_session);
    com::Ptr<vb::Collection> list;
    if (!storage->getList2(list, m_projectName))
        return {};
    if (!list)
        raiseAdminError(member, 10027);
    return list;
}

// False means either that no setup holds this project or that the list could not be had. The
// loaded setups are not touched.
bool SeftonAdmInterface::dvSetupsExist() {
    return adminGuarded("DVSetupsExist", [&] {
        const com::Ptr<vb::Collection> list = listStoredSetups("DVSetupsExist");
        if (!list)
            return false;
        return std::any_of(list->begin(), list->end(), [&](const com::Variant& item) {
            const auto* setup = typed<ls::Setup>(item);
            return setup && holdsThisProject(*setup);
        });
    });
}

bool SeftonAdmInterface::loadExistingSetups() {
    return adminGuarded("LoadExistingSetups", [&] {
        // Cleared before the list is fetched, so a failed load leaves no setups of an earlier one
        // and a repeated load adds none twice.
        clearLoadedSetups();
        const com::Ptr<vb::Collection> list = listStoredSetups("LoadExistingSetups");
        if (!list)
            return false;
        for (const com::Variant& item : *list) {
            if (auto* setup = typed<ls::Setup>(item); setup && holdsThisProject(*setup))
                m_loadedSetups.emplace_back(setup);
        }
        return true;
    });
}

void SeftonAdmInterface::clearLoadedSetups() { m_loadedSetups.clear(); }

// Adds one row for each entry, not for each setup: a setup with three entries, two of them for
// this project, gives two rows. It reads only m_loadedSetups, so loadExistingSetups has to run
// first.
bool SeftonAdmInterface::populateAssocGridWithExistingSetups(AssociationRows& grid) {
    return adminGuarded("PopulateAssocGridWithExistingSetups", [&] {
        for (const com::Ptr<ls::Setup>& setup : m_loadedSetups)
            for (const ls::YLSetup* entry : entriesOf(*setup)) {
                if (!isSetupForThisProject(*entry))
                    continue;
                auto action = std::make_unique<DVIAction>(*this);
                if (!fillActionWithExistingSetup(action.get(), setup.get(), entry))
                    return false;
                grid.addAction(std::move(action), false);
            }
        return true;
    });
}

bool SeftonAdmInterface::fillActionWithExistingSetup(DVIAction* action, const ls::Setup* setup, const ls::YLSetup* entry) const {
    if (!action || !setup || !entry)
        return false;
    // The values from setup are the same for all its entries, while those from entry tell its rows
    // apart. Unchanged marks the action as one that so far asks for no work.
    action->setActionType(DVIAction::Unchanged);
    action->resetEDToName(setup->dvEntityDefName());
    action->setDVReqListField(setup->dvReqListAttName());
    action->setDVBackReqListField(setup->dvBackReqListAttName());
    action->setDVAction(setup->dvModifyAction());
    action->setDVDialogTitle(setup->dvDialogTitle());
    action->setHelpFile(setup->helpFileName());
    action->setDVHelpContext(int16_t(setup->dvHelpContextId()));
    action->setYLHelpContext(int16_t(setup->ylHelpContextId()));
    action->resetReqTypeToGuid(entry->ylReqTypeGuid());
    action->resetAttrToGuid(entry->ylAttrGuid());
    action->setDBID(entry->dbId());
    action->setYLProjName(entry->ylProjectName());
    return true;
}

// Each row's name serves twice: as the attribute looked up on the FEAT type and as the record type
// looked up in the session. Without a project or a session the matching lookups are skipped, and
// the row is still added.
bool SeftonAdmInterface::addOOBActions(AssociationRows& grid) {
    // The references are to constants that live as long as the program, so the table copies no
    // strings.
    const struct {
        const QString& attr;
        const QString& backList;
        int32_t title;
    } oob[] = {{kOobDefect, kOobDefectBackList, 12050}, {kOobEnhancement, kOobEnhancementBackList, 12051}};
    const QString helpFile = helpFolder() + QStringLiteral("/DVI.HLP");
    for (const auto& row : oob) {
        auto action = std::make_unique<DVIAction>(*this);
        // An error part of the way keeps the values set so far and skips the rest; the action
        // still goes to the grid below.
        ignoringErrors([&] {
            action->setActionType(DVIAction::Create);
            action->setYLReqType(m_project ? objectOf(com::getProperty(*m_project, u"ReqType", kOobReqType, kLookupPrefixOrLabel))
                                           : com::Ptr<com::Dispatchable>());
            // The attribute is looked up on the record type, so the type must have been set first.
            if (action->ylReqType())
                action->setYLAttr(objectOf(com::getProperty(*action->ylReqType(), u"Attr", row.attr, kLookupPrefixOrLabel)));
            action->setYLHelpContext(1);
            if (m_session)
                action->setDVEntityDef(objectOf(callId(*m_session, 15, row.attr)));
            action->setDVReqListField(reqRefFieldName());
            action->setDVBackReqListField(row.backList);
            action->setDVAction(QStringLiteral("Modify"));
            action->setDVDialogTitle(text(row.title));
            action->setDVHelpContext(2);
            action->setHelpFile(helpFile);
        });
        // Guarded apart from the filling, so a failure to add the first row does not stop the
        // second.
        ignoringErrors([&] { grid.addAction(std::move(action), false); });
    }
    return true;
}

bool SeftonAdmInterface::markAllAssocForDeletion(AssociationRows& grid) {
    return adminGuarded("MarkAllAssocForDeletion", [&] {
        const int last = grid.rows() - 1;
        for (int row = AssociationRows::kFirstRow; row <= last; ++row)
            if (DVIAction* action = grid.action(row)) {
                // An action that is not existing has nothing to remove and becomes Unchanged, even
                // if it was a Create until now. The row is then filled again to show the new type.
                action->setActionType(action->isExisting() ? DVIAction::Remove : DVIAction::Unchanged);
                grid.fillActionRow(row);
            }
        return true;
    });
}

// Turns each Modify into a Remove of the old association and a Create added at the end. With
// rows() at 5 and a Modify in row 2, row 2 becomes Remove, rows() grows to 6 and createOf receives
// 2 -> 5. createOf may be null when the caller does not need the pairs.
bool SeftonAdmInterface::splitModifyActions(AssociationRows& grid, std::map<int, int>* createOf) {
    return adminGuarded("SplitModifyActions", [&] {
        // Fixed before the loop, because the loop itself adds rows; the new Create rows are not
        // visited.
        const int last = grid.rows() - 1;
        for (int row = AssociationRows::kFirstRow; row <= last; ++row) {
            DVIAction* action = grid.action(row);
            if (!action || action->actionType() != DVIAction::Modify)
                continue;
            action->setActionType(DVIAction::Remove);
            grid.fillActionRow(row);
            grid.addAction(copyActionForCreate(*action, *this), false);
            if (createOf)
                (*createOf)[row] = grid.rows() - 1;
        }
        return true;
    });
}

}  // namespace setupwizard
