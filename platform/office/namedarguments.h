#pragma once

// Named arguments (SaveAs FileName:=..., AddToRecentFiles:=False) go to the
// word processor's members by position: each name takes its parameter's
// place, the places between get the missing marker, trailing ones are left
// off. An unknown name raises 448.

#include "com/variant.h"

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace office {

using NamedArgument = std::pair<const char*, com::Variant>;

inline constexpr const char* kSaveAsParameters[] = {
    "FileName", "FileFormat", "LockComments", "Password", "AddToRecentFiles", "WritePassword",
    "ReadOnlyRecommended", "EmbedTrueTypeFonts", "SaveNativePictureFormat", "SaveFormsData", "SaveAsAOCELetter"};
inline constexpr const char* kCloseParameters[] = {"SaveChanges", "OriginalFormat", "RouteDocument"};
inline constexpr const char* kHyperlinksAddParameters[] = {"Anchor", "Address", "SubAddress", "ScreenTip",
                                                            "TextToDisplay", "Target"};

std::vector<com::Variant> positionalArguments(std::span<const char* const> parameters,
                                              std::initializer_list<NamedArgument> named);

}  // namespace office
