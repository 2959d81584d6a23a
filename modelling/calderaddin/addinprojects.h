/*
 * A keyed list of open projects whose Add builds the entry from a project and its logon.
 */
#pragma once

#include "modelling/shared/keyedlist.h"

#include "modelling/shared/addinproject.h"

namespace calderaddin {

// The open repository projects of the add-in.
class AddInProjects : public modelling::KeyedList<modelling::AddInProject> {
public:
    // Without a key the base list receives an empty one; the returned reference is the base list's
    // own.
    modelling::AddInProject& Add(const com::LateBound& project, const QString& userId, const QString& password,
                                 const QString& lockGuid, const QString& key = {}) {
        return modelling::KeyedList<modelling::AddInProject>::Add(
            modelling::AddInProject::opened(project, userId, password, lockGuid), key);
    }
};

}  // namespace calderaddin
