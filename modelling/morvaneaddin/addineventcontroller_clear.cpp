// AddinEventController: the projects a model's associations name, and clearing the associations
// of a model (all of them, or those of projects that cannot be opened) without touching the
// repository.
#include "addineventcontroller.h"
#include "addineventcontroller_p.h"

#include "addincontext.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "com/error.h"

#include <QLoggingCategory>
#include <QStringList>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

Q_LOGGING_CATEGORY(lcProjects, "vl.morvaneaddin.projects")

const QString kListSeparator = QStringLiteral(", ");

// Whether the ", "-joined list holds the text as one whole entry, blanks around either aside
// (exact letter case).
bool listHolds(const QString& list, const QString& text) {
    const QString wanted = text.trimmed();
    for (const QString& entry : list.split(kListSeparator, Qt::SkipEmptyParts))
        if (entry.trimmed() == wanted)
            return true;
    return false;
}

void append(QString& list, const QString& text) {
    if (!list.trimmed().isEmpty())
        list += kListSeparator;
    list += text;
}

// The model's own link: path, GUID, document type and requirement type emptied.
void clearModelLink(const mc::Ptr<mc::IMorvaneModel>& model) {
    for (const mc::PropertyName code : {mc::VeltraProjectPath, mc::VELTRAPROJECTGUID, mc::VELTRADOCTYPE, mc::VELTRAREQTYPE})
        model->CreateProperty(code, QString());
}

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

void AddinEventController::CheckValidVeltraProjects(const mc::Ptr<mc::IMorvaneModel>& model, Projects& projects,
                                                    QString& missingProjects) {
    missingProjects.clear();
    QString found;
    const auto lookUp = [&](QString path, const QString& guid) {
        com::LateBound project;
        m_context.g_oVeltraMediator->GetProject(path, guid, project, false, true, true);
        if (!project) {
            append(missingProjects, path);
            return;
        }
        const QString key = project.get("GUID").toString();
        try {
            projects.Add(project, key);
        } catch (const com::Error&) {
            // Reached again through another path or GUID text (a blank GUID is looked up by its
            // path): one of the projects found already.
            qCInfo(lcProjects).noquote() << "The project" << key << "named by" << path << "is open already.";
        }
        append(found, guid);
    };
    const auto visit = [&](const QString& path, const QString& guid) {
        if (blank(path) || listHolds(found, guid) ||
            listHolds(missingProjects, path))
            return;
        lookUp(path, guid);
    };
    try {
        if (!model)
            return;
        events::checkWalkable(m_context, model);
        const QString modelPath = model->GetPropertyValue(mc::VeltraProjectPath, com::Variant::missing());
        const QString modelGuid = model->GetPropertyValue(mc::VELTRAPROJECTGUID, com::Variant::missing());
        if (!blank(modelPath))
            lookUp(modelPath, modelGuid);
        const mc::Ptr<mc::IMorvanePackageCollection> packages = model->GetAllPackages();
        for (int32_t i = 1; i <= packages->count(); ++i) {
            const mc::Ptr<mc::IMorvanePkg> package = packages->GetAt(static_cast<int16_t>(i));
            visit(package->GetPropertyValue(mc::VeltraProjectPath), package->GetPropertyValue(mc::VELTRAPROJECTGUID));
        }
        const mc::Ptr<mc::IMorvaneItemCollection> useCases = model->GetAllUseCases();
        for (int32_t i = 1; i <= useCases->count(); ++i) {
            const mc::Ptr<mc::IMorvaneItem> useCase = useCases->GetAt(static_cast<int16_t>(i));
            visit(useCase->GetPropertyValue(mc::VeltraProjectPath), useCase->GetPropertyValue(mc::VELTRAPROJECTGUID));
        }
    } catch (const com::Error& error) {
        // What was gathered so far stands; a model too large to walk is its caller's failure.
        if (events::isOverflow(error))
            throw;
    }
}

void AddinEventController::ClearAllModelAssociations(const mc::Ptr<mc::IMorvaneModel>& model) {
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    try {
        events::checkWalkable(m_context, model);
        if (!blank(model->GetPropertyValue(mc::VELTRAPROJECTGUID, com::Variant::missing())))
            clearModelLink(model);
        const mc::Ptr<mc::IMorvanePackageCollection> packages = model->GetAllPackages();
        for (int32_t i = 1; i <= packages->count(); ++i) {
            const mc::Ptr<mc::IMorvanePkg> package = packages->GetAt(static_cast<int16_t>(i));
            if (!blank(package->GetPropertyValue(mc::VELTRAPROJECTGUID)))
                mediator.ClearPackageMapping(package->GetUniqueID(), {});
        }
        const mc::Ptr<mc::IMorvaneItemCollection> useCases = model->GetAllUseCases();
        for (int32_t i = 1; i <= useCases->count(); ++i) {
            const mc::Ptr<mc::IMorvaneItem> useCase = useCases->GetAt(static_cast<int16_t>(i));
            const QString document = useCase->GetPropertyValue(mc::VELTRADOCUMENTNAME);
            if (!blank(document))
                mediator.RemoveExternalDocument(useCase, document);
            if (!blank(useCase->GetPropertyValue(mc::VELTRAPROJECTGUID)))
                mediator.clearElementMapping(useCase, false);
        }
    } catch (const com::Error& error) {
        // What was cleared stays cleared; a model too large to walk is its caller's failure.
        if (events::isOverflow(error))
            throw;
    }
}

void AddinEventController::ClearBadLinks(const mc::Ptr<mc::IMorvaneModel>& model, const QString& missingProjects) {
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    const auto bad = [&](const QString& path) {
        return !blank(path) && listHolds(missingProjects, path);
    };
    try {
        events::checkWalkable(m_context, model);
        if (bad(model->GetPropertyValue(mc::VeltraProjectPath, com::Variant::missing())))
            clearModelLink(model);
        const mc::Ptr<mc::IMorvanePackageCollection> packages = model->GetAllPackages();
        for (int32_t i = 1; i <= packages->count(); ++i) {
            const mc::Ptr<mc::IMorvanePkg> package = packages->GetAt(static_cast<int16_t>(i));
            if (bad(package->GetPropertyValue(mc::VeltraProjectPath)))
                mediator.ClearPackageMapping(package->GetUniqueID(), {});
        }
        const mc::Ptr<mc::IMorvaneItemCollection> useCases = model->GetAllUseCases();
        for (int32_t i = 1; i <= useCases->count(); ++i) {
            const mc::Ptr<mc::IMorvaneItem> useCase = useCases->GetAt(static_cast<int16_t>(i));
            if (!bad(useCase->GetPropertyValue(mc::VeltraProjectPath)))
                continue;
            const QString document = useCase->GetPropertyValue(mc::VELTRADOCUMENTNAME);
            if (!blank(document))
                mediator.RemoveExternalDocument(useCase, document);
            mediator.clearElementMapping(useCase, false);
        }
    } catch (const com::Error& error) {
        // What was cleared stays cleared; a model too large to walk is its caller's failure.
        if (events::isOverflow(error))
            throw;
    }
}

}  // namespace morvaneaddin
