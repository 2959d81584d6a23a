#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "modelling/shared/keyedlist.h"

#include "com/latebound.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace morvaneaddin {

struct Action;
struct AddinContext;

// The processor of model and element events, of the desktop application's use-case requests
// and of the upgrade of older associations; its shared state and the journal of repository links.
// Members in interface order after the public state.
class AddinEventController {
public:
    // The counters stop here (16-bit).
    static constexpr int16_t kCounterLimit = 32767;
    // Journalled link kinds: ElementType and ActionCode.
    static constexpr int32_t kRequirementElement = 1;
    static constexpr int32_t kRequirementLinkAction = 4;
    static constexpr int32_t kDocumentElement = 2;
    static constexpr int32_t kDocumentLinkAction = 8;
    // Results of the 16-bit event members.
    static constexpr int16_t kDone = 0;
    static constexpr int16_t kFailed = 1;
    static constexpr int16_t kRequirementNotFound = 2;
    static constexpr int16_t kProjectNotOpened = 3;

    // The open repository projects of a model, keyed by project GUID.
    using Projects = modelling::KeyedList<com::LateBound>;

    explicit AddinEventController(AddinContext& context) : m_context(context) {}
    AddinEventController(const AddinEventController&) = delete;
    AddinEventController& operator=(const AddinEventController&) = delete;

    // Raised before each property write of the add-in; the next properties event lowers it
    // and is skipped.
    bool m_bDontProcessPropsModElement = false;
    // Name and documentation writes of the add-in whose events are still to come.
    int16_t m_iDontProcessNameChanged = 0;
    int16_t m_iDontProcessTextChanged = 0;
    // The pair chosen in the name-conflict window when the requirement's update was deferred.
    QString m_sUseCaseName;
    QString m_sUseCaseText;

    int32_t ClassDebugID() const { return 0; }
    // Reverts the journalled repository changes of the model being closed, drops its journal
    // and releases its projects; 1 when an error stopped the run (the projects still released).
    int16_t ProcessOnCloseModel(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application);
    // Runs the upgrade check of the opened model; always 0.
    int16_t ProcessOnOpenModel(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application);
    // Strips the copy's associations (own format) or migrates a marked foreign model; always 0;
    // errors reach the caller.
    int16_t ProcessOnModelSaveAs(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application);
    // Runs the upgrade of a marked model and drops the journal (its changes kept); 1 on error.
    int16_t ProcessOnSaveModel(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application);
    // Clears the association properties and project links of what the model file itself holds;
    // False on error or without a current model.
    bool ProcessModelSaveAs(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application);
    // Opening a use case's external document opens its repository document; True when handled.
    bool ProcessOnModifiedExternalDoc(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application,
                                      const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneExternalDocument>& document,
                                      int32_t reason,
                                      const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& parentElement);
    // Removes the deleted element's back links and journals it; 1 on error.
    int16_t ProcessOnDeletedModelElement(
        const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application,
        const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element);
    int16_t ProcessOnNewModelElement() { return kDone; }
    // The project path of the nearest controlled package that has one ("" at the root); the GUIDs
    // of each controlled package met are written on the way.
    QString getProjectPathFromCtldUnit(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                                       QString& documentTypeGuid, QString& requirementTypeGuid, QString& projectGuid);
    // Absorbs the events of the add-in's own writes; re-links after a user's property change.
    // False when such a change was processed without error.
    bool ProcessOnModifiedModElem(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application,
                                  const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                                  int32_t reason);
    // Brings the requirement's name and text in line with the element's: 0 done, 2 requirement
    // not found, 3 no project, 1 error.
    int16_t ProcessModifiedElementNameText(
        const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application,
        const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element, QString& sOrigName, QString& sOrigText,
        QString& sNewName, QString& sNewText, bool undoRedo);
    // Whether the element is stored in the model file (no enclosing package is controlled).
    bool isInMDX(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element);
    // Shows the requirement's element in its model, repairing its links and name on the way;
    // True when it was selected. The name and text chosen when the update was deferred.
    bool ProcessdisplayMorvaneUseCase(const com::LateBound& requirement, QString& changedName, QString& changedText);
    // Asks how to go on and shows the use-case association window for the requirement; False.
    bool ProcessUseCaseFromReq(const com::LateBound& requirement, bool& launchedMorvane);
    // Lets the user choose the name and text both the use case and the requirement carry. True
    // when a choice was confirmed; False when the requirement's document text may not change
    // (message 1139), the use case cannot be modified, on Cancel, the close box, or a failure. The
    // chosen pair comes back only when the requirement's update was deferred.
    bool ProcessUseCaseNameConflict(const com::LateBound& oRequirement,
                                    const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oUseCase,
                                    const QString& sProjectPath, bool bDontUpdateReq, QString& sUpdatedName,
                                    QString& sUpdatedText);
    // Migration of a marked foreign model on save; True when the run completed.
    bool ProcessOnCalderUpgradeSave(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application);
    void UpdateReqsOnCalderUpgrade(const com::LateBound& project,
                                   const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                                   const QString& newPath);
    void UpdateDocsOnCalderUpgrade(const com::LateBound& project,
                                   const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                                   const QString& newPath);
    void ClearAllModelAssociations(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model);
    void ClearBadLinks(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                       const QString& missingProjects);
    // The projects the model's associations name: the opened ones by GUID, the paths that failed.
    void CheckValidVeltraProjects(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                                  Projects& projects, QString& missingProjects);
    void UpdatePropsOnUpgradeOpen(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                                  Projects& projects);
    void UpdateDesignElemPropsOnUpgradeOpen(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                                            Projects& projects);
    // The requirement takes the use case's name and documentation, a version reason and its
    // flag bits, unless it was marked already; not saved here.
    void UpdateNameText(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& useCase,
                        const com::LateBound& requirement);
    void UpdateReqsOnMorvaneUpgrade(const com::LateBound& project,
                                    const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model);
    // Requirement refresh on saving an upgraded model; True when the pass ran to its end.
    bool ProcessOnMorvaneUpgradeSave(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application);
    // Re-links the requirement and document the element's properties name: 0 done or nothing to
    // do, 3 the project cannot be opened, 1 error.
    int16_t ProcessModifiedElementProps(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application,
                                        const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                                        int32_t reason, bool undoRedo);
    // Drops the journalled actions of the saved controlled package and its elements; 1 on error.
    int16_t ProcessOnPackSave(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application,
                              const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& package);
    // Re-creates the restored element's back links and journals it; 1 on error.
    int16_t ProcessOnUndoDeletedModelElement(
        const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application,
        const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element);
    // Links the pasted element's requirement and document back to it, or strips a copy's
    // association; 1 on error.
    int16_t ProcessOnPasteElement(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application,
                                  const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element, bool redo);

    // One own property write: the flag raised for its events. The events that arrive while it
    // runs (delivered after each change, a first value of an element bringing its tag set as a
    // second one) are all skipped and the flag is lowered when it ends; when none arrived but the
    // value was written (its event comes later, once the undo interval closes) the flag stays
    // raised for the one to come; a write that did not happen leaves the flag as it found it.
    class OwnPropertyWrite {
    public:
        explicit OwnPropertyWrite(AddinEventController* controller);
        ~OwnPropertyWrite();
        OwnPropertyWrite(const OwnPropertyWrite&) = delete;
        OwnPropertyWrite& operator=(const OwnPropertyWrite&) = delete;
        // The value was written: an event of it is to come.
        void written();

    private:
        AddinEventController* m_controller;
        bool m_flagBefore = false;
    };

    // A properties event (reasons 3, 8, 9) of an own write: skipped, and the flag lowered. Also
    // told of the events of packages and the model, which are not processed, so that their
    // writes do not leave the flag raised. False for any other event.
    bool skipsOwnPropertiesEvent(int32_t reason);
    // A menu command ended: the flag is lowered unless an own write's event is still to come
    // (delivered once the command's undo interval closes, after the command).
    void commandEnded();

    // One more own write whose event is to be skipped; False at the limit.
    static bool raise(int16_t& counter);
    // An event of a counted own write absorbed: True (one less) when one was pending.
    static bool absorb(int16_t& counter);

    // Journals a change of an element's requirement or document link in the model's actions
    // (the original values kept from the first change).
    void journalRequirementLink(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                                const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                                const QString& projectPath, const QString& requirementGuid, const QString& origValue,
                                const QString& origPath, const QString& currentValue, const QString& currentPath);
    void journalDocumentLink(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                             const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                             const QString& projectPath, const QString& documentGuid, const QString& origValue,
                             const QString& origPath, const QString& currentValue, const QString& currentPath);

private:
    // Checks the opened model's projects, marks it for upgrade; True when the model is foreign.
    bool ProcessOnUpgradeOpen(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneApplication>& application);
    void UpdateProjectOnCalderUpgrade(const com::LateBound& project,
                                      const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model);

    // An associated element as the deletion, restoration and paste members see it.
    struct LinkedElement {
        QString projectPath;
        QString projectGuid;
        QString requirementId;
        QString documentGuid;
        com::LateBound project;
        vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel> model;
        QString modelFile;
    };
    std::optional<LinkedElement> linkedElement(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                                               bool undoRedo);
    // Journals a link removed (`restored` False: the element was its owner) or made again.
    void journalLinks(const LinkedElement& linked, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                      const QString& guid, bool requirement, bool restored);
    // The requirement's back link written to the element, and journalled.
    void relink(const LinkedElement& linked, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                com::LateBound requirement);

    // A message with title 815, the value filled in when given.
    void showMessage(qint32 textId, const QString& value, int style);
    // The use case's document association brought in line with its requirement's document.
    void relinkDocument(const com::LateBound& requirement,
                        const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& useCase);
    // Selects the element and scrolls the diagram showing it (chosen by the user among several);
    // False when cancelled or none matches.
    bool showOnDiagram(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                       vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem> element, const QString& requirementTag);

    bool askYesNo(const QString& prompt, qint32 titleId);
    // The current model when its file is the path, else the file opened; Nothing when it cannot be.
    vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel> modelOfPath(const QString& modelPath);

    // Puts one journalled link of the model being closed back in its project as it was before.
    void revertLink(const Action& action, const com::LateBound& project, const QString& modelFile);

    void journal(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& model,
                 const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element, const QString& projectPath,
                 const QString& guid, int32_t elementType, int32_t actionCode, const QString& origValue,
                 const QString& origPath, const QString& currentValue, const QString& currentPath);

    AddinContext& m_context;
    // Own property writes in progress, and whether an event of theirs arrived meanwhile.
    int m_ownWritesRunning = 0;
    bool m_ownWriteEventSeen = false;
    bool m_ownWriteDone = false;
    // An own write's event is still to come.
    bool m_ownWriteEventDue = false;
};

}  // namespace morvaneaddin
