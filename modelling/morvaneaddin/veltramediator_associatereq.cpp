// VeltraMediator: a requirement tied to a use case, and the type lookups of a project.
#include "veltramediator.h"

#include "action.h"
#include "addincontext.h"
#include "addineventcontroller.h"
#include "addinprojectmanager.h"
#include "modaddincontroller.h"
#include "morvanemediator.h"
#include "veltramediator_p.h"

#include "com/error.h"

#include <functional>

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;
using namespace lookup;
using modAddinController::ShowMessage;

namespace {

// The one IsSameModel result that makes AssociateReq refuse; every other value, including the 0 it
// starts from, lets the association go on.
constexpr int32_t kOtherModel = 8;
// Selector for the project's "DocType" member when the key is a GUID. It is separate from
// kLookupGuid, which only chooses the compared member in the two Exists lookups.
constexpr int32_t kDocTypeByGuid = 5;
// These three values index kMembers in ReqTypeExists, so their numbers and the order of that array
// must change together.
constexpr int32_t kLookupPrefix = 1;
constexpr int32_t kLookupGuid = 2;
constexpr int32_t kLookupName = 3;
constexpr int kOkOnly = 0;

constexpr qint32 kAssociateReqTitle = 715;
constexpr qint32 kRepositoryTitle = 255;
constexpr qint32 kAttributesTitle = 930;
constexpr qint32 kLockedUnitText = 1015;
constexpr qint32 kLockedModelText = 1020;
constexpr qint32 kOtherModelText = 1152;
constexpr qint32 kOtherModelPathText = 720;
constexpr qint32 kStillLinkedText = 700;
constexpr qint32 kRemoveLinkQuestion = 710;
constexpr qint32 kDocTypeMissingText = 1153;
constexpr qint32 kNoDocTypesText = 850;
constexpr qint32 kNotPlainText = 1055;
constexpr qint32 kNoAttributesRightText = 833;

// Whether a type of the collection has the value in the member the lookup names (case aside).
bool typeExists(const com::LateBound& types, const QString& value, const char* member) {
    const QString wanted = value.toUpper();
    const int32_t count = types.get("Count").toLong();
    // The collection counts from 1 and its last index is Count: with a Count of 3 the items 1, 2
    // and 3 are read, with 0 the loop is not entered.
    for (int32_t i = 1; i <= count; ++i)
        if (types.object("Item", i, kByName).get(member).toString().toUpper() == wanted)
            return true;
    return false;
}

// Runs one step whose repository or model error is passed over.
void tolerant(const std::function<void()>& step) {
    // Only com::Error is swallowed; any other exception reaches the caller. What a step assigned
    // before the error stays assigned, so callers set their results to a usable default first and
    // put the most needed assignment early in the step.
    try {
        step();
    } catch (const com::Error&) {
        // The step is skipped.
    }
}

}  // namespace

bool VeltraMediator::ReqTypeExists(const com::LateBound& oVeltraProj, const QString& sLookupValue, int32_t eLookup) {
    // Slot 0 is a filler because the lookups start at 1; the range check below keeps it, and
    // anything past the end, from being used.
    static constexpr const char* kMembers[] = {nullptr, "ReqPrefix", "GUID", "Name"};
    // A blank value never matches, so a type with an empty member is not reported as found.
    if (!oVeltraProj || sLookupValue.trimmed().isEmpty() || eLookup < kLookupPrefix || eLookup > kLookupName)
        return false;
    return typeExists(oVeltraProj.object("ReqTypes"), sLookupValue, kMembers[eLookup]);
}

bool VeltraMediator::DocTypeExists(const com::LateBound& oVeltraProj, const QString& sLookupValue, int32_t eLookup) {
    // A prefix lookup (1) answers False here instead of falling through to a comparison by name.
    if (!oVeltraProj || sLookupValue.trimmed().isEmpty() || (eLookup != kLookupGuid && eLookup != kLookupName))
        return false;
    return typeExists(oVeltraProj.object("DocTypes"), sLookupValue, eLookup == kLookupGuid ? "GUID" : "Name");
}

// Works in two phases. First come the checks and the user's answers, where a refusal returns
// False; then the use case's properties, the back link and the document are written. After the
// first try block a failing repository call only skips its own step, so each later decision rests
// on the default its variable was given.
bool VeltraMediator::AssociateReq(QString sProjPath, com::LateBound& oReq, const mc::Ptr<mc::IMorvaneItem>& oUseCase,
                                  bool bProjectMapping) {
    if (!oUseCase || !oReq || !m_context.g_oMorvaneMediator)
        return false;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    // Kept because sProjPath is replaced by its expanded form; the message about missing document
    // types shows the path as the caller passed it.
    const QString callerPath = sProjPath;
    const QString title = m_context.text(kAssociateReqTitle);
    QString requirementGuid;
    QString storedModel;
    mc::Ptr<mc::IMorvaneApplication> application;
    try {
        QString projectPath = model.getCalderEnvVarExpanded(sProjPath);
        sProjPath = projectPath;
        model.getMorvaneApplication(application);
        QString packageName;
        if (model.PackageIsLocked(packageName, oUseCase, {})) {
            QString modelName;
            model.getMorvaneModelName(modelName);
            ShowMessage(m_context.text(kLockedUnitText, packageName) + m_context.text(kLockedModelText, modelName),
                        modAddinController::kExclamation, title);
            return false;
        }
        // Read now because CreateReqBackLink may hand oReq back as Nothing; the GUID then serves
        // to fetch the requirement again and to fill the use case's property.
        requirementGuid = oReq.get("GUID").toString();
        storedModel = ModelNameFromReq(oReq);
    } catch (const com::Error&) {
        return false;
    }

    // From here on a failing call skips its step.
    const QString storedUnc = storedModel.isEmpty() ? QString() : uncOf(storedModel);
    // Without a stored model path the requirement has no back link, so there is no earlier tie to
    // check or remove.
    if (!storedUnc.isEmpty()) {
        int32_t same = 0;
        tolerant([&] { same = model.IsSameModel(oUseCase, oReq, {}); });
        if (same == kOtherModel) {
            ShowMessage(m_context.text(kOtherModelText) + m_context.text(kOtherModelPathText, storedUnc), kOkOnly, title);
            return false;
        }
        // Without an application or a current model, the linked element cannot be looked up and
        // the question below is not asked.
        const mc::Ptr<mc::IMorvaneModel> current = application ? application->CurrentModel() : nullptr;
        const QString linkedId = UseCaseIdFromReq(oReq);
        mc::Ptr<mc::IMorvaneItem> linked;
        if (current && !linkedId.isEmpty())
            linked = model.getMorvaneElementByID(linkedId, current);
        QString linkedRequirement;
        if (linked)
            tolerant([&] { linkedRequirement = linked->GetPropertyValue(mc::VELTRAREQUIREMENTID); });
        // The back link alone is not enough to ask: the element it names must still exist in the
        // current model and hold a requirement id itself. Any answer but Yes leaves that element
        // as it is and ends the method.
        if (!linkedRequirement.isEmpty()) {
            if (ShowMessage(m_context.text(kStillLinkedText, linked->Name()) + kLineBreak + m_context.text(kRemoveLinkQuestion),
                            modAddinController::kYesNoQuestion, title) != modAddinController::kAnswerYes)
                return false;
            model.setElementPropValue(linked, number(mc::VELTRAREQUIREMENTID), QString());
            model.setElementPropValue(linked, number(mc::REQUIREMENT), QString());
        }
    }
    tolerant([&] { oReq.call("Refresh", kRefreshAll); });
    com::LateBound project;
    tolerant([&] {
        // Assigned before the refresh, so that a failing refresh still leaves a project for the
        // steps below.
        project = oReq.object("Project");
        project.call("Refresh", true);
    });

    bool docBased = false;
    QString docTypeGuid, docTypeName;
    // A return inside the step leaves only the lambda; this flag carries the refusal out to the
    // method.
    bool refused = false;
    tolerant([&] {
        // A requirement that lives in a document takes that document's type, and the mapping is
        // not consulted.
        docBased = oReq.get("IsDocBased").toBool();
        if (docBased) {
            const com::LateBound type = oReq.object("Document").object("DocType");
            docTypeGuid = type.get("GUID").toString();
            docTypeName = type.get("Name").toString();
            return;
        }
        if (!bProjectMapping)
            return;
        // A mapping counts only when it points at the requirement's own project. The nested
        // package is asked first, then the model: with the package mapped to project A, the model
        // to B and the requirement in B, the model's document type is taken. A matching package
        // without a document type does not fall back to the model; the project's first type is
        // used.
        const QString reqProjectGuid = project.get("GUID").toString();
        QString path, guid, docType, reqType, candidate;
        if (model.getNestedPackagePath(path, guid, docType, reqType, oUseCase) && guid == reqProjectGuid)
            candidate = docType;
        else if (model.getModelProjectPath(path, guid, docType, reqType) && guid == reqProjectGuid)
            candidate = docType;
        if (!candidate.isEmpty()) {
            if (!DocTypeExists(project, candidate, kLookupGuid)) {
                ShowMessage(m_context.text(kDocTypeMissingText), modAddinController::kExclamation,
                            m_context.text(kRepositoryTitle));
                refused = true;
                return;
            }
            const com::LateBound type = project.object("DocType", candidate, kDocTypeByGuid);
            docTypeGuid = type.get("GUID").toString();
            docTypeName = type.get("Name").toString();
        } else if (project.object("DocTypes").get("Count").toLong() == 0) {
            ShowMessage(m_context.text(kNoDocTypesText, callerPath), modAddinController::kExclamation,
                        m_context.text(kRepositoryTitle));
            refused = true;
        } else {
            const com::LateBound type = project.object("DocType", 1, kByName);
            docTypeGuid = type.get("GUID").toString();
            docTypeName = type.get("Name").toString();
        }
    });
    if (refused)
        return false;

    QString projectGuid, projectName, reqTypeGuid, reqTypeText;
    tolerant([&] {
        projectGuid = project.get("GUID").toString();
        projectName = project.get("Name").toString();
        const com::LateBound type = oReq.object("ReqType");
        reqTypeGuid = type.get("GUID").toString();
        reqTypeText = type.get("ReqPrefix").toString() + QStringLiteral(": ") + type.get("Name").toString();
    });

    // Letter case is ignored: "Log In" and "log in" count as equal and raise no conflict.
    bool differs = false;
    tolerant([&] {
        differs = oUseCase->Name().toLower() != oReq.get("Name").toString().toLower() ||
                  oUseCase->Documentation().toLower() != oReq.get("Text").toString().toLower();
    });
    if (differs) {
        bool unusable = false;
        tolerant([&] {
            const bool nonText = oReq.get("TextContainsNonTextData").toBool();
            const bool textControls = modAddinController::HasControlChars(oReq.get("Text").toString(), true);
            const bool nameControls = modAddinController::HasControlChars(oReq.get("Name").toString(), false);
            unusable = nonText || textControls || nameControls;
        });
        if (unusable) {
            ShowMessage(m_context.text(kNotPlainText), modAddinController::kExclamation, m_context.text(kRepositoryTitle));
            return false;
        }
        // Stays False without an event controller or when the conflict handling raises, so an
        // unsettled difference ends the method before the use case's own properties are written.
        bool settled = false;
        tolerant([&] {
            QString name, text;
            if (m_context.g_oAddinEventController)
                settled = m_context.g_oAddinEventController->ProcessUseCaseNameConflict(
                    oReq, oUseCase, uncOf(project.get("VLSFilepath").toString()), bProjectMapping, name, text);
            if (settled && bProjectMapping && m_context.g_oAddinProjectManager) {
                m_context.g_oAddinProjectManager->m_sReqNameChanged = name;
                m_context.g_oAddinProjectManager->m_sReqTextChanged = text;
            }
        });
        if (!settled)
            return false;
    }

    // Only a project mapping records the project on the use case; the path is stored in UNC form,
    // and an empty one stays empty.
    if (bProjectMapping) {
        if (!sProjPath.isEmpty())
            sProjPath = uncOf(sProjPath);
        model.setElementPropValue(oUseCase, number(mc::VeltraProjectPath), sProjPath);
        model.setElementPropValue(oUseCase, number(mc::VELTRAPROJECTGUID), projectGuid);
        model.setElementPropValue(oUseCase, number(mc::PROJECTNAME), projectName);
    }
    model.setElementPropValue(oUseCase, number(mc::VELTRAREQTYPE), reqTypeGuid);
    model.setElementPropValue(oUseCase, number(mc::REQUIREMENTTYPE), reqTypeText);
    // Without a document and without a mapping no document type was determined, so the stored one
    // is left alone instead of being overwritten with empty text.
    if (docBased || bProjectMapping) {
        model.setElementPropValue(oUseCase, number(mc::VELTRADOCTYPE), docTypeGuid);
        model.setElementPropValue(oUseCase, number(mc::DOCUMENTYPE), docTypeName);
    }

    // The back link is kept in attributes of the requirement type, so they must exist before
    // CreateReqBackLink runs. Missing ones are created only when the user may change the project's
    // structure.
    bool attributesRefused = false;
    tolerant([&] {
        const com::LateBound type = oReq.object("ReqType");
        if (CalderAttrsExist(type))
            return;
        if (ProjectStructureRights(sProjPath, projectGuid, project)) {
            CreateCalderAttrs(type);
            return;
        }
        ShowMessage(m_context.text(kNoAttributesRightText, oReq.get("Tag", kTagForMessages).toString()) + kLineBreak +
                        m_context.text(kNoRightText),
                    modAddinController::kExclamation, m_context.text(kAttributesTitle));
        attributesRefused = true;
    });
    // The properties written above are taken back through clearElementMapping, which is told
    // whether the use case has a document.
    if (attributesRefused) {
        const bool hasDocument = !oUseCase->GetPropertyValue(mc::VELTRADOCUMENTGUID).trimmed().isEmpty();
        model.clearElementMapping(oUseCase, hasDocument);
        return false;
    }

    // Passed explicitly because CreateReqBackLink takes an empty id to mean the selected element.
    const QString useCaseId = oUseCase->GetUniqueID();
    tolerant([&] { CreateReqBackLink(sProjPath, oReq, useCaseId, kUseCaseKind, project); });
    tolerant([&] { recordLink(sProjPath, oUseCase, requirementGuid, ElementRequirement, true); });
    // The back link read the requirement again; it may be Nothing after a failure there.
    if (!oReq)
        tolerant([&] { oReq = project.object("GetRequirement", requirementGuid, kRequirementByGuid, kLookupWeight, 0); });
    tolerant([&] {
        if (!docBased)
            return;
        // A use case that already has a document keeps it; only one without a document GUID is
        // tied to the requirement's document.
        if (oUseCase->GetPropertyValue(mc::VELTRADOCUMENTGUID).trimmed().isEmpty())
            AssociateDocSilent(sProjPath, oUseCase, oReq);
        if (const com::LateBound document = oReq.object("Document"))
            SaveDocument(document);
    });
    // Uses the GUID read at the start, so it does not depend on the state of oReq after the back
    // link.
    model.setElementPropValue(oUseCase, number(mc::VELTRAREQUIREMENTID), requirementGuid);
    QString tag;
    tolerant([&] { tag = oReq.get("Tag", kTagWithPrefix).toString(); });
    model.setElementPropValue(oUseCase, number(mc::REQUIREMENT), tag);
    return true;
}

}  // namespace morvaneaddin
