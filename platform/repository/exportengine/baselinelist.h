#pragma once

#include <QString>

#include <cstdint>

namespace repository {

struct ExportSettings;

// Writes or updates "BaselineList.XML" in a baseline folder after a baseline file was written:
// PROJECT with BaselineType, Label, TimeStamp, BaselineDesc, GUID, IncludeDiscs, IncludeCPT,
// IncludeTraces, IncludeHistory, ProjectGUID, ProjectName. The GUID and time stamp stay those of
// the folder's first request; the type is that of the element files written ("Project" once a
// project pass ran, kept from then on); the label, description and options are the request's.
void updateBaselineList(const QString& folder, const ExportSettings& settings, const QString& projectGuid,
                        const QString& projectName);

inline constexpr char16_t kBaselineListFileName[] = u"BaselineList.XML";

}  // namespace repository
