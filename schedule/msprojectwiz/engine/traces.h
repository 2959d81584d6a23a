#pragma once

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace msprojectwiz::modReqMSPrj {

// The key part of a trace row's data text (after its first "|", at most 100 characters);
// zero-based position.
QString GetRowDataKey(int32_t position);
// The key part of the parent row's data text, "" when the row has none.
QString GetRelatedReqKey(int32_t position);
// Removes the traces of the selected requirement rows of the task view.
void ExecuteRemoveIthTrace();
// Removes the proxy's traces from and to the requirement; a proxy left without traces is
// deleted and its task unlinked.
void DoRemoveTrace(const com::LateBound& proxy, const QString& requirementKey);

}  // namespace msprojectwiz::modReqMSPrj
