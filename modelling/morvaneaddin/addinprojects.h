#pragma once

#include "modelling/shared/addinproject.h"
#include "modelling/shared/keyedlist.h"

namespace morvaneaddin {

// The open repository projects of the add-in.
class AddInProjects : public modelling::KeyedList<modelling::AddInProject> {
public:
    // A new entry used by one model; a key already used raises 457.
    modelling::AddInProject& Add(const com::LateBound& project, const QString& userId, const QString& password,
                                 const QString& modelGuid, const QString& lockGuid, const QString& key = {}) {
        modelling::AddInProject entry = modelling::AddInProject::opened(project, userId, password, lockGuid);
        entry.AddModelGuid(modelGuid);
        return modelling::KeyedList<modelling::AddInProject>::Add(std::move(entry), key);
    }
    // As Add, used by the models of the list (the entry holds its own copy).
    modelling::AddInProject& AddForCopy(const com::LateBound& project, const QString& userId, const QString& password,
                                        const QStringList& modelGuids, const QString& lockGuid,
                                        const QString& key = {}) {
        modelling::AddInProject entry = modelling::AddInProject::opened(project, userId, password, lockGuid);
        entry.AddModelGuidCollection(modelGuids);
        return modelling::KeyedList<modelling::AddInProject>::Add(std::move(entry), key);
    }
};

}  // namespace morvaneaddin
