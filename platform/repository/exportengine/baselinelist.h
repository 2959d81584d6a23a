#pragma once

#include <QString>

#include <cstdint>

namespace repository {

struct ExportSettings;

// What a folder's "BaselineList.XML" keeps from earlier requests: the GUID and time stamp of
// the folder's first request and the type of the element files written. Empty without a list.
struct BaselineListState {
    QString guid, timeStamp, type;
};

// Reads the folder's list before a request writes anything there. A list that does not load
// (truncated, with a document type, nested too deep) or lacks its GUID or time stamp raises,
// naming the file: the folder's baseline is never taken over under a new GUID.
BaselineListState readBaselineList(const QString& folder);

// Writes or updates the list after a baseline file was written: PROJECT with BaselineType,
// Label, TimeStamp, BaselineDesc, GUID, IncludeDiscs, IncludeCPT, IncludeTraces,
// IncludeHistory, ProjectGUID, ProjectName. The GUID and time stamp stay those read (new ones
// for a new list); the type is that of the element files written ("Project" once a project
// pass ran, kept from then on); the label, description and options are the request's.
void writeBaselineList(const QString& folder, BaselineListState state, const ExportSettings& settings,
                       const QString& projectGuid, const QString& projectName);

inline constexpr char16_t kBaselineListFileName[] = u"BaselineList.XML";

}  // namespace repository
