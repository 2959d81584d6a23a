#pragma once

// What the event controller's files share: the property codes and lookups they use.
#include "vlmorvaneconduit/interfaces.h"

#include "com/activation.h"
#include "com/latebound.h"

#include <QString>

namespace morvaneaddin::events {

namespace mc = vlmorvaneconduit;

constexpr int32_t kRefreshAll = 30;
constexpr qint32 kNonTextDataText = 1050;
constexpr qint32 kNonTextDataHint = 1051;
inline const QString kLineBreak = QStringLiteral("\r\n");
// The project links the add-in attaches to elements as external documents.
inline const QString kProjectFileMark = QStringLiteral(".vls");

// The association values of an element that the event members read.
struct ElementLinks {
    QString projectPath;
    QString projectGuid;
    QString requirementId;
    QString documentGuid;

    static ElementLinks of(const mc::Ptr<mc::IMorvaneItem>& element) {
        return {element->GetPropertyValue(mc::VeltraProjectPath), element->GetPropertyValue(mc::VELTRAPROJECTGUID),
                element->GetPropertyValue(mc::VELTRAREQUIREMENTID), element->GetPropertyValue(mc::VELTRADOCUMENTGUID)};
    }
};

inline QString uncOf(const QString& path) {
    const com::LateBound files(com::createObject(u"VlGeneralServices.Files"));
    return files.call("TranslatePathToUNC", path).toString();
}

// The document a document-based requirement lives in; Nothing otherwise.
inline com::LateBound documentOfRequirement(const com::LateBound& requirement) {
    if (!requirement.get("IsDocBased").toBool())
        return {};
    return requirement.object("Document");
}

}  // namespace morvaneaddin::events
