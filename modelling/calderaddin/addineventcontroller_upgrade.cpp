// AddinEventController: links pointed at a moved model file, linked projects checked, and the
// model's links cleared (all or those to projects that failed).
#include "addineventcontroller.h"

#include "addincontext.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "veltramediator.h"

#include "modelling/shared/linkedrequirements.h"

#include "com/error.h"

#include <QStringList>

namespace calderaddin {

namespace id = dispid;

namespace {

// The selector for "by position" depends on the collection: 3 for requirements, but 2 for
// attribute values, documents and their Calder items. The constants cannot be swapped for one
// another.
constexpr int32_t kByPosition = 3;
constexpr int32_t kByLabel = 4;
constexpr int32_t kAttrByPosition = 2;
constexpr int32_t kItemByPosition = 2;

const QString kModelExtension = QStringLiteral(".mdl");
// append() and listHolds() must agree on this text, because the list of bad paths is handed around
// as a single string and split again.
const QString kListSeparator = QStringLiteral(", ");
const QString kItemIdLabel = QStringLiteral("CalderItemID");
const QString kModelPathLabel = QStringLiteral("CalderModelPath");
// Picks requirements with a value in any user-defined field, not just the back link fields, so the
// caller still has to check labels. Distinct keeps a requirement with several values from coming
// up more than once.
const QString kRequirementsWithValues =
    QStringLiteral("SELECT Distinct RequirementID FROM VlUserDefinedFieldValues ") +
    QStringLiteral(" WHERE VlUserDefinedFieldValues.FieldValue is not null");

// Whether the ", "-joined list holds the text as one whole entry (exact letter case).
bool listHolds(const QString& list, const QString& text) {
    // "a.vls, b.vls" holds "b.vls" but not "b". The check for an empty list is needed because
    // splitting an empty text gives one empty entry, which would make an empty text count as held.
    return !list.isEmpty() && list.split(kListSeparator).contains(text);
}

void append(QString& list, const QString& text) {
    // Adds the separator only between entries: the first path stands alone, the second turns the
    // list into "a.vls, b.vls".
    if (!list.trimmed().isEmpty())
        list += kListSeparator;
    list += text;
}

QString read(const CalderObject& element, const char* name) {
    return element
        .call(id::kElementGetToolProperty, QString::fromLatin1(toolproperty::kTool), QString::fromLatin1(name))
        .toString();
}

void write(const CalderObject& element, const char* name, const QString& value) {
    element.call(id::kElementSetToolProperty, QString::fromLatin1(toolproperty::kTool), QString::fromLatin1(name), value,
                 QString::fromLatin1(toolproperty::kType));
}

// Blanks the four properties instead of deleting them. The walks in this file treat a blank path
// or GUID as not linked.
void clearModelLink(const CalderObject& model) {
    for (const char* name : {toolproperty::kProjectPath, toolproperty::kProjectGuid, toolproperty::kDocType,
                             toolproperty::kReqType})
        write(model, name, QString());
}

// A lookup that finds nothing gives an empty object, which converts to false.
bool holdsUseCase(const CalderObject& useCases, const QString& uniqueId) {
    return bool(useCases.object(id::kUseCaseCollectionFindByUniqueId, uniqueId));
}

}  // namespace

// A requirement is touched only if its item id names a use case of this model and its stored path
// is a model file other than the new one. "old/shop.mdl" is replaced, while a path ending in
// "Billing.cat" stays, since that use case lives in a unit of its own.
void AddinEventController::UpdateReqsOnUpgrade(const com::LateBound& oVlProject, const CalderObject& oUseCases,
                                               const QString& sNewPath) {
    // An error from the project ends the walk quietly. Requirements saved up to that point keep
    // the new path.
    try {
        const com::LateBound requirements = modelling::requirementsOfQuery(oVlProject, kRequirementsWithValues);
        if (!requirements)
            return;
        for (int32_t i = 1; i <= requirements.get("Count").toLong(); ++i) {
            const com::LateBound values = requirements.object("Item", i, kByPosition).object("AttrValues");
            if (!values)
                continue;
            bool changed = false;
            for (int32_t v = 1; v <= values.get("Count").toLong(); ++v) {
                const com::LateBound value = values.object("Item", v, kAttrByPosition);
                if (value.get("Label").toString().compare(kItemIdLabel, Qt::CaseInsensitive) != 0 ||
                    !holdsUseCase(oUseCases, value.get("Text").toString()))
                    continue;
                // The id and the path are two attributes of the same requirement, so the path is
                // fetched by label from the same values. It may be absent, hence the check before
                // use.
                const com::LateBound modelPath = values.object("Item", kModelPathLabel, kByLabel);
                // The extension is looked for in any letter case, but the paths are compared
                // exactly, so one that differs only in case is written anew.
                if (modelPath && modelPath.get("Text").toString().contains(kModelExtension, Qt::CaseInsensitive) &&
                    modelPath.get("Text").toString() != sNewPath) {
                    modelPath.let("Text", sNewPath);
                    changed = true;
                }
            }
            // Saved once after all values have been seen, and only if a path changed; other
            // requirements are not written at all.
            if (changed)
                values.object("Requirement").call("Save");
        }
    } catch (const com::Error&) {
    }
}

// Follows the same rule as the requirements, but a document can link to many use cases and each
// link item holds its own key and path. Every changed item is therefore saved by itself.
void AddinEventController::UpdateDocsOnUpgrade(const com::LateBound& oVlProject, const CalderObject& oUseCases,
                                               const QString& sNewPath) {
    try {
        const com::LateBound documents = oVlProject.object("Documents");
        if (!documents)
            return;
        for (int32_t d = 1; d <= documents.get("Count").toLong(); ++d) {
            const com::LateBound items = documents.object("Item", d, kItemByPosition).object("CalderItems");
            if (!items)
                continue;
            for (int32_t i = 1; i <= items.get("Count").toLong(); ++i) {
                const com::LateBound item = items.object("Item", i, kItemByPosition);
                const QString file = item.get("CtlUnitFile").toString();
                // The two text tests come first, so the model is searched only for items whose
                // path would really change.
                if (file.contains(kModelExtension, Qt::CaseInsensitive) && file != sNewPath &&
                    holdsUseCase(oUseCases, item.get("ItemKey").toString())) {
                    item.let("CtlUnitFile", sNewPath);
                    item.call("Save");
                }
            }
        }
    } catch (const com::Error&) {
    }
}

// Splits the linked projects into those that open, keyed by GUID, and the paths of those that do
// not. The list of bad paths is reset at the start, whereas the map is only added to, so entries
// the caller put there remain.
void AddinEventController::CheckValidVeltraProjects(const CalderObject& oModel, Projects& oVeltraProjs,
                                                    QString& sBadVeltraProjPaths) {
    sBadVeltraProjPaths.clear();
    // GUIDs, as stored in the model, of projects already opened. Many elements usually point to
    // one project, and this keeps it from being opened again for each of them.
    QString guidsMet;
    const auto tryPath = [&](const QString& path, const QString& guid) {
        // Environment variables are expanded only for the file test. The list receives the path as
        // the model stores it, because ClearBadLinks compares it with that stored text.
        if (!modAddinController::FileExists(m_context.calderMediator->getCalderEnvVarExpanded(path))) {
            append(sBadVeltraProjPaths, path);
            return;
        }
        com::LateBound project;
        m_context.veltraMediator->GetProject(path, guid, project);
        // The file exists but gave no project, which is treated like a missing file.
        if (!project) {
            append(sBadVeltraProjPaths, path);
            return;
        }
        // The key is the GUID the opened project reports, while the list of met GUIDs takes the
        // one stored in the model, as that is what later elements are compared by.
        oVeltraProjs.insert(project.get("GUID").toString(), project);
        append(guidsMet, guid);
    };
    const auto visit = [&](const CalderObject& element) {
        const QString path = read(element, toolproperty::kProjectPath).trimmed();
        const QString guid = read(element, toolproperty::kProjectGuid).trimmed();
        // Passes over elements that are not linked, whose project is already open, or whose path
        // has already failed, so a bad path is tried and listed once.
        if (path.isEmpty() || listHolds(guidsMet, guid) || listHolds(sBadVeltraProjPaths, path))
            return;
        tryPath(path, guid);
    };
    try {
        // The model itself comes first, then its packages, then its use cases. An error on the way
        // ends the walk and leaves the results gathered so far.
        visit(oModel);
        const CalderObject categories = oModel.object(id::kModelAllCategories);
        for (int32_t i = 1; i <= categories.count(); ++i)
            visit(categories.item(i));
        const CalderObject useCases = oModel.object(id::kModelUseCasesOfModel);
        for (int32_t i = 1; i <= useCases.count(); ++i)
            visit(useCases.item(i));
    } catch (const com::Error&) {
    }
}

// Keeps a clearing from stopping halfway: a collection beyond the index limit is refused before
// the first write. A count equal to the limit still passes; one more throws.
void AddinEventController::refuseUnwalkable(const CalderObject& oModel, const char* member) {
    int32_t categories = 0;
    int32_t useCases = 0;
    try {
        categories = oModel.object(id::kModelAllCategories).count();
        useCases = oModel.object(id::kModelUseCasesOfModel).count();
    } catch (const com::Error&) {
        return;  // the walk meets the same failure and ends as it always did
    }
    if (categories <= CalderObject::kMaxItemIndex && useCases <= CalderObject::kMaxItemIndex)
        return;
    // Thrown outside the try block above, whose handler would otherwise swallow it.
    throw com::Error(com::kErrOverflow, QLatin1String(member),
                     QStringLiteral("The model has %1 packages and %2 use cases; the modeller's collections are walked "
                                    "up to %3 items, so nothing was changed.")
                         .arg(categories)
                         .arg(useCases)
                         .arg(CalderObject::kMaxItemIndex));
}

// Goes by the project GUID and not by the path: the model, a package or a use case with a blank
// GUID keeps its mapping as it is.
void AddinEventController::ClearAllModelAssociations(const CalderObject& oModel) {
    CalderMediator& mediator = *m_context.calderMediator;
    try {
        if (!read(oModel, toolproperty::kProjectGuid).trimmed().isEmpty())
            clearModelLink(oModel);
        const CalderObject categories = oModel.object(id::kModelAllCategories);
        for (int32_t i = 1; i <= categories.count(); ++i) {
            const CalderObject category = categories.item(i);
            if (!read(category, toolproperty::kProjectGuid).trimmed().isEmpty())
                mediator.ClearPackageMapping(category.get(id::kElementGetUniqueID).toString());
        }
        const CalderObject useCases = oModel.object(id::kModelUseCasesOfModel);
        for (int32_t i = 1; i <= useCases.count(); ++i) {
            const CalderObject useCase = useCases.item(i);
            // The document name is read and used before the mapping is cleared, since it comes
            // from the use case's own properties. It does not depend on the GUID, so a use case
            // with only a document name loses that document too.
            const QString document = read(useCase, toolproperty::kDocumentName).trimmed();
            if (!document.isEmpty())
                mediator.RemoveExternalDocument(document, useCase);
            if (!read(useCase, toolproperty::kProjectGuid).trimmed().isEmpty())
                mediator.clearUseCaseMapping(useCase, false);
        }
    } catch (const com::Error&) {
    }
}

// Clears only what points to a path in the given list, which has the form that
// CheckValidVeltraProjects produces.
void AddinEventController::ClearBadLinks(const CalderObject& oModel, const QString& sBadVeltraProjPaths) {
    CalderMediator& mediator = *m_context.calderMediator;
    // Stands before the try block, so the overflow error reaches the caller and nothing has been
    // changed by then.
    refuseUnwalkable(oModel, "AddinEventController::ClearBadLinks");
    const auto listed = [&](const CalderObject& element) {
        // Trimmed in the same way as when the list was built; otherwise a stored path with a stray
        // space would not be found in it.
        const QString path = read(element, toolproperty::kProjectPath).trimmed();
        return !path.isEmpty() && listHolds(sBadVeltraProjPaths, path);
    };
    try {
        if (listed(oModel))
            clearModelLink(oModel);
        const CalderObject categories = oModel.object(id::kModelAllCategories);
        for (int32_t i = 1; i <= categories.count(); ++i) {
            const CalderObject category = categories.item(i);
            if (listed(category))
                mediator.ClearPackageMapping(category.get(id::kElementGetUniqueID).toString());
        }
        const CalderObject useCases = oModel.object(id::kModelUseCasesOfModel);
        for (int32_t i = 1; i <= useCases.count(); ++i) {
            const CalderObject useCase = useCases.item(i);
            // A use case whose project is not listed keeps both its mapping and its external
            // document.
            if (!listed(useCase))
                continue;
            const QString document = read(useCase, toolproperty::kDocumentName).trimmed();
            // Detached while the name is still at hand, ahead of the clearing of the mapping.
            if (!document.isEmpty())
                mediator.RemoveExternalDocument(document, useCase);
            mediator.clearUseCaseMapping(useCase, false);
        }
    } catch (const com::Error&) {
    }
}

}  // namespace calderaddin
