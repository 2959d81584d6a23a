/*
 * Sets up the two sides that the event tests compare: a sample project whose requirements can hold
 * back links, and a modeller with a small model file. SetUp extends the project's database, lets
 * the base class start the add-in, then opens project and model and picks one requirement.
 * modeller() builds the model file and fills ids and modelPath, so it must have run before
 * openModel() or useCase() is used. The helpers share one application, so after another model is
 * opened useCase() searches that one. Events are raised by calling the controller directly, in the
 * order a test chooses.
 */
#pragma once

// The fixture of the event controller's tests: the sample project opened through the add-in and
// the stand-in model "shop.mdl" open in the modeller.
#include "veltramediator_test.h"

#include "action.h"
#include "addineventcontroller.h"
#include "addinprojectmanager.h"
#include "calderdispids.h"
#include "caldermediator.h"
#include "modaddincontroller.h"

#include "calder/calderobjects.h"
#include "calder/caldersession.h"
#include "modelling/shared/backlinkattrs.h"
#include "morvane/metamodel.h"
#include "morvane/modelfile.h"
#include "repository/sample/samplebuilder.h"

namespace calderaddin::testing {

namespace id = dispid;

// These equal the Windows message box results IDOK, IDYES and IDNO.
inline constexpr int kOk = 1;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
inline const QString kTool = QStringLiteral("Veltra");
// Unlike the ids collected from the model, so a back link that was left alone can be told from one
// written again.
inline const QString kOldId = QStringLiteral("old-id");

class CalderAddinEvents : public CalderAddinMediator {
protected:
    void SetUp() override {
        // Added for every requirement type and before the project is opened below, so the opened
        // project already has the back link attributes.
        for (const char* label : modelling::backlink::kLabels)
            repository::sample::addTextAttribute(sample.mainDatabase(), sample.main(), QLatin1String(label),
                                                 sample.main().requirementTypes.keys());
        CalderAddinMediator::SetUp();
        QString path = sample.mainPath();
        // On failure this leaves SetUp at once, and GoogleTest then skips the test body, so no
        // test runs with an empty project.
        ASSERT_EQ(mediator().getVeltraProjectFromPath(path, project), 0);
        openModel();
        requirement = looseRequirement();
    }
    // "shop.mdl": "Pay" in the Use Case View, the package "Billing" stored apart (linked to the
    // project) with "Invoice", and "One" and "Two" shown on class diagrams.
    CalderObject modeller() override {
        // A session of its own, used only to write the file. The application returned below has
        // not opened the model yet; openModel() does that.
        calder::CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& view = *model.root().ownedElements()[0];
        // Files the new id under the name. The package and the diagrams go into the same map, so a
        // name may be used only once among all of them.
        const auto useCase = [&](morvane::Element& owner, const char* name) -> morvane::Element& {
            morvane::Element& made = model.createElement(owner, morvane::metaclass::kUseCase);
            model.setText(made, morvane::TextField::Name, QLatin1String(name));
            ids.insert(QLatin1String(name), made.uniqueId());
            return made;
        };
        useCase(view, "Pay");
        morvane::Element& billing = model.createElement(view, morvane::metaclass::kPackage);
        model.setText(billing, morvane::TextField::Name, QStringLiteral("Billing"));
        // The link sits on the package and not on Invoice, which lets a test check that it is
        // found from the use case by way of its unit.
        model.setTaggedValue(billing, kTool, QStringLiteral("VeltraProjectPath"), sample.mainPath());
        model.setTaggedValue(billing, kTool, QStringLiteral("VeltraProjectGuid"), QStringLiteral("{BILLING}"));
        model.setTaggedValue(billing, kTool, QStringLiteral("VeltraDocType"), QStringLiteral("{DT}"));
        ids.insert(QStringLiteral("Billing"), billing.uniqueId());
        useCase(billing, "Invoice");
        morvane::addUnit(model, billing, QStringLiteral("Billing.cat"));
        // "One" on the diagram "Main", "Two" on "Main" and "Detail".
        const morvane::Element& one = useCase(view, "One");
        const morvane::Element& two = useCase(view, "Two");
        for (const char* name : {"Main", "Detail"}) {
            morvane::Element& diagram = model.createElement(view, morvane::metaclass::kDiagram);
            model.setText(diagram, morvane::TextField::Name, QLatin1String(name));
            ids.insert(QLatin1String(name), diagram.uniqueId());
            morvane::addView(model, diagram, two);
            if (QLatin1String(name) == QLatin1String("Main"))
                morvane::addView(model, diagram, one);
        }
        modelPath = QDir(sample.folder()).filePath(QStringLiteral("shop.mdl"));
        // Must stay after the last change to the model, as openModel() reads this file.
        session.save(modelPath);
        return CalderObject(application_);
    }
    void openModel() {
        const CalderObject application(application_);
        application.call(id::kApplicationOpenModelFile, modelPath, true);
        events().ProcessOnOpenModel(application);
    }
    // A model never saved, opened; then saved under a name as the user would before the save event.
    void openNewModelAndName() {
        // The open event runs while the model has no name, and the save that follows gives it one
        // without telling the controller. That state is what makes the next save event a first
        // save.
        application_->session()->create();
        events().ProcessOnOpenModel(CalderObject(application_));
        application_->session()->save(QDir(sample.folder()).filePath(QStringLiteral("new.mdl")));
    }
    AddinEventController& events() { return *context.eventController; }
    CalderMediator& model() { return *context.calderMediator; }
    CalderObject app() { return CalderObject(application_); }
    CalderObject useCase(const char* name) { return model().getCalderUseCaseByID(ids.value(QLatin1String(name))); }
    QString property(const CalderObject& element, const char* name) {
        return element.call(id::kElementGetToolProperty, kTool, QLatin1String(name)).toString();
    }
    void link(const CalderObject& element, const char* name, const QString& value) {
        element.call(id::kElementSetToolProperty, kTool, QLatin1String(name), value, QStringLiteral("String"));
    }
    // The sample's plain requirements outside documents, in the order they were made.
    com::LateBound looseRequirement(int skip = 0) {
        // The skip count is tested last, so only requirements that pass the other conditions use
        // it up. With skip 1 the first match sees 1, lowers it to 0 and is passed over; the second
        // sees 0 and is returned.
        for (const int32_t key : sample.main().requirementKeys) {
            const com::LateBound r = project.object("GetRequirement", key, int32_t(1), int32_t(2), int32_t(0));
            if (r && !r.get("IsDocBased").toBool() && !r.get("TextContainsNonTextData").toBool() &&
                !modAddinController::HasControlChars(r.get("Text").toString()) && skip-- == 0)
                return r;
        }
        // Reached when fewer than skip + 1 requirements qualify; the caller then gets an empty
        // object.
        return {};
    }
    com::LateBound coreDocument() { return project.object("Document", QStringLiteral("Core Requirements"), int32_t(3)); }
    bool documentLinks(const com::LateBound& document, const QString& useCaseId) {
        const com::LateBound items = document.object("CalderItems");
        for (int32_t i = 1; i <= items.get("Count").toLong(); ++i) {
            // Matches on the use case id alone, whatever model path the link carries.
            if (items.object("Item", i, int32_t(2)).get("ItemKey").toString() == useCaseId)
                return true;
        }
        return false;
    }
    QStringList pending() {
        QStringList all;
        // GetAction() may give a null pointer, which counts as no entries. Otherwise each entry
        // becomes "type/code", such as "0/3" for a changed requirement text.
        if (const Actions* actions = context.projectManager->GetAction())
            for (const Action& action : *actions)
                all << QStringLiteral("%1/%2").arg(action.ActionType).arg(action.ActionCode);
        return all;
    }

    com::Ptr<calder::CalderApplication> application_ = com::makeObject<calder::CalderApplication>();
    QHash<QString, QString> ids;
    QString modelPath;
    com::LateBound project;
    // A sample requirement outside documents.
    com::LateBound requirement;
};

}  // namespace calderaddin::testing
