#pragma once

// What the event controller's files share: the property codes and lookups they use.
#include "vlmorvaneconduit/interfaces.h"

#include "formparts.h"

#include "com/error.h"
#include "com/latebound.h"
#include "win/path.h"

#include <QDir>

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

// Whether two paths name the same file: their full UNC forms, separators and "." and ".." made
// alike, letter case aside.
inline bool samePath(const QString& one, const QString& other) {
    const auto canonical = [](const QString& path) { return QDir::cleanPath(win::Path::normalize(formparts::uncOf(path))); };
    return canonical(one).compare(canonical(other), Qt::CaseInsensitive) == 0;
}

// A model walk reaches the model's packages and use cases by 16-bit position. Both counts are
// checked before the walk begins: more than a position reaches raise an overflow (6) described
// by text 1220 (packages) or 1221 (use cases), so that no walk stops silently part-way.
constexpr int32_t kLongestWalk = 32767;
constexpr qint32 kTooManyPackagesText = 1220;
constexpr qint32 kTooManyUseCasesText = 1221;
template <class Context>
void checkWalkable(const Context& context, const mc::Ptr<mc::IMorvaneModel>& model) {
    for (const auto& [count, text] : {std::pair{model->GetAllPackages()->count(), kTooManyPackagesText},
                                      std::pair{model->GetAllUseCases()->count(), kTooManyUseCasesText}})
        if (count > kLongestWalk)
            throw com::Error(com::kErrOverflow, QString(), context.text(text, QString::number(count)));
}
inline bool isOverflow(const com::Error& error) { return error.number() == com::kErrOverflow; }

// The document a document-based requirement lives in; Nothing otherwise.
inline com::LateBound documentOfRequirement(const com::LateBound& requirement) {
    if (!requirement.get("IsDocBased").toBool())
        return {};
    return requirement.object("Document");
}

}  // namespace morvaneaddin::events
