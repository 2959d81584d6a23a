#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

#include <QString>

#include <cstdint>

namespace morvaneaddin {

struct AddinContext;

// The menu commands: the model's and packages' project associations, the use cases' documents,
// the elements' requirements (associated, new, opened, synchronised and untied) and the links put
// back after an undo. The add-in holds one, in the shared references.
class AddinMenuController {
public:
    using Application = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>;
    using Item = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>;

    // Status codes.
    static constexpr int16_t kDone = 0;
    static constexpr int16_t kNoProject = 1;
    static constexpr int16_t kNotFound = 2;
    static constexpr int16_t kCancelled = 3;
    static constexpr int16_t kProjectNotFound = 6;
    // The Boolean results.
    static constexpr int16_t kTrue = -1;
    static constexpr int16_t kFalse = 0;

    explicit AddinMenuController(AddinContext& context) : m_context(context) {}
    AddinMenuController(const AddinMenuController&) = delete;
    AddinMenuController& operator=(const AddinMenuController&) = delete;

    // Model and package associations.

    // Ties the current model (isModel) or the selected package to the project chosen in the
    // association dialog: 0 done, 1 no project, 3 cancelled, else the dialog's failure.
    int16_t AssociateProject(bool isModel, bool bIsPackage);
    // Removes the model's own tie; 0.
    int16_t DisassociateProject();
    // Removes the selected package's own tie; 0.
    int16_t DisassociatePackage();
    // The element's project: its own, its controlled unit's, the nearest package's, the model's,
    // else the user's choice (then written on the element, its package and the model when they
    // have none). 0 with the path as stored; 1 none (`sProjectPath` empty), 3 cancelled, 6 the
    // project not found. `oProject` is the project when this call opened one.
    int16_t AssociateElementToProject(const Item& oElement, QString& sProjectPath, QString& sProjectGUID,
                                      QString& sDocTypeGuid, QString& sReqTypeGuid, com::LateBound& oProject);
    // 0 with the path-map variable's folders; 2 unknown, without the model side, or on an error.
    int16_t getPathMapping(const QString& mapName, QString& pathDisplay);
    // The part after the last separator.
    static QString getFileName(const QString& fullPath);
    int32_t ClassDebugID() const { return 0; }

    // Use-case documents.

    // A new document for the selected use case, named after it, in the project's folder; True when
    // a document was made or an existing one linked.
    int16_t NewDocument();
    // Opens the use case's document in the desktop application at its requirement: 0, 1, or the
    // opening's status.
    int16_t ProcessOpenDocument(const Application& MorvaneApp, const Item& oMorvaneUseCase);
    // Unties the use case (Nothing: the selected one) from its document on both sides; `oProject`
    // Nothing opens the use case's own project. True when untied.
    int16_t disassociateDoc(const Item& pItem, bool bSilent, const com::LateBound& oProject);
    // Puts the document's back link to the element back after an undo or redo and journals it.
    int16_t UndoRedoAssociateDoc(const Item& pItem, const QString& sDocGuid, int32_t eReason, bool bUndoRedo);

    // Requirement association.

    // Associates the selected use case with a requirement; 0.
    int16_t AssociateRequirement();
    // The selected use case's association checked, or a requirement picked for it; 0.
    int16_t AssociateRequirementToUC();

    // Opening requirements and the repository.

    // Shows the selected element's requirement in its properties dialog, its link repaired first;
    // True when shown or a new requirement was made.
    int16_t OpenRequirement();
    // The desktop application with the current model's project; True when it shows it.
    int16_t OpenVeltra();
    // The notice after document and requirement commands, unless switched off.
    void DisplayNameTextInfoDialog();

    // New requirements.

    // The use case's or the selected design element's new requirement: the result of the one called.
    int16_t NewRequirement(bool bCalledByOpenReq, const Item& oElement);
    // A new requirement for the use case (Nothing: the selected one); True when made or linked.
    int16_t NewUCRequirement(bool bCalledByOpenReq, const Item& oUseCase);
    // A new requirement of the fixed type for the element (Nothing: the selected one); True when
    // made or linked.
    int16_t NewElementRequirement(const Item& oElement, bool bSilent);

    // Synchronisation.

    // The requirement when the element's name and documentation were written into it; Nothing
    // otherwise. `oProject` Nothing opens the element's own project.
    com::LateBound SynchElement(const Item& oElement, bool bFromReqOpen, const com::LateBound& oProject, bool bSilent);
    // The selected design element synchronised; True when its requirement was written.
    int16_t SynchAssociation();
    // Every design element of the current model synchronised, then a summary; 0.
    int16_t UpdateAllTraceability();

    // Disassociation and re-linking after undo.

    // Unties the element (Nothing: the selected one) from its requirement; messages unless `bSilent`.
    // True when untied.
    int16_t DisassociateReq(const Item& pItem, bool bSilent);
    // Points the requirement's back link at the element again after an undo or redo and journals it.
    int16_t UndoRedoAssociateReq(const Item& pItem, const QString& sReqGuid, int32_t eReason, bool bUndoRedo);

private:
    AddinContext& m_context;
};

}  // namespace morvaneaddin
