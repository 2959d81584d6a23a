#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace morvaneaddin {

// The add-in's gateway to the modelling environment, the model-side counterpart of
// VeltraMediator: what the repository side calls of it.
class MorvaneMediator {
public:
    virtual ~MorvaneMediator() = default;

    // The application the controller handed over; False (the argument untouched) when none.
    virtual bool getMorvaneApplication(vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application) = 0;
    // A path beginning with a path-map variable expanded (the first candidate that exists);
    // other paths unchanged.
    virtual QString getCalderEnvVarExpanded(QString& projectPath) = 0;
    // Moves the element mappings of the element's package (Nothing: the selected element) from
    // the old project path to the new one; 0.
    virtual int16_t UpdateElementMapping(const QString& oldPath, const QString& newPath,
                                         const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element) = 0;
    // The use case selected in the current model; Nothing when none is.
    virtual vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem> getSelectedMorvaneUseCase() = 0;
    // Clears the element's association properties (only the requirement's when `reqOnly`).
    virtual void clearElementMapping(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                                     bool reqOnly) = 0;
    // Removes the element's external document of that path.
    virtual void RemoveExternalDocument(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                                        const QString& path) = 0;
    // The unique id of the element selected in the current model; "" when none is.
    virtual QString ElementUniqueID() = 0;
    // A package above the element (up to below the model) has that unique id (exact).
    virtual bool IsParentPackage(const QString& packageId,
                                 const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& item) = 0;

    // What document association and creation call.
    // Writes the element's property of that number (decimal text); 0 when written.
    virtual int16_t setElementPropValue(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                                        const QString& property, const QString& value) = 0;
    // Attaches an external document of that path unless the element has one (upper case); False on an error.
    virtual bool AddExternalDocument(const QString& path,
                                     const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element) = 0;
    // The model of that file, opened when needed; Nothing when none.
    virtual vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel> getMorvaneModelByPath(const QString& path) = 0;
    // The element of that unique id in the model (Nothing: the current one); Nothing when none.
    virtual vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem> getMorvaneElementByID(
        const QString& id, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model) = 0;
    // Whether the package of the use case (else of the element) cannot be modified; its name then.
    virtual bool PackageIsLocked(QString& packageName,
                                 const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& useCase,
                                 const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element) = 0;
    // 0 with the current model's name; 2 without one.
    virtual int16_t getMorvaneModelName(QString& name) = 0;
    // Whether the element and its package are mapped to the same project.
    virtual bool ElementProjectSameAsPackage(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element) = 0;
    // Whether the model file a requirement's (or document's) back link names is the element's
    // model: 0 the same, 1 undecidable, 8 another.
    virtual int32_t IsSameModel(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& item,
                                const com::LateBound& requirement, const com::LateBound& document) = 0;
    // The mapping of the nearest package above the element mapped to a project; False when none.
    virtual bool getNestedPackagePath(QString& path, QString& guid, QString& docTypeGuid, QString& reqTypeGuid,
                                      const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element) = 0;
    // The current model's mapping; False when it has no project path.
    virtual bool getModelProjectPath(QString& path, QString& guid, QString& docTypeGuid, QString& reqTypeGuid) = 0;

    // What the association driver calls.
    // The path with the variable (its "$") put for the leading folder of its folder list.
    virtual QString getCalderEnvVarSubstitution(const QString& fullPath, const QString& variable,
                                                const QString& folders) = 0;
    // 0 with the folder of the path-map variable; 2 without one.
    virtual int16_t getPathMapping(const QString& mapName, QString& pathDisplay) = 0;
    // Whether the current model cannot be modified.
    virtual bool ModelIsLocked() = 0;
    // The project of the repository's catalogue that lists the current model; "" when none.
    virtual QString GetVeltraProjectFromRePo() = 0;
    // The model's (the selected package's, with its elements') mapping moved to the new path; 0.
    virtual int16_t UpdateModelMapping(const QString& newPath) = 0;
    virtual int16_t UpdatePackageMapping(const QString& oldPath, const QString& newPath) = 0;
    // The element selected in the current model; Nothing when none is.
    virtual vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem> getSelectedElement() = 0;
};

}  // namespace morvaneaddin
