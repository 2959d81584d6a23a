#pragma once

#include <QString>

#include <cstdint>

namespace vlipos {

class PackageBuilderData;

// Bits of the element type that choose the project-wide sections.
enum RelatedSectionBits : int32_t {
    eRelated_Packages = 1,
    eRelated_Documents = 2,
    eRelated_Requirements = 8,
    eRelated_ReqTypes = 16,
    eRelated_PackElements = 32,
    eRelated_Views = 64,
    eRelated_Relations = 128,
};

// "ALL_TOLMEX_INFO" with the sections of the base project that `bits` choose; the project key
// is read first, so a missing base project fails also without bits.
QString projectWideRelatedData(PackageBuilderData& data, int32_t bits);

}  // namespace vlipos
