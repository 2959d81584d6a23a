#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "modelling/shared/desktopwait.h"

#include "com/latebound.h"
#include "com/object.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>

namespace vlcallback {
class Callback;
}
namespace ui {
class ListBox;
}
namespace xml {
class Document;
class Node;
}

namespace morvaneaddin {

struct AddinContext;

// The add-in's one gateway to the repository: the object-model application and the desktop
// application, the logon in memory, opening, finding and closing projects. Members in interface
// order; those of the documents, requirements and back links come with that side.
class VeltraMediator {
public:
    // Status codes.
    static constexpr int16_t kDone = 0;
    static constexpr int16_t kFailed = 1;
    static constexpr int16_t kNotDone = 2;
    static constexpr int16_t kReported = 6;

    // The desktop waits' time-out, the add-ins' one setting.
    static constexpr auto& kWaitSecondsValue = modelling::DesktopWait::kWaitSecondsValue;
    static constexpr int kDefaultWaitSeconds = modelling::DesktopWait::kDefaultWaitSeconds;

    explicit VeltraMediator(AddinContext& context) : m_context(context) {}

    com::LateBound m_veltraApp;

    // 0 when the project is open and current in the desktop application; 2 otherwise. The path
    // becomes its expanded form.
    int16_t OpenVeltraProjectThruGUI(QString& sProjectsFullPath, const QString& sProjectGUID);
    // 0 with the project; 2 a failure; 6 reported, refused by the path check, or the logon
    // refused or cancelled.
    int16_t OpenVeltraProjectThruCOM(QString& sProjPath, com::LateBound& oVeltraProject, bool bSilent);
    // Whether the desktop application closed it; False when it does not answer or ran out of time.
    bool CloseProject(const com::LateBound& oProject);
    com::LateBound getCurrentProject();
    // 0 opened (and positioned at the requirement when asked); 1 no document of that GUID; 2 not.
    int16_t openDocument(QString sProjectPath, const QString& sProjectGUID, const QString& sDocGuid,
                         const QString& sReqId, bool bPositionDoc, bool bDisplayErrMsg,
                         vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem> oUseCase = {});
    bool PositionDocumentAtReq(const com::LateBound& oDocument, const com::LateBound& oRequirement);
    // A new document of the type for the use case with its requirement and both links, or the
    // use case associated with the document of that name; the name and path come back cleaned
    // and made unique, `sReqId` with the requirement's GUID.
    bool CreateDocument(QString& sDocName, QString& sPath, const QString& sDescription, QString sProjectsFullPath,
                        const QString& sProjectGUID, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oMorvaneUseCase,
                        const com::LateBound& oDocType, QString& sReqId);
    // Inserts the requirement into the document (once more after 5 s when the request raised);
    // True when the desktop application reports success.
    bool InsertReq(const com::LateBound& oDocument, const com::LateBound& oRequirement, bool bReplace);
    bool initCom();
    bool initGUI(bool bShowVeltra);
    bool isVeltraRunning() const { return bool(m_veltraApp); }
    bool isGUIVeltraRunning();
    int16_t ClassDebugID() const { return 0; }
    // A new requirement of the type, saved; its text is text 976 when the one given is blank.
    // False without a project.
    bool createVeltraRequirementForNewDoc(const QString& sReqName, const QString& sReqText, const QString& sReqtype,
                                          const com::LateBound& oVeltraPrj, com::LateBound& oReq);
    // 0 with a new requirement of the type (not saved); 1 without a project or on an error.
    int16_t createVeltraRequirement(const QString& sReqName, const QString& sReqText, const QString& sReqtype,
                                    const com::LateBound& oVeltraPrj, com::LateBound& oReq);
    // 0 with the first requirement of the type with that name; 1 without one.
    int16_t getVeltraRequirementByName(const QString& sReqName, const com::LateBound& oVeltraProj,
                                       com::LateBound& oVeltraReq, const com::LateBound& oReqType);
    // The status of GetProject with its project; 1 when the object model cannot be started.
    int16_t getVeltraProjectFromPath(QString& sProjPath, const QString& sProjGUID, com::LateBound& oVeltraProj);
    // The desktop application's success in saving the document; False when it does not answer.
    bool SaveDocument(const com::LateBound& oDocument);
    // Whether the document of that GUID is open in the desktop application.
    bool DocumentIsOpen(const QString& sDocumentGuid, QString sProjectPath, const QString& sProjectGUID);
    // Ties the use case to the project's document of that name and to its requirement (the one
    // given, one of the use case's name, else a new one); True when the document's back link was written.
    bool AssociateDocument(const QString& sDocName, QString sProjectsFullPath, const QString& sProjectGUID,
                           const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oMorvaneUseCase,
                           const QString& sReqId);
    // Writes an element's new name and documentation into its requirement, and saves its document
    // when that is open in the desktop application (unless `bDontUpdateReq`, which is then reset).
    bool UpdateReq(const com::LateBound& oRequirement, const QString& sNewName, const QString& sNewText,
                   QString sProjectPath, const QString& sProjectGUID, bool& bDontUpdateReq);
    // Writes the back link of the requirement to the element (empty: the selected one; none
    // writes nothing) of the current model; the requirement comes back read afresh.
    bool CreateReqBackLink(QString& sProjPath, com::LateBound& oReq, const QString& sElementID, int32_t eElementType,
                           const com::LateBound& oProject);
    // Adds the document's back link to the element (empty: the selected one) of the current model's
    // file; False when the model has no file yet.
    bool CreateDocBackLink(const com::LateBound& oDoc, const QString& sUseCaseID);
    bool RemoveReqBackLink(const com::LateBound& oReq);
    bool RemoveDocBackLink(const QString& sUseCaseID, const com::LateBound& oDoc);
    // Ties the use case to the document holding the requirement, asking nothing.
    bool AssociateDocSilent(const QString& sProjectsFullPath,
                            const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oMorvaneUseCase,
                            const com::LateBound& oReq);
    // Unties the use case from its document (`oProject` an open project or Nothing).
    bool disassociateDoc(QString sProjPath, const QString& sProjGUID, const QString& sDocID,
                         const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oUseCase,
                         const com::LateBound& oProject);
    bool StartedVeltra = false;
    // The back link's model path and element id; "" without one.
    QString ModelNameFromReq(const com::LateBound& oReq);
    QString ElementIDFromReq(const com::LateBound& oReq);
    // The Calder item of the document for one of the model's elements, chosen by the user when
    // there are several; Nothing when none or cancelled.
    com::LateBound SelectDocItemForModel(const com::LateBound& oDoc, const QString& sModelPath);
    // The requirement's properties dialog for the element: 1 OK, 2 Cancel, -1 on an error.
    int16_t DisplayReq(const com::LateBound& oReq, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oElement);
    // Removes the element's association on the model side (its external document too unless
    // `bReqOnly`); the properties are cleared also after an error.
    void ElementMapClear(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oElement, bool bReqOnly);
    bool CalderAttrsExist(const com::LateBound& oReqType);
    com::LateBound getReqTypeByName(const QString& sReqTypeName, QString sProjectFile, const QString& sProjectGUID);
    // Whether the logged-in user may change the project's structure (permission 3 or more).
    bool ProjectStructureRights(QString sProjectFile, const QString& sProjectGUID, com::LateBound oProject);
    // Adds the three back-link attributes, hidden, and saves the type's project.
    bool CreateCalderAttrs(const com::LateBound& oReqType);
    com::LateBound FindProject(QString& sProjectPath, const QString& sProjectGUID, bool& bBrowse, bool bSilent);
    bool ProjectInCatalog(QString& sProjectPath);
    // Finds the project of a stored path and GUID: the path, the path-map folders, then the
    // user's browsing. 0 (the project may be Nothing) or 6 (given up).
    int16_t GetProject(QString& sProjectPath, const QString& sProjectGUID, com::LateBound& oVeltraProject,
                       bool bUndoRedo, bool bUpdateElements, bool bSilent);
    // Ties the use case to the document (its project's and document's properties, the external
    // document, both back links) and, when given or asked, to a requirement. An unexpected error
    // reaches the caller.
    bool AssociateUseCaseToDoc(const com::LateBound& oDocument,
                               const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oUseCase, bool bCreateReq,
                               com::LateBound oReq);
    bool UnMappedReqsInDoc(const com::LateBound& oDocument);
    // Whether the requirement's item-id value is not empty (the label's letter case aside).
    bool IsReqMapped(const com::LateBound& oRequirement);
    // Adds "tag: text" of each requirement of the document without a back link, its key as data.
    bool LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ListBox& oListBox);
    QString getMorvaneModelFromRePo(const com::LateBound& oProject);
    QString UseCaseIdFromReq(const com::LateBound& oReq);
    // The name of an ItemKind value; "" for others.
    static QString ItemTypeToString(int32_t eKind);
    // 0 with the document of that GUID; 1 without one (`oProject` an open project or Nothing).
    int16_t getVeltraDocument(QString sProjPath, const QString& sProjGUID, const QString& sDocID,
                              com::LateBound& oDoc, const com::LateBound& oProject);
    // Attaches the project's document of that name to the use case again; its UNC path, "" when not.
    QString UndoDisassociateDocument(const QString& sDocName, QString sProjectFullPath, const QString& sProjectGUID,
                                     const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oMorvaneUseCase);
    int16_t RefreshReq(const com::LateBound& oReq);
    int16_t RefreshVeltraGUI();
    // Fills the user id (last logon, else the Windows user) when it is empty.
    void GetVeltraRegUser();
    // Appends an entry of the model's package associations in the project to the upgrade log
    // beside the project file; False (the file unchanged) when there are none or on an error.
    bool WriteLogFile(const com::LateBound& oProject, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& oModel);
    bool LoadCalderPackageAssociations(const com::Ptr<xml::Document>& oDomDoc, const com::Ptr<xml::Node>& oProjNode,
                                       const com::LateBound& oProject,
                                       const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& oModel);
    // Removes the back links of the project's requirements linked to packages of the model.
    bool ClearRequirementPackageAssociations(const com::LateBound& oProject,
                                             const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneModel>& oModel);
    // Ties the requirement and the use case (with the project's mapping when `bProjectMapping`).
    bool AssociateReq(QString sProjPath, com::LateBound& oReq,
                      const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& oUseCase, bool bProjectMapping);
    // Whether the project has a type whose prefix (1), GUID (2) or name (3) is the value (case aside).
    bool ReqTypeExists(const com::LateBound& oVeltraProj, const QString& sLookupValue, int32_t eLookup);
    // The same over the document types: GUID (2) or name (3).
    bool DocTypeExists(const com::LateBound& oVeltraProj, const QString& sLookupValue, int32_t eLookup);
    // Makes the user the project was opened with its logged-in user.
    void RefreshLoggedInUser(const com::LateBound& oProject);

    // The logon in memory.
    const QString& userId() const { return m_userId; }
    void setLogon(const QString& userId, const QString& password) {
        m_userId = userId;
        m_password = password;
    }
    const com::LateBound& currentDesktopProject() const { return m_currentProject; }

private:
    enum class WaitEnd { Done, Stopped, Reported };

    // The add-ins' desktop wait on the request's own callback until it is done (or its error text
    // holds text 586 when asked), the time-out (also of a desktop that stops answering), or (probed
    // each second) the end of the desktop application it was bound to; those two are reported
    // (text 1190, 1192).
    // `stop` (when given) ends the wait with Stopped when it answers True.
    // A desktop found silent (its probe answered nothing in time) ends the wait at once, reported
    // as the time-out, and is not asked again (nor by RefreshVeltraGUI) until one is bound anew.
    WaitEnd waitFor(const vlcallback::Callback& callback, bool stopOnOpenError, const std::function<bool()>& stop = {});
    // Tells a failed call to the desktop that ran out of time (1190, the desktop then silent) or
    // whose process is gone (1192); False for any other failure, which is left to the caller.
    bool reportDesktopFailure(const com::Error& error);
    void showNoAnswer();
    // Serves window events for that long.
    void pause(std::chrono::milliseconds span);
    // A new callback for one request, kept in the shared reference.
    com::Ptr<vlcallback::Callback> newCallback();
    bool BrowseForProject(QString& sFile);
    // The use case's type (its VELTRAREQTYPE), else the document type's default.
    com::LateBound useCaseReqType(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& useCase,
                                  const com::LateBound& project, const com::LateBound& docType);
    // Records a link written (`added`) or removed in the current model's actions.
    void recordLink(const QString& projectPath, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& element,
                    const QString& veltraGuid, int32_t elementType, bool added);
    // The requirement read again by GUID until the project shows it; Nothing when it never does.
    com::LateBound lookAgain(const com::LateBound& project, const QString& guid);
    // Runs `look` (a refresh and a read) until it finds something or kLookUpLimit has passed on
    // the monotonic clock, the window answering and the add-in's commands refused meanwhile;
    // Nothing when it never does. An error of a look counts as nothing found.
    com::LateBound untilFound(const std::function<com::LateBound()>& look);
    // Whether the project's logged-in user may create requirements of the type.
    bool mayCreate(const com::LateBound& project, const com::LateBound& reqType);
    // Writes the use case's name and documentation into the requirement when they differ (case aside).
    void matchUseCase(const com::LateBound& requirement, const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& useCase);
    // Writes the use case's requirement properties (GUID, type GUID, tag, type).
    void writeRequirementProps(const vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>& useCase,
                               const com::LateBound& requirement, bool withType);
    // Closes a project opened for this model and rejected for its GUID (unless others use it).
    void dropRejected(const QString& path);
    bool sameProject(const QString& path, const QString& guid, const QString& openPath, const QString& openGuid);
    QString expanded(QString& path);
    QString uncOf(const QString& path) const;
    QString modelGuid();
    // The UNC form of the current model's file path; "" without a model or file.
    QString modelPathUnc();
    // Whether the project's logged-in user may write items of that type (`permissions` the
    // project's member giving the rights on a type key).
    bool mayWrite(const com::LateBound& project, const char* permissions, const com::Variant& typeKey);

    AddinContext& m_context;
    com::LateBound m_desktop;
    bool m_desktopSilent = false;  // the desktop stopped answering; not asked until bound again
    com::LateBound m_currentProject;
    QString m_userId;
    QString m_password;
};

}  // namespace morvaneaddin
