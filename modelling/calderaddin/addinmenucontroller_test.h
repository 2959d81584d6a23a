#pragma once

// The fixture of the context-menu commands' tests: the event controller's fixture with the
// document and requirement pickers served by the dialog broker in this process, and what the
// commands leave on both sides (the model and its file, the project database).
#include "addineventcontroller_test.h"

#include "addincontroller.h"
#include "addinmenucontroller.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "guiservice.h"
#include "testing/textfile.h"
#include "ui/form.h"
#include "vlguiservices/classids.h"

namespace calderaddin::testing {

class CalderAddinCommands : public CalderAddinEvents {
protected:
    static void SetUpTestSuite() {
        CalderAddinEvents::SetUpTestSuite();
        dialogs::testing::registerComponents(
            {dialogs::testing::Component::RequirementGUI, dialogs::testing::Component::DocumentGUI});
    }
    void SetUp() override {
        CalderAddinEvents::SetUp();
        // The dialog broker in this process, so that its pickers are this process's windows.
        broker = com::registerClassObject(vlguiservices::kClsidGUIService, QString::fromUtf16(vlguiservices::kProgIdGUIService),
                                          com::makeClassFactory<vlguiservices::GUIService>());
    }
    void TearDown() override {
        com::revokeClassObject(broker);
        CalderAddinEvents::TearDown();
    }
    // "Billing" tied to the sample project itself.
    void linkBillingToTheProject() {
        const CalderObject billing = model().getPackageById(ids.value(QStringLiteral("Billing")));
        billing.call(id::kElementSetToolProperty, kTool, QStringLiteral("VeltraProjectGuid"), project.get("GUID").toString(),
                     QStringLiteral("String"));
    }

    AddinMenuController& menu() { return *context.menuController; }
    void select(const char* name) { application_->session()->selectedUseCases() = {ids.value(QLatin1String(name))}; }
    QString backLinkItem() { return modelling::backlink::read(requirement, modelling::backlink::kItemId, 30); }

    // The paths of the use case's external documents in the model.
    QStringList externalDocuments(const CalderObject& element) {
        QStringList paths;
        const CalderObject documents = element.object(id::kUseCaseExternalDocuments);
        for (int32_t i = 1; i <= documents.count(); ++i)
            paths << documents.item(i).get(id::kExternalDocumentPath).toString();
        return paths;
    }
    // The model saved and read back from its file: the use case's link property there.
    QString savedProperty(const char* name, const char* tag) {
        app().object(id::kApplicationCurrentModel).call(id::kModelSave);
        calder::CalderSession reader;
        reader.open(modelPath);
        const morvane::Element* element = reader.openModel().find(ids.value(QLatin1String(name)));
        return element ? element->taggedValue(kTool, QLatin1String(tag)).value_or(QString()) : QStringLiteral("<none>");
    }
    // What the project database holds: the model file a document's item of the use case
    // records (null when there is no item), and a requirement's back-link value.
    QVariant storedItemFile(int32_t documentKey, const QString& itemKey) {
        return sample.mainDatabase().scalar(
            QStringLiteral("SELECT CTLUNITFILE FROM VLCALDERITEMS WHERE DOCUMENTID = ? AND ITEMKEY = ?"),
            {documentKey, itemKey});
    }
    QString storedBackLink(int32_t requirementKey, const char* label) {
        return sample.mainDatabase()
            .scalar(QStringLiteral("SELECT V.FIELDVALUE FROM VLUSERDEFINEDFIELDVALUES V, VLUSERDEFINEDFIELDS F "
                                   "WHERE F.ID = V.FIELDID AND V.REQUIREMENTID = ? AND F.LABEL = ?"),
                    {requirementKey, QString::fromLatin1(label)})
            .toString();
    }
    int documentCount() { return sample.mainDatabase().scalar(QStringLiteral("SELECT COUNT(*) FROM VLDOCUMENTS")).toInt(); }
    // The project's switch for changing requirement texts in documents, as stored.
    void allowDocumentTextEdits(bool on) {
        sample.mainDatabase().run(on ? QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS | 1")
                                     : QStringLiteral("UPDATE VLPROJECTS SET FLAGS = FLAGS & ~1"));
        project.call("Refresh", true);
    }

    com::ClassObjectCookie broker{};
};

}  // namespace calderaddin::testing
