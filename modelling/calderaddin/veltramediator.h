#pragma once

#include "calderobject.h"
#include "desktoprequest.h"

#include "com/latebound.h"

#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace ui {
class ComboBox;
class ListBox;
}  // namespace ui

namespace calderaddin {

struct AddinContext;
class SelectUCDiagForm;

// The add-in's gateway to the repository: the automation object it opens projects with (with
// the logon ladder), the running desktop application its requests go to (each through one
// DesktopRequest), and the documents of the desktop's current project.
class VeltraMediator {
public:
    // Open statuses.
    static constexpr int16_t kAvailable = 0;
    static constexpr int16_t kNoAutomation = 1;
    static constexpr int16_t kNotAvailable = 2;
    static constexpr int16_t kUserTold = 6;
    // Lookup and create statuses.
    static constexpr int16_t kFound = 0;
    static constexpr int16_t kNotFound = 1;
    // How long a look-up waits for an item the project does not show yet, and the pause between
    // its attempts.
    static constexpr std::chrono::milliseconds kDefaultLookAgainLimit{std::chrono::seconds(10)};
    static constexpr std::chrono::milliseconds kLookAgainPause{10};
    // Which answers of a look-up are tried again: an error only, or also Nothing.
    enum class LookAgain { OnError, OnErrorOrNothing };

    explicit VeltraMediator(AddinContext& context);

    // Connection and projects.
    bool initCom();
    bool initGUI();
    bool isVeltraRunning() const { return bool(m_veltraApp); }
    bool isGUIVeltraRunning();
    com::LateBound getCurrentProject();
    // `quiet`: a failure is not told and no logon window is shown (an open tried again after a
    // failure the user was told of).
    int16_t OpenVeltraProjectThruCOM(QString sProjPath, com::LateBound& oVeltraProject, bool quiet = false);
    int16_t getVeltraProjectFromPath(QString& sProjPath, com::LateBound& oVeltraProject, bool quiet = false);
    int16_t OpenVeltraProjectThruGUI(QString sProjectsFullPath);
    bool CloseProject(com::LateBound& oProject);
    int16_t ClassDebugID() const { return int16_t(m_lClassDebugID); }

    // Document requests.
    int16_t openDocument(const QString& sProjectPath, const QString& sDocGuid, const QString& sReqId, bool bPositionDoc,
                         bool bDisplayErrMsg, const CalderObject& oUseCase);
    bool InsertReq(com::LateBound& oDocument, com::LateBound& oRequirement, bool bReplace);
    bool SaveDocument(com::LateBound& oDocument);
    bool DocumentIsOpen(const QString& sDocumentGuid, const QString& sProjectPath);
    bool CreateDocBackLink(const com::LateBound& oDoc, const QString& sUseCaseID);
    bool RemoveDocBackLink(const QString& sUseCaseID, const com::LateBound& oDoc);
    bool AssociateDocSilent(const QString& sProjectsFullPath, const CalderObject& oCalderUseCase,
                            const com::LateBound& oReq);

    // Requirements and back links.
    int16_t getVeltraRequirement(const QString& sProjPath, const QString& sReqId, const com::LateBound& oVeltraProj,
                                 com::LateBound& oVeltraReq);
    int16_t getGUIVeltraRequirement(const QString& sProjPath, const QString& sReqId, const com::LateBound& veltraProj,
                                    com::LateBound& veltraReq);
    // The first requirement of the type whose text is the name, written as a query literal.
    int16_t getVeltraRequirementByName(const QString& sReqName, const com::LateBound& oVeltraProj,
                                       com::LateBound& oVeltraReq, const com::LateBound& oReqType);
    int16_t getReqType(const com::LateBound& oProj, const com::LateBound& oReq, QString& sReqtype);
    // A new requirement with an empty name and the text (unsaved; the second saves it).
    int16_t createVeltraRequirement(const QString& sReqName, const QString& sReqtype, const com::LateBound& oVeltraPrj,
                                    com::LateBound& oReq);
    bool createVeltraRequirementForNewDoc(const QString& sReqName, const QString& sReqtype,
                                          const com::LateBound& oVeltraPrj, com::LateBound& oReq);
    bool UpdateReq(const com::LateBound& oRequirement, const QString& sNewText, const QString& sProjectPath,
                   bool& bDontUpdateReq);
    bool CreateReqBackLink(QString& sProjPath, com::LateBound& oReq, const QString& sUseCaseID,
                           const com::LateBound& oProject);
    bool RemoveReqBackLink(const com::LateBound& oReq);
    // The model path of the requirement's back link ("CalderModelPath", any case); "" without one.
    QString ModelNameFromReq(const com::LateBound& oRequirement);

    // Use-case documents: a new one made by the desktop (or an existing one of that name), or an
    // existing one, each with the use case's requirement and the links on both sides.
    bool CreateDocument(QString& sDocName, QString& sPath, const QString& sDescription, const QString& sProjectsFullPath,
                        const CalderObject& oCalderUseCase, const com::LateBound& oDocType, QString& sReqId);
    bool AssociateDocument(const QString& sDocName, const QString& sProjectsFullPath, const CalderObject& oCalderUseCase,
                           const QString& sReqId);

    // Association of a use case with a requirement, its removal, one saved requirement text.
    bool AssociateReq(const QString& sProjectPath, com::LateBound& oRequirement, const CalderObject& oUseCase,
                      bool bFromRequirement);
    // Records the removals and clears the use case's link; always False.
    bool UseCaseMapClear(const CalderObject& oUseCase, bool bRequirementOnly);
    bool SaveRequirement(const com::LateBound& oRequirement);
    bool RestoreRequirement(const com::LateBound& oRequirement);

    // Back-link attributes, mapped and unmapped requirements.
    bool CalderAttrsExist(const com::LateBound& oReqType);
    bool CreateCalderAttrs(const com::LateBound& oReqType);
    bool ProjectStructureRights(QString sProjectFile, com::LateBound oProject);
    com::LateBound getReqTypeByName(const QString& sReqTypeName, QString sProjectFile);
    bool IsReqMapped(const com::LateBound& oRequirement);
    QString UseCaseIdFromReq(const com::LateBound& oRequirement);
    bool UnMappedReqsInDoc(const com::LateBound& oDocument);
    // Appends "tag: text" of every unmapped requirement of the document, its key as item data.
    bool LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ListBox& list);
    bool LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ComboBox& list);

    // Projects from stored paths and GUIDs: the path, each path-map variable, then the user's pick.
    com::LateBound FindProject(QString& sProjectPath, const QString& sProjectGUID);
    // 0 with the project of the path (of the GUID when one is given), 6 when none was found or the
    // open failed after a message, else the open's status.
    int16_t GetProject(const QString& sProjectPath, const QString& sProjectGUID, com::LateBound& oProject);
    bool ProjectInCatalog(QString& sProjectPath);
    QString GetCalderModelFromRePo(const com::LateBound& oProject);
    int16_t getVeltraDocument(QString sProjectPath, const QString& sDocumentId, com::LateBound& oDocument);

    // The requirement's properties dialog (read-only without the write right); its result, -1 on a failure.
    int16_t DisplayReq(const com::LateBound& oRequirement, const CalderObject& oUseCase);
    bool disassociateDoc(QString& sProjectPath, const QString& sDocName, const CalderObject& oUseCase);
    // The document's one Calder item, else the one the user picks (model, then use case).
    com::LateBound GetCalderItemFromDoc(const com::LateBound& oDocument);
    // The use case associated with the document, with its requirement (made when asked for).
    bool AssociateUseCaseToDoc(const com::LateBound& oDocument, const CalderObject& oUseCase, bool bCreate,
                               const com::LateBound& oRequirement);

    // The project's logged-in user becomes the one the add-in opened it as.
    void RefreshLoggedInUser(const com::LateBound& oProject);
    // "ReqType.Key(k) k.Criteria(-4 = "name")" with the name as a query literal.
    static QString requirementByNameCriteria(int32_t typeKey, const QString& name);

    bool StartedVeltra() const { return m_bStartedVeltra; }

    // The wait of every desktop request: the add-ins' setting (modelling::DesktopWait::limit),
    // read at each request, unless one is set here (nothing: the setting again).
    void setRequestTimeout(std::optional<std::chrono::milliseconds> timeout) { m_requestTimeout = timeout; }
    std::chrono::milliseconds requestTimeout() const {
        return m_requestTimeout ? *m_requestTimeout : modelling::DesktopWait::limit();
    }
    // The limit of lookAgain; the default is kDefaultLookAgainLimit.
    void setLookAgainLimit(std::chrono::milliseconds limit) { m_lookAgainLimit = limit; }
    // `lookup` until it gives an object (OnErrorOrNothing) or answers without an error (OnError),
    // `refresh` before each further attempt, until the limit has passed on the monotonic clock:
    // Nothing then. Between attempts the thread's events but the user's input are served, and the
    // add-in is busy.
    com::LateBound lookAgain(const std::function<com::LateBound()>& lookup, const std::function<void()>& refresh,
                             LookAgain mode);
    // The `projectOpened` event of the last open request: the desktop's project becomes current.
    void m_oCallbackEvent_projectOpened();

    com::LateBound m_veltraApp;
    int32_t m_lClassDebugID = 0;
    com::LateBound m_oGUIApp;
    com::LateBound m_oCurrentProject;
    QString m_sSavedReqText;
    bool m_bStartedVeltra = false;
    // The logon used to open projects; memory only.
    QString m_sUserID;
    QString m_sUserPassword;
    // The callback of the last open request sent to the desktop application.
    com::LateBound m_oCallbackEvent;

private:
    DesktopRequest request() { return DesktopRequest(m_context, requestTimeout()); }
    int16_t findRequirementByGuid(const QString& guid, const com::LateBound& project, com::LateBound& found);
    static com::LateBound newRequirement(const QString& text, const QString& typeName, const com::LateBound& project);
    bool mayWrite(const com::LateBound& project, const char* permissionsMember, const com::Variant& typeKey);
    com::LateBound defaultReqType(const CalderObject& useCase, const com::LateBound& project, const com::LateBound& docType);
    void matchText(const com::LateBound& requirement, const QString& useCaseName);
    bool mayCreate(const com::LateBound& project, const com::LateBound& type);
    void writeRequirementLink(const QString& projectPath, const CalderObject& useCase, com::LateBound requirement,
                              bool foundByName, bool withType);
    // Question 676/677 when the requirement is linked to a model element already; True to go on.
    bool mayLinkAgain(const com::LateBound& requirement, const QString& title);
    // The use case's requirement moves away: its id cleared on the use case, the removal recorded,
    // the back link removed.
    bool unlinkRequirement(const QString& projectPath, const CalderObject& useCase, const com::LateBound& requirement);
    // The four project properties of a use case or package.
    struct ProjectLink {
        QString path, guid, docTypeGuid, reqTypeGuid;
        std::array<std::pair<const char*, QString>, 4> properties() const;
    };
    // True, after messages 1015/1020, when the use case's package is locked.
    bool packageLocked(const CalderObject& useCase, const QString& title);
    // Question 1045 when the use case's package carries another project; True to go on.
    bool mayJoinProject(const CalderObject& useCase, const QString& projectGuid, const QString& title);
    void writeProjectLink(const CalderObject& useCase, const ProjectLink& link);
    // The link on the use case's package too, unless it carries the use case's project already.
    void writePackageLink(const CalderObject& useCase, const ProjectLink& link);
    QString SelectModelFromDoc(const com::LateBound& oDocument);
    com::LateBound SelectItemFromDoc(const com::LateBound& oDocument, const QString& sModelName);
    bool chooseItem(SelectUCDiagForm& form, const com::LateBound& document, qint32 listLabel);
    bool BrowseForProjectFile(QString& sFilePath);
    bool positionDocAtReq(com::LateBound& document, com::LateBound& requirement, int16_t mode);
    // Shows the request's error text under the title (a resource id), flags 48.
    void showRequestError(const DesktopRequest& sent, qint32 titleId) const;

    AddinContext& m_context;
    std::optional<std::chrono::milliseconds> m_requestTimeout;
    std::chrono::milliseconds m_lookAgainLimit = kDefaultLookAgainLimit;
};

}  // namespace calderaddin
