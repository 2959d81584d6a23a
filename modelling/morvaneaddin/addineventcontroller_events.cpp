// AddinEventController: a model's open, close (the journal reverted), save (the journal
// committed), Save As (the copy stripped of its associations), the save of a controlled package,
// and where an element is stored.
#include "addineventcontroller.h"
#include "addineventcontroller_p.h"

#include "addincontext.h"
#include "addinprojectmanager.h"
#include "formparts.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/projectdocuments.h"

#include "com/error.h"

#include <QHash>

#include <vector>

namespace morvaneaddin {

using namespace events;

namespace {

// The model's project links attached as external documents are removed from the copy.
bool isProjectLink(const mc::Ptr<mc::IMorvaneExternalDocument>& document) {
    // The mark may stand anywhere in the path and in any case. A null document is no project link.
    return document && document->Path().contains(kProjectFileMark, Qt::CaseInsensitive);
}

}  // namespace

// Opening always reports done, whatever the upgrade step does, so a failure there does not hold up
// the model.
int16_t AddinEventController::ProcessOnOpenModel(const mc::Ptr<mc::IMorvaneApplication>& application) {
    try {
        if (application && application->CurrentModel())
            ProcessOnUpgradeOpen(application);
    } catch (const com::Error&) {
        // The opening goes on.
    }
    return kDone;
}

namespace {

// The projects a close puts links back in: each path opened once, and each project's writes
// kept in one unit of work that is committed at the end, also when the run stops part-way (the
// links put back so far stay, as with a save of each). A project that takes no unit of work
// (read-only) writes as its saves then report.
class ClosingProjects {
public:
    // Keeps only a reference, so the mediator must outlive this object. ProcessOnCloseModel uses
    // it as a local for one run.
    explicit ClosingProjects(VeltraMediator& veltra) : m_veltra(veltra) {}

    // The project at the path, or Nothing when it cannot be opened.
    com::LateBound project(const QString& path) {
        // An empty entry is a valid answer: it says the path was tried and did not open. With
        // forty journal entries for one missing project, the opening is tried once, not forty
        // times. The key is the path as written, so two spellings count as two projects.
        const auto found = m_opened.constFind(path);
        if (found != m_opened.constEnd())
            return found.value();
        QString projectPath = path;
        com::LateBound opened;
        try {
            m_veltra.getVeltraProjectFromPath(projectPath, QString(), opened);
        } catch (const com::Error&) {
            // A half-finished opening is dropped, so callers see either a usable project or an
            // empty one.
            opened = {};
        }
        m_opened.insert(path, opened);
        if (opened) {
            try {
                // The project joins m_working only after BeginWork_ has succeeded, so commit never
                // calls CommitWork_ on a project without a unit of work.
                opened.call("BeginWork_");
                m_working.push_back(opened);
            } catch (const com::Error&) {
                // Its saves commit one by one.
            }
        }
        return opened;
    }

    // Commits each unit begun; a commit that fails is not tried again.
    void commit() {
        // Each project is taken off the list before its commit. With A, B and C begun, C goes
        // first; if it throws, the exception leaves this call, and the next call starts with B.
        // ProcessOnCloseModel relies on this when it commits a second time.
        while (!m_working.empty()) {
            const com::LateBound project = std::move(m_working.back());
            m_working.pop_back();
            project.call("CommitWork_");
        }
    }

private:
    VeltraMediator& m_veltra;
    QHash<QString, com::LateBound> m_opened;
    std::vector<com::LateBound> m_working;
};

}  // namespace

// Puts one journalled link back to its original state. A filled OrigPath means the link existed
// when the journal began, so it is made again; an empty one means it was added since, so it is
// removed. Entries with another pairing of element type and action are passed over, and so are
// targets no longer in the project.
void AddinEventController::revertLink(const Action& action, const com::LateBound& project, const QString& modelFile) {
    VeltraMediator& veltra = *m_context.g_oVeltraMediator;
    if (action.ElementType == kDocumentElement && action.ActionCode == kDocumentLinkAction) {
        const com::LateBound document = modelling::documentByGuid(project, action.VeltraElementGuid);
        if (!document)
            return;
        // Restoring uses OrigValue, the element id from before the change. Removing uses
        // CurrentValue, the id that was added, since OrigValue is empty for a new link.
        if (!action.OrigPath.isEmpty())
            veltra.CreateDocBackLink(document, action.OrigValue);
        else
            veltra.RemoveDocBackLink(action.CurrentValue, document);
    } else if (action.ElementType == kRequirementElement && action.ActionCode == kRequirementLinkAction) {
        const com::LateBound requirement = modelling::requirementByGuid(project, action.VeltraElementGuid);
        if (!requirement)
            return;
        // The requirement was just found in its project: the link goes back on it at once.
        if (!action.OrigPath.isEmpty())
            modelling::backlink::write(requirement, action.OrigValue, modelFile,
                                       VeltraMediator::ItemTypeToString(action.MorvaneElementType),
                                       modelling::backlink::Reading::AsFetched);
        else
            veltra.RemoveReqBackLink(requirement);
        // Changes to a requirement held in a document also need that document saved, whether the
        // link was put back or taken off.
        if (const com::LateBound document = documentOfRequirement(requirement))
            veltra.SaveDocument(document);
    }
}

// Closing a model drops what was not saved in it, so the back links written to the projects since
// then are reverted from the journal. The order is revert, commit, forget the journal, release the
// projects, and the release still happens when an earlier step failed.
int16_t AddinEventController::ProcessOnCloseModel(const mc::Ptr<mc::IMorvaneApplication>& application) {
    if (!m_context.g_oAddinProjectManager || !m_context.g_oVeltraMediator)
        return kFailed;
    AddinProjectManager& projects = *m_context.g_oAddinProjectManager;
    QString modelGuid;
    int16_t result = kDone;
    ClosingProjects opened(*m_context.g_oVeltraMediator);
    try {
        const mc::Ptr<mc::IMorvaneModel> model = application ? application->CurrentModel() : nullptr;
        if (!model)
            return kFailed;
        // Kept outside the try block, because the release at the end needs it after an exception
        // too. If it is still empty there, the release is skipped.
        modelGuid = model->GetUniqueID();
        const QString modelFile = formparts::uncOf(model->getFileName());
        const Actions journal = projects.GetModelActions(modelGuid);
        for (const Action& action : journal) {
            // A link removed and restored again (or never changed) needs nothing.
            if (action.VeltraElementGuid.isEmpty() || action.CurrentValue == action.OrigValue)
                continue;
            // Entries whose project does not open are skipped, and the rest of the journal is
            // still worked through.
            if (const com::LateBound project = opened.project(action.VeltraProjectPath))
                revertLink(action, project, modelFile);
        }
        // Comes before RemoveActions, so the journal is dropped only once the units of work are
        // committed. An exception in the revert or the commit leaves the journal in place.
        opened.commit();
        projects.RemoveActions(modelGuid);
    } catch (const com::Error&) {
        result = kFailed;
    }
    // Commits what is left when the block above stopped early, so links already put back are kept.
    // After a normal run the list is empty and this does nothing.
    try {
        opened.commit();
    } catch (const com::Error&) {
        result = kFailed;
    }
    // The model's projects are released also when the revert stopped part-way.
    if (!modelGuid.isEmpty())
        projects.RemoveProjectByModel(modelGuid);
    return result;
}

// A model with a blank ForeignPath is an ordinary copy and is stripped of its associations. One
// with a path is not stripped; it only goes through the upgrade save, and only if the mediator
// lists that path as an upgrade.
int16_t AddinEventController::ProcessOnModelSaveAs(const mc::Ptr<mc::IMorvaneApplication>& application) {
    const mc::Ptr<mc::IMorvaneModel> model = application ? application->CurrentModel() : nullptr;
    if (!model)
        return kDone;
    const QString foreignPath = model->ForeignPath();
    if (foreignPath.trimmed().isEmpty())
        ProcessModelSaveAs(application);
    else if (m_context.g_oMorvaneMediator && m_context.g_oMorvaneMediator->IsModelUpgrade(foreignPath))
        ProcessOnCalderUpgradeSave(application);
    return kDone;
}

// Saving makes the model agree with the back links already in the projects, so the journal is
// dropped and a later close has nothing to revert. Say a link was added and the model saved:
// without this the close would take the link off again.
int16_t AddinEventController::ProcessOnSaveModel(const mc::Ptr<mc::IMorvaneApplication>& application) {
    try {
        const mc::Ptr<mc::IMorvaneModel> model = application ? application->CurrentModel() : nullptr;
        if (!model)
            return kDone;
        const QString foreignPath = model->ForeignPath();
        MorvaneMediator* mediator = m_context.g_oMorvaneMediator.get();
        // The path that identifies an upgrade depends on the model: its own file name when
        // ForeignPath is blank, otherwise ForeignPath.
        if (foreignPath.trimmed().isEmpty()) {
            if (mediator && mediator->IsModelUpgrade(model->getFileName()))
                ProcessOnMorvaneUpgradeSave(application);
        } else if (mediator && mediator->IsModelUpgrade(foreignPath)) {
            ProcessOnCalderUpgradeSave(application);
        }
        // Comes after the upgrade steps, so that one that throws keeps the journal.
        if (m_context.g_oAddinProjectManager)
            m_context.g_oAddinProjectManager->RemoveActions(model->GetUniqueID());
        return kDone;
    } catch (const com::Error& error) {
        // A model too large to walk is told; its mark and journal stay for the next save.
        if (events::isOverflow(error))
            modAddinController::ShowMessage(error.description(), modAddinController::kExclamation, QString());
        return kFailed;
    }
}

// Clears the associations of elements, packages and the model itself, in that order, so the copy
// does not claim requirements that belong to the original. True is returned only when the whole
// walk went through; an exception leaves what was cleared so far.
bool AddinEventController::ProcessModelSaveAs(const mc::Ptr<mc::IMorvaneApplication>& application) {
    try {
        const mc::Ptr<mc::IMorvaneModel> model = application ? application->CurrentModel() : nullptr;
        if (!model || !m_context.g_oMorvaneMediator)
            return false;
        MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
        const int32_t count = model->GetAllItems()->count();
        // The collections count from 1, so the loop runs up to and including count.
        for (int32_t position = 1; position <= count; ++position) {
            const mc::Ptr<mc::IMorvaneItem> element = model->GetAllItems()->GetAt(static_cast<int16_t>(position));
            // Elements below a controlled package are passed over, since that package is stored on
            // its own and not in the copied model file.
            if (!isInMDX(element))
                continue;
            // Only the mapping depends on the profile; the project links among the external
            // documents are removed either way.
            if (model->IsProfileApplied())
                mediator.clearElementMapping(element, false);
            const mc::Ptr<mc::IMorvaneExternalDocumentCol> documents = element->ExternalDocuments();
            // Runs backwards because a deletion moves the later entries down. With links at 2 and
            // 3, deleting 2 going forwards would move the other to 2, and the loop would step past
            // it.
            for (int32_t at = documents->count(); at >= 1; --at) {
                const mc::Ptr<mc::IMorvaneExternalDocument> document = documents->GetAt(static_cast<int16_t>(at));
                if (isProjectLink(document))
                    element->DeleteExternalDocument(document);
            }
        }
        const mc::Ptr<mc::IMorvanePackageCollection> packages = model->GetAllPackages();
        const int32_t packageCount = packages->count();
        // Unlike the elements above, the packages are not tested for being controlled: each one
        // the model returns has its mapping cleared.
        for (int32_t position = 1; position <= packageCount; ++position)
            mediator.ClearPackageMapping(packages->GetAt(static_cast<int16_t>(position))->GetUniqueID(), nullptr);
        mediator.setModelProjectPath(QString(), QString(), QString(), QString());
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// A controlled package is saved apart from its model, so only the journal entries belonging to it
// are dropped. The model's other entries stay until the model is saved or closed. With no model,
// package or project manager there is nothing to do and the result is kDone.
int16_t AddinEventController::ProcessOnPackSave(const mc::Ptr<mc::IMorvaneApplication>& application,
                                                const mc::Ptr<mc::IMorvaneItem>& package) {
    try {
        const mc::Ptr<mc::IMorvaneModel> model = application ? application->CurrentModel() : nullptr;
        if (model && package && m_context.g_oAddinProjectManager) {
            AddinProjectManager& projects = *m_context.g_oAddinProjectManager;
            projects.RemovePackageActions(projects.GetModelActions(model->GetUniqueID()), package);
        }
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

// Climbs from the element to the nearest controlled package that names a project, and returns that
// path. Take an element in controlled B, which has no path, inside controlled A, which has one:
// B's GUIDs are written first, then A's replace them and A's path is returned. An empty result
// means no such package was found. The element must not be null.
QString AddinEventController::getProjectPathFromCtldUnit(const mc::Ptr<mc::IMorvaneItem>& element,
                                                         QString& documentTypeGuid, QString& requirementTypeGuid,
                                                         QString& projectGuid) {
    const bool useCase = element->IdentifyClass() == mc::ItemKind::UML_USECASE;
    for (mc::Ptr<mc::IMorvanePkg> package = element->ParentPackage(); package; package = package->ParentPackage()) {
        // Tested first, so the root package itself is never asked for a project.
        if (package->IsRoot())
            return QString();
        if (!package->IsControlled())
            continue;
        QString path = package->GetPropertyValue(mc::VeltraProjectPath);
        if (m_context.g_oMorvaneMediator)
            path = m_context.g_oMorvaneMediator->getCalderEnvVarExpanded(path);
        // For other kinds of element documentTypeGuid is left as the caller passed it.
        if (useCase)
            documentTypeGuid = package->GetPropertyValue(mc::VELTRADOCTYPE);
        requirementTypeGuid = package->GetPropertyValue(mc::VELTRAREQTYPE);
        projectGuid = package->GetPropertyValue(mc::VELTRAPROJECTGUID);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// True when the element is stored in the model file itself: no controlled package lies between it
// and the root. The nearest package that is root or controlled decides, and an element without a
// parent package counts as stored in the model.
bool AddinEventController::isInMDX(const mc::Ptr<mc::IMorvaneItem>& element) {
    for (mc::Ptr<mc::IMorvanePkg> package = element->ParentPackage(); package; package = package->ParentPackage()) {
        if (package->IsRoot())
            return true;
        if (package->IsControlled())
            return false;
    }
    return true;
}

}  // namespace morvaneaddin
