// VeltraMediator: the back-link attributes of a requirement type, whether a requirement is
// mapped, and a document's requirements that are not.
#include "veltramediator.h"

#include "addincontext.h"
#include "backlink.h"
#include "modaddincontroller.h"

#include "com/error.h"
#include "ui/combobox.h"
#include "ui/listbox.h"

#include <array>

namespace calderaddin {

namespace {

constexpr int32_t kRefreshAll = 30;
constexpr int32_t kAttrByPosition = 2;
constexpr int32_t kByPosition = 3;
constexpr int32_t kTypeByName = 2;
constexpr int32_t kRequirementsOfDocument = 10;
constexpr int32_t kLookupWeight = 2;
constexpr int32_t kPageSize = 1000;
constexpr int32_t kResultMode = 2;
constexpr int32_t kTextDataType = 1;
constexpr int32_t kTagWithPrefix = 2;
constexpr int32_t kStructureRights = 3;
constexpr std::array<const char*, 3> kLabels{kCalderItemId, kCalderModelPath, kCalderType};

// The first attribute value of the requirement whose label `matches`; Nothing when none.
com::LateBound findAttrValue(const com::LateBound& requirement, const std::function<bool(const QString&)>& matches) {
    requirement.call("Refresh", kRefreshAll);
    const com::LateBound values = requirement.object("AttrValues");
    if (!values)
        return {};
    const int32_t count = values.get("Count").toLong();
    for (int32_t i = 1; i <= count; ++i) {
        const com::LateBound value = values.object("Item", i, kAttrByPosition);
        if (matches(value.get("Label").toString()))
            return value;
    }
    return {};
}

}  // namespace

bool VeltraMediator::CalderAttrsExist(const com::LateBound& oReqType) {
    try {
        const com::LateBound attrs = oReqType.object("Attrs");
        const int32_t count = attrs.get("Count").toLong();
        int found = 0;
        for (int32_t i = 1; i <= count; ++i) {
            const QString label = attrs.object("Item", i, kByPosition).get("Label").toString();
            for (const char* wanted : kLabels)
                if (label == QLatin1String(wanted))
                    ++found;
            if (found > 2)
                return true;
        }
        return false;
    } catch (const com::Error&) {
        return false;
    }
}

bool VeltraMediator::CreateCalderAttrs(const com::LateBound& oReqType) {
    try {
        const com::LateBound attrs = oReqType.object("Attrs");
        for (const char* label : kLabels) {
            try {
                attrs.object("Add", QString::fromLatin1(label), true, false, kTextDataType, QString(), 0).let("Hidden", true);
            } catch (const com::Error&) {
            }
        }
        oReqType.object("Project").call("Save");
        return true;
    } catch (const com::Error& e) {
        modAddinController::ReportError(m_context.texts(), QStringLiteral("VlCalderAddIn - CreateCalderAttrs"), e.number());
        return false;
    }
}

bool VeltraMediator::ProjectStructureRights(QString sProjectFile, com::LateBound oProject) {
    try {
        if (!oProject)
            getVeltraProjectFromPath(sProjectFile, oProject);
        if (!oProject)
            return false;
        RefreshLoggedInUser(oProject);
        return oProject.get("Permissions").toLong() >= kStructureRights;
    } catch (const com::Error& e) {
        modAddinController::ReportError(m_context.texts(), QStringLiteral("VlCalderAddIn - ProjectStructureRights"),
                                        e.number());
        return false;
    }
}

com::LateBound VeltraMediator::getReqTypeByName(const QString& sReqTypeName, QString sProjectFile) {
    try {
        com::LateBound project;
        getVeltraProjectFromPath(sProjectFile, project);
        if (!project)
            return {};
        return project.object("ReqTypes").object("Item", sReqTypeName, kTypeByName);
    } catch (const com::Error&) {
        return {};
    }
}

bool VeltraMediator::IsReqMapped(const com::LateBound& oRequirement) {
    try {
        const com::LateBound value =
            findAttrValue(oRequirement, [](const QString& label) { return label == QLatin1String(kCalderItemId); });
        return value && !value.get("Text").toString().isEmpty();
    } catch (const com::Error&) {
        return false;
    }
}

QString VeltraMediator::UseCaseIdFromReq(const com::LateBound& oRequirement) {
    try {
        const com::LateBound value = findAttrValue(oRequirement, [](const QString& label) {
            return label.compare(QLatin1String(kCalderItemId), Qt::CaseInsensitive) == 0;
        });
        return value ? value.get("Text").toString() : QString();
    } catch (const com::Error&) {
        return {};
    }
}

void VeltraMediator::forEachRequirementOfDocument(const com::LateBound& document,
                                                  const std::function<bool(const com::LateBound&)>& visit) {
    const com::LateBound requirements =
        document.object("Project").object("GetRequirements", document.get("Key").toLong(), kRequirementsOfDocument,
                                          kLookupWeight, 0, kPageSize, kResultMode);
    const int32_t count = requirements.get("Count").toLong();
    for (int32_t i = 1; i <= count; ++i)
        if (!visit(requirements.object("Item", i, kByPosition)))
            return;
}

bool VeltraMediator::UnMappedReqsInDoc(const com::LateBound& oDocument) {
    if (!oDocument)
        return false;
    try {
        bool unmapped = false;
        forEachRequirementOfDocument(oDocument, [&](const com::LateBound& requirement) {
            unmapped = !IsReqMapped(requirement);
            return !unmapped;
        });
        return unmapped;
    } catch (const com::Error&) {
        return false;
    }
}

bool VeltraMediator::LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ListBox& list) {
    return forEachUnmappedRequirement(oDocument, [&](const QString& entry, qint32 key) {
        list.addItem(entry);
        list.setItemData(list.newIndex(), key);
    });
}

bool VeltraMediator::LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ComboBox& list) {
    return forEachUnmappedRequirement(oDocument, [&](const QString& entry, qint32 key) { list.addItem(entry, key); });
}

bool VeltraMediator::forEachUnmappedRequirement(const com::LateBound& oDocument,
                                                const std::function<void(const QString&, qint32)>& add) {
    if (!oDocument)
        return false;
    try {
        forEachRequirementOfDocument(oDocument, [&](const com::LateBound& requirement) {
            if (!IsReqMapped(requirement))
                add(requirement.get("Tag", kTagWithPrefix).toString() + QStringLiteral(": ") +
                        requirement.get("Text").toString(),
                    requirement.get("Key").toLong());
            return true;
        });
        return true;
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
