// A test add-in sees every slot with its arguments in order; fault switches by object and id.
#include "calder/calderdriver.h"

#include "morvane/metamodel.h"
#include "morvane/modelfile.h"

#include "com/activation.h"
#include "com/classfactory.h"
#include "com/error.h"
#include "testing/testenvironment.h"
#include "win/registry.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace calder {
namespace {

constexpr char kProgId[] = "CalderTest.AddinController";

QString id(const com::Variant& object) {
    const ObjectPtr target = object.toObject();
    return target ? com::callMethod(*target, "GetUniqueID").toString() : QStringLiteral("Nothing");
}

// Records each slot; builds its menus as the add-in controller does and disables one item
// before each use-case menu; saves again from inside a save event.
class RecordingAddin final : public com::AutomationObject<RecordingAddin> {
public:
    static inline QStringList calls;
    static inline bool saveFromSaveEvent = false;

    void onActivate(const com::Variant& app) { calls.append(QStringLiteral("OnActivate ") + typeOf(app)); }
    void onDeActivate(const com::Variant&) { calls.append(QStringLiteral("OnDeActivate")); }
    int16_t setupContextMenu(const com::Variant& app) {
        calls.append(QStringLiteral("SetupContextMenu"));
        const ObjectPtr addin = com::callMethod(*com::getProperty(*com::getProperty(*app.toObject(), "AddinManager").toObject(), "Addins").toObject(),
                                                "Item", QStringLiteral("Veltra"))
                                    .toObject();
        com::callMethod(*addin, "AddContextMenuItem", int16_t{3}, QStringLiteral("Separator"), QString());
        m_openDocument =
            com::callMethod(*addin, "AddContextMenuItem", int16_t{3}, QStringLiteral("Open Document"), QStringLiteral("OpenDocument"))
                .toObject();
        com::callMethod(*addin, "AddContextMenuItem", int16_t{2}, QStringLiteral("Associate"), QStringLiteral("AssocPackage"));
        return 0;
    }
    bool onEnableContextMenuItems(const com::Variant&, int16_t kind) {
        calls.append(QStringLiteral("OnEnableContextMenuItems %1").arg(kind));
        if (kind == 3) {
            com::letProperty(*m_openDocument, "State", int32_t{0});
        }
        return false;
    }
    int16_t onSelectedContextMenuItem(const com::Variant&, const QString& name) {
        calls.append(QStringLiteral("OnSelectedContextMenuItem ") + name);
        return 0;
    }
    bool onOpenModel(const com::Variant&) {
        calls.append(QStringLiteral("OnOpenModel"));
        return true;
    }
    bool onCloseModel(const com::Variant&) {
        calls.append(QStringLiteral("OnCloseModel"));
        return true;
    }
    com::Variant onSaveModel(const com::Variant& app, const com::Variant& unit, bool ignoreSubUnits) {
        calls.append(QStringLiteral("OnSaveModel %1 %2").arg(id(unit)).arg(ignoreSubUnits));
        if (saveFromSaveEvent) {
            com::callMethod(*com::getProperty(*app.toObject(), "CurrentModel").toObject(), "Save");
        }
        return com::Variant(int16_t{0});
    }
    com::Variant onCancelModel(const com::Variant&, const com::Variant& unit) {
        calls.append(QStringLiteral("OnCancelModel ") + id(unit));
        return com::Variant(int16_t{0});
    }
    com::Variant onModifiedModelElement(const com::Variant&, const com::Variant& item, int16_t reason) {
        calls.append(QStringLiteral("OnModifiedModelElement %1 %2").arg(id(item)).arg(reason));
        return {};
    }
    com::Variant onDeletedModelElement(const com::Variant&, const com::Variant& item) {
        calls.append(QStringLiteral("OnDeletedModelElement ") + id(item));
        return {};
    }
    bool onModifiedExternalDoc(const com::Variant&, const com::Variant& document, int16_t reason) {
        calls.append(QStringLiteral("OnModifiedExternalDoc %1 %2").arg(id(document)).arg(reason));
        return true;
    }

    static const com::DispatchTable& dispatchTable() {
        static const auto table = com::DispatchTable::of<RecordingAddin>()
                                      .method("SetupContextMenu", &RecordingAddin::setupContextMenu)
                                      .method("OnDeletedModelElement", &RecordingAddin::onDeletedModelElement)
                                      .method("OnModifiedModelElement", &RecordingAddin::onModifiedModelElement)
                                      .method("OnOpenModel", &RecordingAddin::onOpenModel)
                                      .method("OnCloseModel", &RecordingAddin::onCloseModel)
                                      .method("OnSelectedContextMenuItem", &RecordingAddin::onSelectedContextMenuItem)
                                      .method("OnDeActivate", &RecordingAddin::onDeActivate)
                                      .method("OnActivate", &RecordingAddin::onActivate)
                                      .method("OnSaveModel", &RecordingAddin::onSaveModel)
                                      .method("OnCancelModel", &RecordingAddin::onCancelModel)
                                      .method("OnModifiedExternalDoc", &RecordingAddin::onModifiedExternalDoc)
                                      .method("OnEnableContextMenuItems", &RecordingAddin::onEnableContextMenuItems);
        return table;
    }

private:
    static QString typeOf(const com::Variant& value) { return value.toObject() ? value.toObject()->typeName() : QStringLiteral("Nothing"); }

    ObjectPtr m_openDocument;
};

class CalderStandInAddins : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingAddin::calls.clear();
        RecordingAddin::saveFromSaveEvent = false;
        win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(AddinHost::kAddinsKey), QStringLiteral("Veltra"),
                         QString::fromLatin1(kProgId));
        win::writeString(win::HKEY_CURRENT_USER, QString::fromLatin1(AddinHost::kAddinsKey), QStringLiteral("Broken"),
                         QStringLiteral("CalderTest.NotRegistered"));
        const QString base = testing_env::freshFolder(QStringLiteral("addins"));
        path = base + QStringLiteral("/model.mdl");
        CalderSession session;
        morvane::Model& model = session.create();
        morvane::Element& useCase = model.createElement(*model.root().ownedElements()[0], morvane::metaclass::kUseCase);
        model.setText(useCase, morvane::TextField::Name, QStringLiteral("Log on"));
        morvane::Element& document = model.createElement(useCase, morvane::metaclass::kExternalDocument);
        model.setText(document, morvane::TextField::Location, QStringLiteral("C:\\a.docx"));
        useCaseId = useCase.uniqueId();
        documentId = document.uniqueId();
        session.save(path);
    }
    void TearDown() override {
        com::revokeClassObject(cookie);
        win::regDeleteTree(win::HKEY_CURRENT_USER, QString::fromLatin1(AddinHost::kAddinsKey));
    }

    com::ClassObjectCookie cookie = com::registerClassObject(com::Guid::literal("{5A3E0000-0000-4000-8000-0000000000D1}"),
                                                             QString::fromLatin1(kProgId), com::makeClassFactory<RecordingAddin>());
    QString path;
    QString useCaseId;
    QString documentId;
};

TEST_F(CalderStandInAddins, ATestAddinSeesEverySlotWithItsArgumentsInOrder) {
    CalderDriver driver;
    driver.start();
    EXPECT_TRUE(driver.session().log().filter(QStringLiteral("LoadFailed Broken")).size() == 1);
    driver.openModel(path);
    const QString rootId = driver.session().openModel().root().uniqueId();
    const std::vector<ContextMenuItem> useCaseMenu = driver.showContextMenu(3);
    ASSERT_EQ(useCaseMenu.size(), 2u);
    EXPECT_EQ(useCaseMenu[1].internalName, QStringLiteral("OpenDocument"));
    EXPECT_EQ(useCaseMenu[1].state, 0);
    EXPECT_EQ(driver.showContextMenu(2).size(), 1u);
    driver.pick(QStringLiteral("OpenDocument"));
    driver.rename(useCaseId, QStringLiteral("Sign on"));
    driver.openExternalDocument(documentId);
    driver.deleteExternalDocument(documentId);
    RecordingAddin::saveFromSaveEvent = true;
    driver.saveModel();
    driver.deactivateAddins();
    driver.activateAddins();
    driver.deleteElement(useCaseId);
    driver.closeModel();
    driver.exit();

    const QStringList expected{
        QStringLiteral("OnActivate CalderApplication"),
        QStringLiteral("SetupContextMenu"),
        QStringLiteral("OnOpenModel"),
        QStringLiteral("OnEnableContextMenuItems 3"),
        QStringLiteral("OnEnableContextMenuItems 2"),
        QStringLiteral("OnSelectedContextMenuItem OpenDocument"),
        QStringLiteral("OnModifiedModelElement %1 1").arg(useCaseId),
        QStringLiteral("OnModifiedExternalDoc %1 3").arg(documentId),
        QStringLiteral("OnModifiedExternalDoc %1 2").arg(documentId),
        QStringLiteral("OnSaveModel %1 0").arg(rootId),
        QStringLiteral("OnDeActivate"),
        QStringLiteral("OnActivate CalderApplication"),
        QStringLiteral("OnDeletedModelElement ") + useCaseId,
        QStringLiteral("OnCloseModel"),
        QStringLiteral("OnDeActivate"),
    };
    EXPECT_EQ(RecordingAddin::calls.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(CalderStandInAddins, SavingAModelWithoutAFileAndCancellingTellsTheAddins) {
    CalderDriver driver;
    driver.start();
    driver.session().create();
    RecordingAddin::calls.clear();
    driver.saveModel();
    ASSERT_EQ(RecordingAddin::calls.size(), 1);
    EXPECT_TRUE(RecordingAddin::calls[0].startsWith(QStringLiteral("OnCancelModel ")));
    const QString target = QFileInfo(path).absolutePath() + QStringLiteral("/new.mdl");
    driver.saveModel(target);
    EXPECT_EQ(driver.session().openModel().fileName(), target);
}

TEST(CalderStandInFaults, MembersFailByObjectAndDispatchIdFromTheirNthCall) {
    const QString base = testing_env::freshFolder(QStringLiteral("faults"));
    CalderDriver driver;
    driver.session().create();
    driver.session().save(base + QStringLiteral("/model.mdl"));
    const ObjectPtr application = driver.application();
    CalderFaultPlan& faults = driver.session().faults();

    faults.raise(QStringLiteral("CalderApplication"), 209, com::objectError(0x301), 2);
    EXPECT_TRUE(com::getProperty(*application, "CurrentModel").toObject());
    EXPECT_THROW(com::getProperty(*application, "CurrentModel"), com::Error);

    faults.clearAll();
    const ObjectPtr model = com::getProperty(*application, "CurrentModel").toObject();
    const ObjectPtr view = com::getProperty(*model, "UseCaseViewCategory").toObject();
    faults.raise(QStringLiteral("CalderCategory"), 448, static_cast<int32_t>(0x8004047E));
    try {
        com::callMethod(*view, "NewUseCase", QStringLiteral("Pay"));
        ADD_FAILURE() << "NewUseCase did not raise";
    } catch (const com::Error& error) {
        EXPECT_EQ(static_cast<uint32_t>(error.number()), 0x8004047Eu);
    }
    faults.clearAll();
    const ObjectPtr useCase = com::callMethod(*view, "NewUseCase", QStringLiteral("Pay")).toObject();
    faults.giveFalse(QStringLiteral("CalderUseCase"), 127);
    EXPECT_FALSE(com::callMethod(*useCase, "SetToolProperty", QStringLiteral("Veltra"), QStringLiteral("A"), QStringLiteral("1"),
                                 QStringLiteral("String"))
                     .toBool());
    EXPECT_EQ(com::callMethod(*useCase, "GetToolProperty", QStringLiteral("Veltra"), QStringLiteral("A")).toString(), QString());
    faults.giveNothing(QStringLiteral("CalderModel"), 422);
    EXPECT_FALSE(com::getProperty(*model, "UseCaseViewCategory").toObject());
}

}  // namespace
}  // namespace calder
