// AddinEventController: the upgrade of older associations. Opening a model checks its projects and
// marks it; saving a marked foreign model moves its back links onto the saved file after the
// user's consent; saving a marked model of the environment's own format brings its linked
// requirements in line with their use cases.
#include "addineventcontroller.h"

#include "addincontext.h"
#include "formparts.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "modelling/shared/backlinkattrs.h"
#include "modelling/shared/linkedrequirements.h"

#include "com/error.h"

#include <functional>
#include <optional>
#include <vector>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

namespace {

constexpr int32_t kByPosition = 3;
constexpr int32_t kValueByPosition = 2;
constexpr int32_t kValueByLabel = 4;
constexpr int32_t kDocumentByPosition = 2;
constexpr int32_t kItemByPosition = 2;

// Yes and No, exclamation icon, Help button.
constexpr int kQuestionStyle = 16436;
constexpr qint32 kMigrateTitle = 1100;
constexpr qint32 kMissingTitle = 1101;
constexpr qint32 kUpgradeIntro = 1102;
constexpr qint32 kMigrateText = 1103;
constexpr qint32 kMissingListText = 1104;
constexpr qint32 kMissingText = 1105;
constexpr qint32 kMigrateNote = 1106;
constexpr qint32 kMigrateQuestion = 1107;
constexpr qint32 kMissingNote = 1108;
constexpr qint32 kMissingQuestion = 1109;
constexpr qint32 kMissingCleared = 1111;
const QString kMissingHelp = QStringLiteral("tembu_dialog_some_veltra_projects_could_not_be_found_dialog_box.htm");
const QString kMigrateHelp = QStringLiteral("tembu_dialog_migrate_veltra_associations_dialog_box.htm");

const QString kProfileName = QStringLiteral("Veltra");
const QString kModelExtension = QStringLiteral(".mdl");
const QString kBreak = QStringLiteral("\r\n");

// The requirements whose model-path value is set.
QString linkedRequirementsQuery() {
    return QStringLiteral("SELECT Distinct RequirementID FROM VlUserDefinedFieldValues ") +
           QStringLiteral(" WHERE VlUserDefinedFieldValues.FieldID in (SELECT ID FROM VlUserDefinedFields WHERE Label = ") +
           modAddinController::FormatSqlValue(com::Variant(QString::fromLatin1(modelling::backlink::kModelPath)), false, 0) +
           QStringLiteral(")") + QStringLiteral(" AND VlUserDefinedFieldValues.FieldValue is not null");
}

// Whether the path names a file of the visual modeller's format: its name, after the last
// separator of either kind, ends in ".mdl" in any letter case.
bool isCalderModelPath(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    const QString name = path.mid(cut + 1);
    return name.size() > kModelExtension.size() && name.endsWith(kModelExtension, Qt::CaseInsensitive);
}

// The model's elements by unique id, listed once for a whole pass (the model's own look-up
// lists them on every call).
class ElementIndex {
public:
    explicit ElementIndex(const mc::Ptr<mc::IMorvaneModel>& model) : m_items(model->GetAllItems()) {}
    // The element of that id; none when the model has none or the look-up fails.
    mc::Ptr<mc::IMorvaneItem> find(const QString& id) const {
        try {
            return m_items->GetWithUniqueID(id);
        } catch (const com::Error&) {
            return {};
        }
    }

private:
    mc::Ptr<mc::IMorvaneItemCollection> m_items;
};

void showFailure(const com::Error& error) {
    modAddinController::ShowMessage(error.description(), modAddinController::kOkOnly, QString());
}

// The current model (none raises) and the projects its associations name.
MorvaneMediator::Model checkedCurrentModel(MorvaneMediator& mediator, AddinEventController& events,
                                          AddinEventController::Projects& projects, QString& missing) {
    MorvaneMediator::Model model;
    mediator.getMorvaneModel(model);
    if (!model)
        throw com::Error(com::kErrObjectNotSet);
    events.CheckValidVeltraProjects(model, projects, missing);
    return model;
}

// The requirements the project's back links name, in the order fetched: each item-id value whose
// element the model has handed to `visit`, then every requirement with attribute values saved,
// changed or not, in that order, each save on its own. The saves follow the reads: a save makes
// the project read the values of the whole fetched batch again for the next requirement. An
// error while visiting ends the walk after the requirements visited before it are saved.
using LinkVisit = std::function<void(const mc::Ptr<mc::IMorvaneItem>&, const com::LateBound& values,
                                     const com::LateBound& requirement)>;
// Saves the requirements in their order in one unit of work of the project, so that the walk
// commits once: a save that fails keeps the saves before it and ends the walk. A project that
// takes no unit of work (read-only) saves each on its own, as its saves then report. The first
// failure is raised: a save's, else the commit's.
void saveTogether(const com::LateBound& project, const std::vector<com::LateBound>& requirements) {
    if (requirements.empty())
        return;
    bool together = true;
    try {
        project.call("BeginWork_");
    } catch (const com::Error&) {
        together = false;
    }
    std::optional<com::Error> failure;
    try {
        for (const com::LateBound& requirement : requirements)
            requirement.call("Save");
    } catch (const com::Error& error) {
        failure = error;
    }
    if (together) {
        try {
            project.call("CommitWork_");
        } catch (const com::Error& error) {
            if (!failure)
                failure = error;
        }
    }
    if (failure)
        throw *failure;
}

void visitLinkedRequirements(const com::LateBound& project, const mc::Ptr<mc::IMorvaneModel>& model,
                             const LinkVisit& visit) {
    const com::LateBound requirements = modelling::requirementsOfQuery(project, linkedRequirementsQuery());
    if (!requirements)
        return;
    const ElementIndex elements(model);
    std::vector<com::LateBound> visited;
    std::optional<com::Error> failure;
    try {
        for (int32_t i = 1; i <= requirements.get("Count").toLong(); ++i) {
            const com::LateBound requirement = requirements.object("Item", i, kByPosition);
            const com::LateBound values = requirement ? requirement.object("AttrValues") : com::LateBound();
            if (!values)
                continue;
            for (int32_t v = 1; v <= values.get("Count").toLong(); ++v) {
                const com::LateBound value = values.object("Item", v, kValueByPosition);
                if (!modelling::backlink::isLabel(value.get("Label").toString(), modelling::backlink::kItemId))
                    continue;
                if (const mc::Ptr<mc::IMorvaneItem> element = elements.find(value.get("Text").toString()))
                    visit(element, values, requirement);
            }
            visited.push_back(values.object("Requirement"));
        }
    } catch (const com::Error& error) {
        failure = error;
    }
    if (!failure) {
        saveTogether(project, visited);
        return;
    }
    // The walk's own failure came first: it is the one raised.
    try {
        saveTogether(project, visited);
    } catch (const com::Error&) {
    }
    throw *failure;
}

}  // namespace

bool AddinEventController::ProcessOnUpgradeOpen(const mc::Ptr<mc::IMorvaneApplication>& application) {
    bool foreign = false;
    try {
        MorvaneMediator::Model model;
        m_context.g_oMorvaneMediator->getMorvaneModel(model);
        if (!model)
            throw com::Error(com::kErrObjectNotSet);
        Projects projects;
        QString missing;
        CheckValidVeltraProjects(model, projects, missing);
        const bool associated = projects.Count() > 0 || !missing.trimmed().isEmpty();
        if (model->IsForeign()) {
            if (associated) {
                m_context.g_oMorvaneMediator->setModelUpgrade(model->ForeignPath());
                application->CurrentModel()->setDefaultLanguage(kProfileName);
                application->CurrentModel()->UpgradeProfile();
                UpdateDesignElemPropsOnUpgradeOpen(model, projects);
                UpdatePropsOnUpgradeOpen(model, projects);
            }
            foreign = true;
        } else if (model->IsUpgradeRequired() && associated) {
            m_context.g_oMorvaneMediator->setModelUpgrade(model->getFileName());
            application->CurrentModel()->UpgradeProfile();
        } else if (associated) {
            application->CurrentModel()->UpgradeProfile();
        }
    } catch (const com::Error& error) {
        showFailure(error);
    }
    return foreign;
}

bool AddinEventController::ProcessOnCalderUpgradeSave(const mc::Ptr<mc::IMorvaneApplication>&) {
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    Projects projects;
    QString missing;
    const MorvaneMediator::Model model = checkedCurrentModel(mediator, *this, projects, missing);
    const bool anyMissing = !missing.trimmed().isEmpty();
    int answer = 0;
    if (anyMissing) {
        const QString prompt = m_context.text(kUpgradeIntro) + kBreak + kBreak + m_context.text(kMissingText) +
                               QStringLiteral("  ") + m_context.text(kMissingListText) + missing + kBreak + kBreak +
                               kBreak + m_context.text(kMissingNote) + m_context.text(kMissingCleared) + kBreak +
                               kBreak + m_context.text(kMissingQuestion);
        answer = modAddinController::ShowMessage(prompt, kQuestionStyle, m_context.text(kMissingTitle),
                                                 modAddinController::TembuHelpDir(m_context) + u'/' + kMissingHelp);
    } else if (projects.Count() > 0) {
        const QString prompt = m_context.text(kUpgradeIntro) + kBreak + kBreak + m_context.text(kMigrateText) + kBreak +
                               kBreak + m_context.text(kMigrateNote) + kBreak + kBreak +
                               m_context.text(kMigrateQuestion);
        answer = modAddinController::ShowMessage(prompt, kQuestionStyle, m_context.text(kMigrateTitle),
                                                 modAddinController::TembuHelpDir(m_context) + u'/' + kMigrateHelp);
    }
    if (answer != modAddinController::kAnswerYes) {
        // Declined, or nothing the model's elements name: the model's associations go, the
        // repository is left as it is and the projects stay open.
        ClearAllModelAssociations(model);
        mediator.RemoveModelUpgrade(model->ForeignPath());
        return true;
    }
    if (anyMissing)
        ClearBadLinks(model, missing);
    for (int32_t i = 1; i <= projects.Count(); ++i) {
        const com::LateBound project = projects.Item(i);
        UpdateProjectOnCalderUpgrade(project, model);
        m_context.g_oVeltraMediator->ClearRequirementPackageAssociations(project, model);
        m_context.g_oVeltraMediator->CloseProject(project);
    }
    mediator.RemoveModelUpgrade(model->ForeignPath());
    return true;
}

void AddinEventController::UpdateProjectOnCalderUpgrade(const com::LateBound& project,
                                                        const mc::Ptr<mc::IMorvaneModel>& model) {
    QString newPath;
    try {
        newPath = formparts::uncOf(model->getFileName());
    } catch (const com::Error& error) {
        showFailure(error);
        return;
    }
    UpdateReqsOnCalderUpgrade(project, model, newPath);
    UpdateDocsOnCalderUpgrade(project, model, newPath);
}

void AddinEventController::UpdateReqsOnCalderUpgrade(const com::LateBound& project,
                                                     const mc::Ptr<mc::IMorvaneModel>& model, const QString& newPath) {
    try {
        visitLinkedRequirements(project, model, [&](const mc::Ptr<mc::IMorvaneItem>& element, const com::LateBound& values,
                                                    const com::LateBound& requirement) {
            const com::LateBound modelPath =
                values.object("Item", QString::fromLatin1(modelling::backlink::kModelPath), kValueByLabel);
            if (modelPath && isCalderModelPath(modelPath.get("Text").toString()))
                modelPath.let("Text", newPath);
            if (element->IdentifyClass() == mc::ItemKind::UML_USECASE)
                UpdateNameText(element, requirement);
        });
    } catch (const com::Error& error) {
        showFailure(error);
    }
}

void AddinEventController::UpdateDocsOnCalderUpgrade(const com::LateBound& project,
                                                     const mc::Ptr<mc::IMorvaneModel>& model, const QString& newPath) {
    try {
        const com::LateBound documents = project.object("Documents");
        if (!documents)
            return;
        const ElementIndex elements(model);
        for (int32_t d = 1; d <= documents.get("Count").toLong(); ++d) {
            const com::LateBound items = documents.object("Item", d, kDocumentByPosition).object("CalderItems");
            if (!items)
                continue;
            for (int32_t i = 1; i <= items.get("Count").toLong(); ++i) {
                const com::LateBound item = items.object("Item", i, kItemByPosition);
                if (!isCalderModelPath(item.get("CtlUnitFile").toString()) ||
                    !elements.find(item.get("ItemKey").toString()))
                    continue;
                item.let("CtlUnitFile", newPath);
                item.call("Save");
            }
        }
    } catch (const com::Error& error) {
        showFailure(error);
    }
}

void AddinEventController::UpdateReqsOnMorvaneUpgrade(const com::LateBound& project,
                                                      const mc::Ptr<mc::IMorvaneModel>& model) {
    try {
        visitLinkedRequirements(project, model, [&](const mc::Ptr<mc::IMorvaneItem>& element, const com::LateBound&,
                                                    const com::LateBound& requirement) {
            if (element->IdentifyClass() == mc::ItemKind::UML_USECASE)
                UpdateNameText(element, requirement);
        });
    } catch (const com::Error& error) {
        showFailure(error);
    }
}

bool AddinEventController::ProcessOnMorvaneUpgradeSave(const mc::Ptr<mc::IMorvaneApplication>&) {
    MorvaneMediator& mediator = *m_context.g_oMorvaneMediator;
    Projects projects;
    QString missing;
    const MorvaneMediator::Model model = checkedCurrentModel(mediator, *this, projects, missing);
    for (int32_t i = 1; i <= projects.Count(); ++i) {
        const com::LateBound project = projects.Item(i);
        UpdateReqsOnMorvaneUpgrade(project, model);
        m_context.g_oVeltraMediator->CloseProject(project);
    }
    mediator.RemoveModelUpgrade(model->getFileName());
    return true;
}

}  // namespace morvaneaddin
