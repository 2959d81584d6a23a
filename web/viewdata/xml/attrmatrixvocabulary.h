#pragma once

#include "xml/enumtexts.h"

#include <QString>

#include <cstdint>

namespace vlipos::attrmatrix {

// Object types of the attribute-matrix stream.
inline const QString kTypeHeader = QStringLiteral("-1");
inline const QString kTypeRequirement = QStringLiteral("3");
inline const QString kTypeRelationGroup = QStringLiteral("6");
inline const QString kTypeRelatedRequirement = QStringLiteral("5");
inline const QString kTypeAttributeValue = QStringLiteral("9");
inline const QString kTypeLocation = QStringLiteral("11");
inline const QString kTypeAuthor = QStringLiteral("39");
inline const QString kTypePackage = QStringLiteral("90");

// System column codes of the view-property list.
enum SystemColumnCode : int32_t {
    kColUniqueId = -128,
    kColLocation = -4,
    kColRootTag = -512,
    kColDate = -32,
    kColRevision = -16,
    kColReason = -64,
    kColAuthor = -8,
    kColTracedFrom = -2048,
    kColTracedTo = -1024,
    kColPackage = -4096,
};

// A system column: its code, its pair name (the column name in lower case) and its label among the common texts.
struct SystemColumn {
    int32_t code;
    QString pairName;
    QString CommonResourceTexts::* label;
};

// The column of a code; nullptr for 0, an attribute key and a negative code that names no column.
const SystemColumn* systemColumn(int32_t code);

}  // namespace vlipos::attrmatrix
