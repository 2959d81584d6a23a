#pragma once

// The requirement-link commands over the real model side and repository side on both engines:
// the sample model and projects, the menu controller in the shared references, requirements of
// the "UC" type (which has the back-link attributes) made and linked as the association does.
#include "morvanemediatorfixture.h"

#include "action.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"

#include "modelling/shared/backlinkattrs.h"

#include <QMap>

namespace morvaneaddin {

constexpr int kOk = 1;
constexpr int kYes = 6;
constexpr int kNo = 7;

class MorvaneAddinMenuLinks : public MorvaneAddinModelRepository {
protected:
    void SetUp() override {
        MorvaneAddinModelRepository::SetUp();
        menu = std::make_shared<AddinMenuController>(context);
        context.g_oAddinMenuController = menu;
        projectGuid = project.get("GUID").toString();
    }

    MorvaneMediator::Item item(const morvane::Element& element) { return itemOf(*model, element); }

    // A new saved requirement of the "UC" type.
    com::LateBound newRequirement(const QString& name, const QString& text = QStringLiteral("Text")) {
        const com::LateBound made = com::LateBound::of(project.call(
            "CreateRequirement", name, text, QStringLiteral("UC"), 4, QString(), QString(), 0, 0));
        made.call("Save");
        return requirementOf(made.get("GUID").toString());
    }
    com::LateBound requirementOf(const QString& guid) {
        project.call("Refresh", true);
        return project.object("GetRequirement", guid, 9, 4, 0);
    }
    QString backLinkOf(const QString& guid) {
        return modelling::backlink::read(requirementOf(guid), modelling::backlink::kItemId, 30);
    }

    // The element tied to the project and the requirement on both sides, as the association
    // writes them (the type's values too: the environment clears a set's hidden values only while
    // one of its shown values is left).
    void link(const morvane::Element& element, const com::LateBound& requirement) {
        const MorvaneMediator::Item linked = item(element);
        ASSERT_TRUE(linked->CreateProperty(mc::VeltraProjectPath, path));
        ASSERT_TRUE(linked->CreateProperty(mc::VELTRAPROJECTGUID, projectGuid));
        ASSERT_TRUE(linked->CreateProperty(mc::PROJECTNAME, project.get("Name").toString()));
        const com::LateBound type = requirement.object("ReqType");
        ASSERT_TRUE(linked->CreateProperty(mc::VELTRAREQTYPE, type.get("GUID").toString()));
        ASSERT_TRUE(linked->CreateProperty(mc::REQUIREMENTTYPE, type.get("ReqPrefix").toString() + QStringLiteral(": ") +
                                                                    type.get("Name").toString()));
        ASSERT_TRUE(linked->CreateProperty(mc::VELTRAREQUIREMENTID, requirement.get("GUID").toString()));
        ASSERT_TRUE(linked->CreateProperty(mc::REQUIREMENT, requirement.get("Tag", 2).toString()));
        com::LateBound written = requirement;
        ASSERT_TRUE(context.g_oVeltraMediator->CreateReqBackLink(path, written, element.uniqueId(),
                                                                 int32_t(linked->IdentifyClass()), project));
    }

    // The association properties the element holds, by number.
    QMap<int, QString> propsOf(const morvane::Element& element) {
        QMap<int, QString> held;
        const MorvaneMediator::Item of = item(element);
        for (int number = mc::VeltraProjectPath; number <= mc::REQUIREMENT; ++number) {
            const QString value = of->GetPropertyValue(static_cast<mc::PropertyName>(number));
            if (!value.isEmpty())
                held.insert(number, value);
        }
        return held;
    }

    // The model's requirement back-link action for the element and requirement; nullptr.
    Action* linkAction(const morvane::Element& element, const QString& guid) {
        return context.g_oAddinProjectManager->GetActiveAction(currentModel()->GetUniqueID(), path,
                                                               element.uniqueId(), guid, ElementRequirement,
                                                               ActionReqBackLink);
    }

    QStringList shownPrompts() {
        QStringList prompts;
        for (const auto& shown : harness.messageBoxes().shown())
            prompts.append(shown.request.prompt);
        return prompts;
    }

    std::shared_ptr<AddinMenuController> menu;
    QString projectGuid;
};

}  // namespace morvaneaddin
