// AddinEventController: the model's open, save, save as, cancel and close with the pending link
// actions, renamed and deleted use cases, external-document events and where a use case is stored.
#include "addineventcontroller.h"

#include "action.h"
#include "addincontext.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"
#include "toolproperties.h"
#include "veltramediator.h"

#include "modelling/shared/addinlog.h"
#include "modelling/shared/addinresources.h"
#include "modelling/shared/projectdocuments.h"

#include "com/error.h"

#include <optional>

namespace calderaddin {

namespace id = dispid;

namespace {

constexpr int32_t kRefreshAll = 30;
constexpr int32_t kDropAll = 12;
constexpr int32_t kRequirementByGuid = 9;
constexpr int32_t kLookupWeight = 2;

constexpr qint32 kNonTextDataText = 1050;
constexpr qint32 kNonTextDataHint = 1051;
constexpr qint32 kNoticeTitle = 461;
constexpr qint32 kLinkedDocumentPath = 367;
constexpr qint32 kOpenedReadOnly = 1202;
constexpr qint32 kOpenedReadOnlyTitle = 1203;

const QString kLineBreak = QStringLiteral("\r\n");
const QString kProjectFileExtension = QStringLiteral(".vls");

QString property(const char* name) { return QString::fromLatin1(name); }

// Both codes mean that a link was made during the session. Saving writes the back link for such an
// entry, and closing without saving takes it away again.
bool isLinkMade(const Action& action) {
    return action.ActionCode == kActionCreated || action.ActionCode == kActionAssociated;
}

// The entry's document or requirement; Nothing when the project has none; none when the look-up
// failed, which the add-ins' log names.
std::optional<com::LateBound> itemOf(const Action& action, const com::LateBound& project) {
    // Each type other than document goes to the requirement look-up. saveEntryOnce tests the type
    // before it gets here. closeEntry lets text-change entries through on their code alone, and
    // ProcessOnModifiedModElem records those as requirements.
    const bool document = action.ActionType == kActionTypeDocument;
    try {
        return document ? modelling::documentByGuid(project, action.Guid)
                        : modelling::requirementByGuid(project, action.Guid);
    } catch (const com::Error& e) {
        modelling::logFailure(QStringLiteral("The look-up of the %1 %2 in %3")
                                  .arg(document ? QStringLiteral("document") : QStringLiteral("requirement"),
                                       action.Guid, action.ProjectPath),
                              e);
        // Only a failed call ends here. The callers must keep this apart from a Nothing result:
        // with none the entry stays in the list for another try, with Nothing it counts as
        // settled.
        return std::nullopt;
    }
}

}  // namespace

QString AddinEventController::useCaseProperty(const CalderObject& useCase, const char* name) {
    QString value;
    m_context.calderMediator->getUseCasePropValue(useCase, property(name), value);
    return value;
}

// Has three outcomes for the callers to tell apart: the project file is missing (fileExists
// false), the file is there but no project could be had (project is Nothing), or the project is
// open. A save passes its list of failed paths in unopened. Closing passes none, so each entry
// then makes its own attempt and nothing is remembered.
AddinEventController::EntryProject AddinEventController::projectOf(const Action& action, QStringList* unopened) {
    QString path = action.ProjectPath;
    const QString expanded = m_context.calderMediator->getCalderEnvVarExpanded(path);
    // The expanded path serves the file check and the two lists of failures, while the mediator is
    // given the path as the entry holds it.
    if (!modAddinController::FileExists(expanded))
        return {};
    EntryProject found{true, {}};
    if (!unopened) {
        m_context.veltraMediator->getVeltraProjectFromPath(path, found.project);
        return found;
    }
    // A project that could not be opened is tried once a pass, and its failure told only once.
    if (unopened->contains(expanded, Qt::CaseInsensitive))
        return found;
    // unopened lasts for one save, m_unopenedProjects from one save to the next. With three
    // entries for one project that won't open, the first tries it and the other two return at
    // once. The next save tries it once more, now with told set.
    const bool told = m_unopenedProjects.contains(expanded, Qt::CaseInsensitive);
    m_context.veltraMediator->getVeltraProjectFromPath(path, found.project, told);
    if (!found.project) {
        unopened->append(expanded);
        if (!told)
            m_unopenedProjects.append(expanded);
    } else if (told) {
        // Once the project opens again its path leaves the list, so that a later failure counts as
        // new and is told again.
        m_unopenedProjects.removeIf([&](const QString& listed) { return listed.compare(expanded, Qt::CaseInsensitive) == 0; });
    }
    return found;
}

// Hands the pending entries after the first keep ones to carryOut, which answers true when the
// entry is finished with and may go, false when it must stay. An error thrown by carryOut ends the
// pass: entries already removed stay removed and the rest remain in the list.
template <class F>
void AddinEventController::workOff(F&& carryOut, int32_t keep) {
    AddinProjectManager& manager = *m_context.projectManager;
    if (Actions* actions = manager.GetAction()) {
        // Entries count from 1, and the index moves on only past an entry that stays, because
        // Remove brings the following one to the same index. With keep 1 and three entries that
        // all succeed, index 2 is removed twice, the count falls to 1 and the loop ends with the
        // first entry untouched.
        for (int32_t next = keep + 1; next <= actions->Count();) {
            if (carryOut(actions->Item(next)))
                actions->Remove(next);
            else
                ++next;
        }
        // The list itself is given up only when it is empty or there was none. Kept or failed
        // entries keep it alive for the next save or close.
        if (actions->Count() > 0)
            return;
    }
    manager.RemoveAction();
}

// Remembers the model's name for ProcessOnSaveModel, which compares it with the current name to
// tell a plain save from a save under another name. A failed call is swallowed and the answer is
// still kDone.
int16_t AddinEventController::ProcessOnOpenModel(const CalderObject& oCalderApp) {
    try {
        CalderMediator& model = *m_context.calderMediator;
        model.init();
        const QString name = oCalderApp.object(id::kApplicationCurrentModel).get(id::kElementName).toString();
        model.setModelNameOnOpen(name);
        if (model.CurrentModelIsReadOnly())
            modAddinController::ShowMessage(modelling::addinText(m_context.texts(), kOpenedReadOnly, {name}),
                                            modAddinController::kExclamation, m_context.text(kOpenedReadOnlyTitle));
    } catch (const com::Error&) {
    }
    return kDone;
}

int16_t AddinEventController::ProcessOnCancelModel(const CalderObject&, const CalderObject&) {
    // Without this, a later close would spare the first m_actionsLeftBySave entries. Now it undoes
    // from the first entry on.
    m_bModelSaved = false;
    return kDone;
}

// Decides whether a made link still needs its back link written: on the model's first save, or
// when an earlier attempt failed. Say the project can't be opened on the first save: the entry
// stays and gets awaitsBackLink. On the second save firstSave is false, but the mark still has the
// link written.
bool AddinEventController::saveEntry(Action& action, bool firstSave, QStringList& unopened) {
    const bool linkToWrite = isLinkMade(action) && (firstSave || action.awaitsBackLink);
    const bool done = saveEntryOnce(action, linkToWrite, unopened);
    if (!done && linkToWrite)
        action.awaitsBackLink = true;
    return done;
}

// True means that the entry may leave the list, either because its work is done or because there
// is nothing to do for it. Text changes, and made links that need no writing, pass both branches
// and are dropped, which accepts them as saved. False keeps the entry for a later save.
bool AddinEventController::saveEntryOnce(const Action& action, bool linkToWrite, QStringList& unopened) {
    VeltraMediator& veltra = *m_context.veltraMediator;
    const bool removed = action.ActionCode == kActionRemoved;
    if (action.ActionType == kActionTypeDocument && (removed || linkToWrite)) {
        // A removed document without a GUID can't be looked up, so the entry is dropped before its
        // project is opened.
        if (removed && action.Guid.isEmpty())
            return true;
        const EntryProject entry = projectOf(action, &unopened);
        // A missing project file settles the entry, while a file that is there but won't open
        // keeps it.
        if (!entry.fileExists)
            return true;
        if (!entry.project)
            return false;
        entry.project.call("DropObjects", kDropAll);
        const std::optional<com::LateBound> document = itemOf(action, entry.project);
        if (!document)
            return false;
        // A document that the project no longer has needs no back link, so the entry is finished
        // with as well.
        if (*document) {
            if (removed)
                veltra.RemoveDocBackLink(action.UseCaseID, *document);
            else
                veltra.CreateDocBackLink(*document, action.UseCaseID);
        }
    } else if (action.ActionType == kActionTypeRequirement && (removed || linkToWrite)) {
        const EntryProject entry = projectOf(action, &unopened);
        if (!entry.fileExists || action.Guid.isEmpty())
            return true;
        if (!entry.project)
            return false;
        if (!removed)
            entry.project.call("Refresh", true);
        const std::optional<com::LateBound> found = itemOf(action, entry.project);
        if (!found)
            return false;
        com::LateBound requirement = *found;
        if (!requirement)
            return true;
        if (removed) {
            veltra.RemoveReqBackLink(requirement);
        } else {
            QString path = action.ProjectPath;
            veltra.CreateReqBackLink(path, requirement, action.UseCaseID, com::LateBound());
        }
    }
    return true;
}

// The name kept from opening chooses the path. Empty means a first save, where the back links of
// made links are written. The same name, in whatever letter case, means a plain save. Opened as A
// and now named B means a save under another name: the copy's links are cleared and the pending
// entries are left alone.
int16_t AddinEventController::ProcessOnSaveModel(const CalderObject& oCalderApp, const CalderObject&, bool) {
    try {
        CalderMediator& model = *m_context.calderMediator;
        QString current;
        model.getCalderModelName(current);
        const QString atOpen = model.getModelNameOnOpen();
        if (!atOpen.isEmpty() && atOpen.compare(current, Qt::CaseInsensitive) != 0) {
            ProcessOnSaveAsModel(oCalderApp);
            // The new name must be stored before the model is saved again. Should that save bring
            // control back to this handler, it finds equal names and doesn't clear and save once
            // more.
            model.setModelNameOnOpen(current);
            oCalderApp.object(id::kApplicationCurrentModel).call(id::kModelSave);
        } else {
            // An entry whose project cannot be opened stays for a later save; the others go on.
            QStringList unopened;
            workOff([&](Action& action) { return saveEntry(action, atOpen.isEmpty(), unopened); });
        }
        model.setModelNameOnOpen(current);
        m_bModelSaved = true;
        const Actions* left = m_context.projectManager->GetAction();
        // Entries that this save left behind stand at the front of the list, and their number
        // tells ProcessOnCloseModel where the later ones begin.
        m_actionsLeftBySave = left ? left->Count() : 0;
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

// Strips the requirement and document links from the use cases that are stored in the model file
// itself. Those in a separately stored unit are passed over, so their mappings stay as they are.
bool AddinEventController::ProcessOnSaveAsModel(const CalderObject& oCalderApp) {
    try {
        CalderMediator& mediator = *m_context.calderMediator;
        const QString linkMarker = m_context.text(kLinkedDocumentPath).toUpper();
        const int32_t count = oCalderApp.object(id::kApplicationCurrentModel).object(id::kModelUseCasesOfModel).count();
        for (int32_t i = 1; i <= count; ++i) {
            const CalderObject useCase =
                oCalderApp.object(id::kApplicationCurrentModel).object(id::kModelUseCasesOfModel).item(i);
            if (!isInMDL(useCase))
                continue;
            mediator.clearUseCaseMapping(useCase, false);
            const CalderObject documents = useCase.object(id::kUseCaseExternalDocuments);
            // Runs from the last document to the first, because deleting one shifts those behind
            // it and a forward loop would skip the next.
            for (int32_t d = documents.count(); d >= 1; --d) {
                const CalderObject document = documents.item(d);
                const QString path = document.get(id::kExternalDocumentPath).toString();
                // The extension may stand anywhere in the path and in any letter case. The test
                // for an empty marker keeps a missing text from matching documents with an empty
                // path.
                if (path.contains(kProjectFileExtension, Qt::CaseInsensitive) ||
                    (!linkMarker.isEmpty() && path.toUpper() == linkMarker))
                    useCase.call(id::kUseCaseDeleteExternalDocument, document.variant());
            }
        }
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

// Undoes one entry that was not saved: a made link loses its back link, a changed requirement text
// is restored. As in saveEntryOnce, true lets the entry go and false keeps it.
bool AddinEventController::closeEntry(const Action& action) {
    VeltraMediator& veltra = *m_context.veltraMediator;
    const bool linkMade = isLinkMade(action);
    const bool requirement = action.ActionType == kActionTypeRequirement;
    // Lets through made links of a document or requirement, and text changes of whatever type. A
    // removal, for example, is neither, so it counts as settled and its project isn't touched.
    if (!(linkMade && (requirement || action.ActionType == kActionTypeDocument)) && action.ActionCode != kActionTextChanged)
        return true;
    const EntryProject entry = projectOf(action);
    if (!entry.fileExists || (requirement && action.Guid.isEmpty()))
        return true;
    const std::optional<com::LateBound> item = itemOf(action, entry.project);
    if (!item)
        return false;
    if (!*item)
        return true;
    if (!linkMade)
        veltra.RestoreRequirement(*item);
    else if (requirement)
        veltra.RemoveReqBackLink(*item);
    else
        veltra.RemoveDocBackLink(action.UseCaseID, *item);
    return true;
}

// If the last save left two entries and three came after it, keep is 2: entries 3 to 5 are undone
// and the first two wait in the list. Without a save, or after a cancel, keep is 0 and everything
// is undone.
int16_t AddinEventController::ProcessOnCloseModel(const CalderObject&) {
    try {
        // What was recorded after the last save is undone, also when a save came before.
        workOff(
            [&](const Action& action) { return closeEntry(action); },
            m_bModelSaved ? m_actionsLeftBySave : 0);
        // An empty name makes the next save count as a first save, unless opening a model sets a
        // name before then.
        m_context.calderMediator->setModelNameOnOpen(QString());
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

// Carries a use case's new name over to the text of its linked requirement. A use case without a
// requirement id is done at once; a linked one whose project or requirement can't be found gets a
// code of its own.
int16_t AddinEventController::ProcessOnModifiedModElem(const CalderObject&, const CalderObject& pItem) {
    // The skip is good for one event only. It is set when the add-in itself renames a use case,
    // whose event would otherwise be taken for a user's rename and written to the requirement.
    if (m_bDontProcessModElement) {
        m_bDontProcessModElement = false;
        return kDone;
    }
    try {
        const QString requirementId = useCaseProperty(pItem, toolproperty::kRequirementId);
        if (requirementId.isEmpty())
            return kDone;
        const QString projectPath = useCaseProperty(pItem, toolproperty::kProjectPath);
        const QString projectGuid = useCaseProperty(pItem, toolproperty::kProjectGuid);
        if (projectPath.isEmpty())
            return kProjectNotFound;
        VeltraMediator& veltra = *m_context.veltraMediator;
        com::LateBound project;
        veltra.GetProject(projectPath, projectGuid, project);
        if (!project)
            return kProjectNotFound;
        const com::LateBound requirement =
            project.object("GetRequirement", requirementId, kRequirementByGuid, kLookupWeight, 0);
        if (!requirement)
            return kRequirementNotFound;
        // Refreshed first, so that the comparison below sees the stored text and not an older one
        // held by the object.
        requirement.call("Refresh", kRefreshAll);
        const QString name = pItem.get(id::kElementName).toString();
        // A difference in letter case alone is no change: "Pay" against "PAY" writes nothing and
        // records nothing.
        if (name.toUpper() == requirement.get("Text").toString().toUpper())
            return kDone;
        if (requirement.get("TextContainsNonTextData").toBool()) {
            modAddinController::ShowMessage(m_context.text(kNonTextDataText) + kLineBreak + m_context.text(kNonTextDataHint),
                                            modAddinController::kExclamation, m_context.text(kNoticeTitle));
            return kDone;
        }
        bool dontUpdate = false;
        // The entry is recorded only when the update was made. It is what lets closeEntry restore
        // the old text if the model is closed without saving.
        if (veltra.UpdateReq(requirement, name, projectPath, dontUpdate))
            m_context.projectManager->AddAction(projectPath, requirement.get("GUID").toString(), kActionTypeRequirement,
                                                kActionTextChanged, pItem.get(id::kElementGetUniqueID).toString());
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

// Unlinks a deleted use case. The requirement's back link isn't removed here: a removal entry is
// recorded and the next save carries it out.
int16_t AddinEventController::ProcessOnDeletedModelElement(const CalderObject&, const CalderObject& pItem) {
    try {
        CalderMediator& mediator = *m_context.calderMediator;
        // Read before anything is cleared, since both the removal entry and the document's
        // unlinking need the path. For the same reason the path property is emptied last.
        QString projectPath = useCaseProperty(pItem, toolproperty::kProjectPath);
        const QString requirementId = useCaseProperty(pItem, toolproperty::kRequirementId);
        if (!requirementId.isEmpty()) {
            mediator.setUseCasePropValue(pItem, property(toolproperty::kRequirementId), QString());
            if (!projectPath.isEmpty())
                m_context.projectManager->AddAction(projectPath, requirementId, kActionTypeRequirement, kActionRemoved,
                                                    pItem.get(id::kElementGetUniqueID).toString());
        }
        const QString documentName = useCaseProperty(pItem, toolproperty::kDocumentName);
        if (!documentName.isEmpty())
            m_context.veltraMediator->disassociateDoc(projectPath, documentName, pItem);
        mediator.setUseCasePropValue(pItem, property(toolproperty::kProjectPath), QString());
        return kDone;
    } catch (const com::Error&) {
        return kFailed;
    }
}

// True comes back only for a path that names no project file and doesn't contain the name of the
// document linked to the use case. All other cases, errors included, give false. With a linked
// document "Billing", the path "c:\docs\billing.doc" is handled here and "notes.txt" gives true.
bool AddinEventController::ProcessOnModifiedExternalDoc(const CalderObject& oCalderApp, const CalderObject& oExtDoc,
                                                        int32_t iReason) {
    if (!oCalderApp || !oExtDoc)
        return false;
    try {
        CalderMediator& mediator = *m_context.calderMediator;
        CalderObject model;
        mediator.getCalderModel(model);
        const CalderObject useCase = mediator.getCalderUseCaseByID(
            oExtDoc.object(id::kExternalDocumentOwnerElement).get(id::kElementGetUniqueID).toString(), model);
        // Without an owning use case the name stays empty, and the test for an empty name below
        // then returns true.
        const QString documentName = useCase ? useCaseProperty(useCase, toolproperty::kDocumentName) : QString();
        const QString path = oExtDoc.get(id::kExternalDocumentPath).toString();
        if (path.contains(kProjectFileExtension, Qt::CaseInsensitive))
            return false;
        if (documentName.isEmpty() || !path.toUpper().contains(documentName.toUpper()))
            return true;
        if (iReason == kDocumentDeleted && useCase) {
            QString projectPath = useCaseProperty(useCase, toolproperty::kProjectPath);
            // The external document is taken off the use case only after the link was really
            // undone, so a refused unlinking leaves both in place.
            if (m_context.veltraMediator->disassociateDoc(projectPath, documentName, useCase))
                mediator.RemoveExternalDocument(documentName, useCase);
        } else if (iReason == kDocumentOpened && useCase && m_context.menuController) {
            m_context.menuController->ProcessOpenDocument(oCalderApp, useCase);
        }
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

// Climbs the enclosing categories until one decides: the model root means stored in the model
// file, a separate unit means stored outside it. The root is tested first, so a root that is also
// a unit counts as the model. A chain that ends without either counts as the model too.
bool AddinEventController::isInMDL(const CalderObject& rUC) {
    for (CalderObject category = rUC.object(id::kUseCaseOwningCategory); category;
         category = category.object(id::kCategoryEnclosingCategory)) {
        if (category.get(id::kCategoryIsModelRoot).toBool())
            return true;
        if (category.get(id::kCategoryIsSeparateUnit).toBool())
            return false;
    }
    return true;
}

// Finds the nearest enclosing unit that names a project, and skips units without a path. If the
// inner unit has none and the outer one does, the outer unit's path and GUIDs are returned.
QString AddinEventController::getProjectPathFromCtldUnit(const CalderObject& rUC, QString& sDocTypeGuid,
                                                         QString& sReqTypeGuid, QString& sProjectGUID) {
    const QString tool = QString::fromLatin1(toolproperty::kTool);
    const auto read = [&](const CalderObject& category, const char* name) {
        return category.call(id::kElementGetToolProperty, tool, property(name)).toString();
    };
    for (CalderObject category = rUC.object(id::kUseCaseOwningCategory); category;
         category = category.object(id::kCategoryEnclosingCategory)) {
        if (category.get(id::kCategoryIsModelRoot).toBool())
            return {};
        if (category.get(id::kCategoryIsSeparateUnit).toBool()) {
            const QString path = read(category, toolproperty::kProjectPath);
            // The three GUIDs are overwritten at each unit met, even one without a path. Callers
            // must go by the returned path, because the GUIDs may be filled when it is empty, and
            // are untouched when no unit was met.
            sDocTypeGuid = read(category, toolproperty::kDocType);
            sReqTypeGuid = read(category, toolproperty::kReqType);
            sProjectGUID = read(category, toolproperty::kProjectGuid);
            if (!path.isEmpty())
                return path;
        }
    }
    return {};
}

}  // namespace calderaddin
