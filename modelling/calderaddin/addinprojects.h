#pragma once

#include "keyedlist.h"

#include "modelling/shared/addinproject.h"

namespace calderaddin {

// The open repository projects of the add-in.
class AddInProjects : public KeyedList<modelling::AddInProject> {
public:
    modelling::AddInProject& Add(const com::LateBound& project, const QString& userId, const QString& password,
                                 const QString& lockGuid, const QString& key = {}) {
        modelling::AddInProject entry;
        entry.setVeltraProject(project);
        entry.setUserID(userId);
        entry.setUserPassword(password);
        entry.setProjectLockGuid(lockGuid);
        return KeyedList<modelling::AddInProject>::Add(std::move(entry), key);
    }
};

}  // namespace calderaddin
