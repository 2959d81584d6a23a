#pragma once

#include "calderobject.h"

#include "com/latebound.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace calderaddin {

struct Action;
struct AddinContext;
class frmResolveName;

// The processor of model events, of the desktop application's use-case requests, of name
// conflicts between a use case and its requirement, and of link upgrades and clean-ups.
class AddinEventController {
public:
    // Results of the save, close, delete and modified-element processing.
    static constexpr int16_t kDone = 0;
    static constexpr int16_t kFailed = 1;
    static constexpr int16_t kRequirementNotFound = 2;
    static constexpr int16_t kProjectNotFound = 3;
    // Reasons of an external-document event.
    static constexpr int32_t kDocumentDeleted = 2;
    static constexpr int32_t kDocumentOpened = 3;

    explicit AddinEventController(AddinContext& context);
    ~AddinEventController();
    AddinEventController(const AddinEventController&) = delete;
    AddinEventController& operator=(const AddinEventController&) = delete;

    // True: the next ProcessOnModifiedModElem only sets it back to False (the add-in's own rename).
    bool m_bDontProcessModElement = false;
    // The text the name-conflict resolution hands back.
    QString m_sUseCaseName;
    int32_t ClassDebugID() const { return 0; }

    // Model events.
    int16_t ProcessOnCloseModel(const CalderObject& oCalderApp);
    int16_t ProcessOnOpenModel(const CalderObject& oCalderApp);
    int16_t ProcessOnCancelModel(const CalderObject& oCalderApp, const CalderObject& opUnit);
    // Carries out the pending actions that are done once and drops each when done; a failure
    // keeps the ones not carried out yet for the next save or close.
    int16_t ProcessOnSaveModel(const CalderObject& oCalderApp, const CalderObject& opUnit, bool bIgnoreSubUnits);
    bool ProcessOnSaveAsModel(const CalderObject& oCalderApp);
    bool ProcessOnModifiedExternalDoc(const CalderObject& oCalderApp, const CalderObject& oExtDoc, int32_t iReason);
    int16_t ProcessOnDeletedModelElement(const CalderObject& oCalderApp, const CalderObject& pItem);
    int16_t ProcessOnNewModelElement() { return kDone; }
    // The project of the nearest enclosing package stored as a unit of its own that has one.
    QString getProjectPathFromCtldUnit(const CalderObject& rUC, QString& sDocTypeGuid, QString& sReqTypeGuid,
                                       QString& sProjectGUID);
    int16_t ProcessOnModifiedModElem(const CalderObject& oCalderApp, const CalderObject& pItem);
    // Whether the use case is stored in the model file (no enclosing package is a unit of its own).
    bool isInMDL(const CalderObject& rUC);

    // The desktop application's requests.
    bool ProcessDisplayCalderUseCase(const com::LateBound& oReq, QString& sReqTextChanged);
    bool ProcessEnableContextMenuItems(const CalderObject& oCalderApp, bool& bUCMapped);
    bool ProcessDisplayCalderUseCaseByDoc(const com::LateBound& oDoc, QString& sReqTextChanged);
    bool ProcessUseCaseFromReq(const com::LateBound& oRequirement, bool bLaunchedCalder);
    bool ProcessUseCaseFromDoc(const com::LateBound& oDocument, bool bLaunchedCalder);
    // Brings the use case's name and the requirement's text together through frmResolveName:
    // True when the user confirmed; sUpdatedText the requirement's new text when bDontUpdateReq
    // was True and that text changed. False with message 1113 for a document-based requirement
    // whose text may not change in its document.
    bool ProcessUseCaseNameConflict(const com::LateBound& oRequirement, const CalderObject& oUseCase,
                                    const QString& sProjectPath, bool bDontUpdateReq, QString& sUpdatedText);

    // Upgrade and clean-up; no event calls them. Failures end a member quietly, keeping what was done.
    void UpdateReqsOnUpgrade(const com::LateBound& oVlProject, const CalderObject& oUseCases, const QString& sNewPath);
    void UpdateDocsOnUpgrade(const com::LateBound& oVlProject, const CalderObject& oUseCases, const QString& sNewPath);
    // The opened projects by GUID; the ", "-joined paths that failed.
    using Projects = QHash<QString, com::LateBound>;
    void ClearAllModelAssociations(const CalderObject& oModel);
    // Raises 6 (Overflow) and clears nothing when the model has more packages or use cases than
    // the modeller's 16-bit index reaches.
    void ClearBadLinks(const CalderObject& oModel, const QString& sBadVeltraProjPaths);
    void CheckValidVeltraProjects(const CalderObject& oModel, Projects& oVeltraProjs, QString& sBadVeltraProjPaths);

    // True after a successful save until a cancel; while True a close undoes only what was
    // recorded after that save, not what the save left pending (a save as leaves every entry).
    bool modelSaved() const { return m_bModelSaved; }
    void setModelSaved(bool saved) { m_bModelSaved = saved; }
    // The name-conflict window; made on first use.
    frmResolveName& resolveNameForm();

private:
    struct EntryProject {
        bool fileExists = false;
        com::LateBound project;
    };
    QString useCaseProperty(const CalderObject& useCase, const char* name);
    // Raises 6 (Overflow), naming the member, before a walk of the model's packages and use cases
    // that the modeller's 16-bit index cannot finish.
    static void refuseUnwalkable(const CalderObject& oModel, const char* member);
    // The entry's project: none when its file is missing; Nothing when it cannot be opened, or
    // when `unopened` lists it already (a failed open adds it there). With `unopened`, a project
    // whose failure was told at an earlier save is opened quietly.
    EntryProject projectOf(const Action& action, QStringList* unopened = nullptr);
    // False when the entry's project cannot be opened or its look-up fails: the entry stays for a
    // later save (a link of a first save is marked to be written then).
    bool saveEntry(Action& action, bool firstSave, QStringList& unopened);
    // One try at the entry; `linkToWrite`: a link whose back link is to be written now.
    bool saveEntryOnce(const Action& action, bool linkToWrite, QStringList& unopened);
    // False when the entry's look-up failed: the entry stays.
    bool closeEntry(const Action& action);
    // Each entry after the first `keep` carried out and then dropped unless `carryOut` answers
    // False; the list goes when none is left.
    template <class F>
    void workOff(F&& carryOut, int32_t keep = 0);
    bool showOnDiagrams(const CalderObject& model, const CalderObject& useCase, const QString& requirementText,
                        bool byDocument);
    // A model's use case that carries the requirement GUID (case aside); Nothing when none.
    CalderObject useCaseOfRequirement(const CalderObject& model, const QString& guid);

    AddinContext& m_context;
    bool m_bModelSaved = false;
    int32_t m_actionsLeftBySave = 0;  // the pending entries the last successful save left
    QStringList m_unopenedProjects;   // projects of pending entries whose failed open was told
    std::unique_ptr<frmResolveName> m_resolveName;
};

}  // namespace calderaddin
