// VeltraMediator: a stored project path and GUID turned into an open project (the path, the
// path-map variables, the user's pick), the catalogue, the administration model and documents.
#include "veltramediator.h"

#include "addincontext.h"
#include "addinregistrycontroller.h"
#include "caldermediator.h"
#include "modaddincontroller.h"

#include "modelling/shared/adminmodel.h"

#include "com/error.h"
#include "ui/controlerror.h"
#include "ui/fileopenservice.h"
#include "ui/services.h"

namespace calderaddin {

using modAddinController::ShowMessage;

namespace {

constexpr int32_t kCatalogByIndex = 2;
constexpr int32_t kDocumentByGuid = 7;
// The sum of the usual message box values 4, for yes and no buttons, and 48, for the exclamation
// icon.
constexpr int kYesNoExclamation = 52;
constexpr int32_t kProjectFileDialogFlags = 0x280004;

constexpr qint32 kProjectFileDialogTitle = 140;
constexpr qint32 kProjectFileFilter = 145;
constexpr qint32 kNotFoundText = 840;
constexpr qint32 kBrowseQuestion = 841;
constexpr qint32 kPickAgainQuestion = 843;
constexpr qint32 kOtherProjectText = 844;

const QString kLineBreak = QStringLiteral("\r\n");
const QString kVeltra = QStringLiteral("Veltra");

// An empty GUID accepts any project, which lets links stored without one still resolve. Otherwise
// the comparison is exact, including case and blanks.
bool guidMatches(const QString& wanted, const com::LateBound& project) {
    return wanted.isEmpty() || wanted == project.get("GUID").toString();
}

}  // namespace

// Changes sFilePath only when a file was chosen. A cancelled dialog may show up as an empty string
// or as a ControlError, and both give false, so callers need not tell them apart.
bool VeltraMediator::BrowseForProjectFile(QString& sFilePath) {
    try {
        ui::FileOpenRequest request;
        request.title = m_context.text(kProjectFileDialogTitle);
        request.filter = m_context.text(kProjectFileFilter) + QStringLiteral("|*.vls");
        request.filterIndex = 1;
        request.flags = kProjectFileDialogFlags;
        const QString chosen = ui::Services::current().fileOpen().choose(request, true);
        if (chosen.isEmpty())
            return false;
        sFilePath = chosen;
        return true;
    } catch (const ui::ControlError&) {
        return false;  // cancelled
    } catch (const com::Error&) {
        return false;
    }
}

// Looks for the project's file name under each path variable first and asks the user only when
// that fails. On success sProjectPath holds the path to store; on failure the result is empty and
// sProjectPath may already have been expanded.
com::LateBound VeltraMediator::FindProject(QString& sProjectPath, const QString& sProjectGUID) {
    try {
        if (!initCom())
            return {};
        CalderMediator& model = *m_context.calderMediator;
        sProjectPath = model.getCalderEnvVarExpanded(sProjectPath);
        QStringList variables;
        AddinRegistryController(m_context).GetCalderEnvVariablePaths(variables);
        const QString fileName = modAddinController::GetFileNamePart(sProjectPath, false);
        for (const QString& variable : variables) {
            const QString candidate =
                u'$' + CalderMediator::RemoveNonPrintableChars(variable.trimmed()) + u'\\' + fileName;
            const QString expanded = model.getCalderEnvVarExpanded(candidate);
            if (!modAddinController::FileExists(expanded))
                continue;
            com::LateBound project;
            const int16_t status = OpenVeltraProjectThruCOM(expanded, project);
            // The user has already seen a message about this open, so the search ends without
            // asking further questions. Other failures just move on to the next variable.
            if (status == kUserTold)
                return {};
            if (status != kAvailable || !project)
                continue;
            if (guidMatches(sProjectGUID.trimmed(), project)) {
                // Hands back the form with the variable, not the expanded path, so a mapping
                // stored from it still works where the variable points to another folder.
                sProjectPath = candidate;
                return project;
            }
        }
        if (ShowMessage(m_context.texts().text(kNotFoundText, {sProjectPath}) + kLineBreak + m_context.text(kBrowseQuestion),
                        kYesNoExclamation, kVeltra) != modAddinController::kAnswerYes)
            return {};
        QString picked = fileName;
        // Ends when the user cancels the dialog, declines to pick again or has been told of a
        // failed open, or when the right project is found.
        for (;;) {
            if (!BrowseForProjectFile(picked))
                return {};
            com::LateBound project;
            const int16_t status = OpenVeltraProjectThruCOM(picked, project);
            if (status == kUserTold)
                return {};
            // A picked file that does not open brings the dialog straight back, without the
            // question used for a wrong project.
            if (status != kAvailable || !project)
                continue;
            if (guidMatches(sProjectGUID, project)) {
                sProjectPath = picked;
                return project;
            }
            if (ShowMessage(m_context.texts().text(kOtherProjectText, {picked}) + kLineBreak +
                                m_context.text(kPickAgainQuestion),
                            kYesNoExclamation, kVeltra) != modAddinController::kAnswerYes)
                return {};
        }
    } catch (const com::Error&) {
        return {};
    }
}

// On kAvailable oProject is always set. When it returns kUserTold after a search, oProject keeps
// its earlier value and the caller need not show another message. Each successful search also
// updates the use case mapping with the path found.
int16_t VeltraMediator::GetProject(const QString& sProjectPath, const QString& sProjectGUID, com::LateBound& oProject) {
    CalderMediator& model = *m_context.calderMediator;
    QString path = model.getCalderEnvVarExpanded(sProjectPath);
    com::LateBound project;
    // A missing file goes to the search, which returns the project already open; the block below
    // is then skipped, so it is not opened a second time.
    if (!modAddinController::FileExists(path)) {
        project = FindProject(path, sProjectGUID);
        if (!project)
            return kUserTold;
        model.UpdateUseCaseMapping(path);
    }
    int16_t status = kAvailable;
    if (!project) {
        // A failed open has told the user (860) or comes back as its status, never as 0.
        status = OpenVeltraProjectThruCOM(path, project);
        // The stored file is another project: look for the one of the GUID.
        if (status == kAvailable && project && !sProjectGUID.trimmed().isEmpty() && !guidMatches(sProjectGUID.trimmed(), project)) {
            // Replaces the project just opened, since its GUID is not the wanted one. path is
            // passed by reference and comes back as the path that the mapping should hold.
            project = FindProject(path, sProjectGUID);
            if (!project)
                return kUserTold;
            model.UpdateUseCaseMapping(path);
        }
        // Turns an open that reported success but gave no object into a failure, which is what
        // lets callers use oProject on kAvailable without a further check.
        if (status == kAvailable && !project)
            status = kNotAvailable;
    }
    oProject = project;
    return status;
}

// Expands sProjectPath in place, and the caller sees that even when the answer is false. Both
// sides are expanded and lower-cased before comparing, so a catalogue entry $DOCS\Core.vls matches
// c:\docs\core.vls if DOCS stands for C:\Docs.
bool VeltraMediator::ProjectInCatalog(QString& sProjectPath) {
    try {
        if (!initCom())
            return false;
        CalderMediator& model = *m_context.calderMediator;
        sProjectPath = model.getCalderEnvVarExpanded(sProjectPath);
        const com::LateBound catalog = m_veltraApp.object("PersonalCatalog");
        catalog.call("Refresh");
        const int32_t count = catalog.get("Count").toLong();
        const QString wanted = sProjectPath.toLower();
        // Catalogue positions start at 1, so a count of 3 reads items 1, 2 and 3.
        for (int32_t i = 1; i <= count; ++i)
            if (model.getCalderEnvVarExpanded(catalog.object("Item", i, kCatalogByIndex).get("FullPath").toString()).toLower() == wanted)
                return true;
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

QString VeltraMediator::GetCalderModelFromRePo(const com::LateBound& oProject) {
    return modelling::modelOfProject(oProject);
}

// sProjectPath is taken by value so that resolving it cannot change the caller's path. oDocument
// is cleared when the project is not found but left alone for an empty id or an error, so callers
// must go by the return value.
int16_t VeltraMediator::getVeltraDocument(QString sProjectPath, const QString& sDocumentId, com::LateBound& oDocument) {
    try {
        com::LateBound project;
        getVeltraProjectFromPath(sProjectPath, project);
        if (!project) {
            oDocument = {};
            return kNotFound;
        }
        if (sDocumentId.isEmpty())
            return kNotFound;
        oDocument = project.object("Document", sDocumentId, kDocumentByGuid);
        return oDocument ? kFound : kNotFound;
    } catch (const com::Error&) {
        return kNotFound;
    }
}

}  // namespace calderaddin
