#pragma once

#include <QString>

#include <array>

// The add-in's links on the modeller's elements: text tool properties of the tool "Veltra",
// written with the type "String"; the empty text means no link. Names match case-sensitively.
namespace calderaddin::toolproperty {

inline constexpr char kTool[] = "Veltra";
inline constexpr char kType[] = "String";

inline constexpr char kProjectPath[] = "VeltraProjectPath";
inline constexpr char kProjectGuid[] = "VeltraProjectGuid";
inline constexpr char kDocType[] = "VeltraDocType";
inline constexpr char kReqType[] = "VeltraReqType";
inline constexpr char kDocumentName[] = "VeltraDocumentName";
inline constexpr char kDocumentGuid[] = "VeltraDocumentGuid";
inline constexpr char kRequirementId[] = "VeltraRequirementId";

inline constexpr std::array<const char*, 7> kAll = {kProjectPath,  kProjectGuid,  kDocType,      kReqType,
                                                    kDocumentName, kDocumentGuid, kRequirementId};

// Whether the name is one of the seven, compared exactly.
inline bool isKnown(const QString& name) {
    for (const char* known : kAll) {
        if (name == QLatin1String(known))
            return true;
    }
    return false;
}

}  // namespace calderaddin::toolproperty
