#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/tlogcollection.h"
#include "repository/model/tlogvalues.h"

#include <QString>

namespace repository {

// Veltra40.TLogMap: a map of an object to its external identifier in the transaction log; the
// values are kept as given (the shared ones in TLogValues); TLogMaps starts
// as an empty list and TLogMapsByRef replaces it (Nothing included).
class TLogMap final : public ModelObject<TLogMap, ITLogMap>, public TLogValues {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.TLogMap";
    static constexpr int32_t kClassId = 24;

    explicit TLogMap(QString objectGuid = {});

    com::Ptr<TLogMaps> maps() const { return m_maps; }
    // A TLogMaps list or Nothing; anything else raises 13.
    void setMaps(const com::Variant& maps);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<TLogMaps> m_maps;
};

}  // namespace repository
