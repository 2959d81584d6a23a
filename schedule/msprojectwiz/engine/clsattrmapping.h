#pragma once

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace msprojectwiz {

// One mapping: a task field and the attribute of the task proxy type that mirrors it.
struct clsAttrMapping {
    static inline const QString kAllTypes = QStringLiteral("#ALL");
    static inline const QString kPseudoMarker = QStringLiteral("PRP_");

    QString m_reqName;          // attribute label, or a pseudo-attribute ("PRP_Text")
    int32_t m_reqId = 0;        // the attribute's key once resolved
    int32_t m_dataType = 0;     // repository data type for creating it; 0 counts as 1
    QString m_FieldID;          // task field number as read; "-1" the schedule file's path
    QString m_activeTypes = kAllTypes;
    bool m_autoSuspect = true;
    bool m_userModifiable = true;

    bool isPseudoAttribute() const { return m_reqName.contains(kPseudoMarker); }
    // The field, blanks up to column 18 (at least 2), "<---->", two blanks, the label.
    QString PrettyPrint() const;
    // Whether the mapping holds for the requirement's type; a type that cannot be read counts
    // as holding.
    bool IsActive(const com::LateBound& requirement) const;
};

}  // namespace msprojectwiz
