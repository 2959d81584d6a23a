#pragma once

#include "com/latebound.h"
#include "com/variant.h"

#include <QString>

#include <cstdint>

namespace msprojectwiz::modReqMSPrj {

// The trace list prepared for either view.
void InitTraceListView();
// The requirement view: the type's root row, the top-level requirements of the current query
// (widened under an attribute filter), under each its linked tasks of the active schedule and
// its shown children. Proxies of the active schedule whose task is gone are deleted on the way.
void PopulateTListForReqView();
// The task view: the active schedule's root row, its selected tasks, under each the
// requirements linked with it.
void PopulateTlistForTaskView();

// Pieces of the requirement view.
void FillRequirementRows(int32_t first, int32_t last);
void ShowRequirementView(const com::LateBound& requirement);
void ShowRequirementSubtree(int32_t parentPosition, const com::LateBound& requirement);
// Keys (comma-separated) of matching requirements whose parent does not match.
QString GetChildrenWithNoParent(const com::Variant& allMatches, const com::Variant& topLevel);
com::Variant AddReqsToQueryReturn(const QString& keys, const com::Variant& topLevel);
bool IsKeyInQueryResult(int32_t key, const com::Variant& result);

}  // namespace msprojectwiz::modReqMSPrj
