#pragma once

// The event controller's tests: the sample model and project of one engine, the menu controller
// and the project manager made, and the add-in controller started over them as the conduit
// starts it, so that the conduit's model and element events reach the event controller through it.
#include "morvanemediatorfixture.h"

#include "addincontroller.h"
#include "addinmenucontroller.h"
#include "addinprojectmanager.h"

#include "modelling/shared/backlinkattrs.h"

#include "morvane/modelfile.h"

namespace morvaneaddin::testing {

using repository::Engine;

// The message boxes' answers.
inline constexpr int kOk = 1;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;

// Test names by engine.
inline std::string engineName(const ::testing::TestParamInfo<repository::Engine>& info) {
    return info.param == repository::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

class EventControllerTest : public MorvaneAddinModelRepository {
protected:
    void SetUp() override {
        MorvaneAddinModelRepository::SetUp();
        context.g_oAddinMenuController = std::make_shared<AddinMenuController>(context);
        controller = com::makeObject<AddinController>(context, testing_env::processFolder());
        controller->Initialize(mc::ModProxy::GetApplication());
        ASSERT_EQ(context.g_oAddinController, controller.get());
        mc::ModProxy::SetAddinController(controller);
        files = com::LateBound(com::createObject(u"VlGeneralServices.Files"));
    }
    void TearDown() override {
        mc::ModProxy::SetAddinController({});
        if (controller) {
            controller->OnDeActivate();
            controller.reset();
        }
        MorvaneAddinModelRepository::TearDown();
    }

    mc::Ptr<mc::IMorvaneItem> item(const morvane::Element& element) { return itemOf(*model, element); }
    QString modelFileUnc() { return files.call("TranslatePathToUNC", model->fileName()).toString(); }
    const Actions& journal() { return context.g_oAddinProjectManager->GetModelActions(model->uniqueId()); }
    // The element associated with the project, the requirement and (when given) the document,
    // written as the add-in writes them, and both back links.
    void link(const morvane::Element& element, const com::LateBound& requirement, const com::LateBound& document) {
        const mc::Ptr<mc::IMorvaneItem> linked = item(element);
        const std::pair<mc::PropertyName, QString> values[] = {
            {mc::VeltraProjectPath, path},
            {mc::VELTRAPROJECTGUID, project.get("GUID").toString()},
            {mc::VELTRAREQUIREMENTID, requirement ? requirement.get("GUID").toString() : QString()},
            {mc::VELTRADOCUMENTGUID, document ? document.get("GUID").toString() : QString()},
        };
        for (const auto& [code, value] : values) {
            ASSERT_EQ(mediator().setElementPropValue(linked, QString::number(code), value), 0);
        }
        if (requirement) {
            ASSERT_TRUE(modelling::backlink::write(requirement, element.uniqueId(), modelFileUnc(),
                                                   VeltraMediator::ItemTypeToString(int32_t(linked->IdentifyClass()))));
        }
        if (document) {
            ASSERT_TRUE(context.g_oVeltraMediator->CreateDocBackLink(document, element.uniqueId()));
        }
    }
    QString backLinkOf(const com::LateBound& requirement) {
        return context.g_oVeltraMediator->ElementIDFromReq(requirement);
    }
    // The project opened again (closing the model closed it).
    void reopenProject() { project = com::LateBound{com::Ptr<com::Dispatchable>(sample.open())}; }
    // The element ids of the Calder items of the document of that GUID.
    QStringList documentLinks(const QString& documentGuid) {
        const com::LateBound fresh = project.object("Documents").object("Item", documentGuid, 7);
        const com::LateBound items = fresh.object("CalderItems");
        QStringList ids;
        for (int32_t i = 1; i <= items.get("Count").toLong(); ++i)
            ids.append(items.object("Item", i, 2).get("ItemKey").toString());
        return ids;
    }
    com::LateBound firstDocument() { return project.object("Documents").object("Item", 1, 2); }
    // The requirements of the "UC" type, in key order.
    QList<com::LateBound> useCaseRequirements() {
        QList<com::LateBound> found;
        for (auto it = sample.main().requirements.cbegin(); it != sample.main().requirements.cend(); ++it)
            if (it.key().startsWith(QStringLiteral("UC")) && it.key().size() > 2 && it.key().at(2).isDigit())
                found.append(project.object("GetRequirement", it.value(), 1, 2, 0));
        return found;
    }

    com::Ptr<AddinController> controller;
    com::LateBound files;
};

}  // namespace morvaneaddin::testing
