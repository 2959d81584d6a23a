#include "testaddin.h"

namespace caldertest {

namespace {
constexpr int16_t kUseCaseMenu = 3;
constexpr int16_t kPackageMenu = 2;
}  // namespace

int16_t TestAddin::setupContextMenu(const com::Variant& app) {
    const com::Ptr<com::Dispatchable> manager = com::getProperty(*app.toObject(), "AddinManager").toObject();
    const com::Ptr<com::Dispatchable> addin =
        com::callMethod(*com::getProperty(*manager, "Addins").toObject(), "Item", QStringLiteral("Veltra")).toObject();
    com::callMethod(*addin, "AddContextMenuItem", kPackageMenu, QStringLiteral("Submenu Veltra"), QString());
    com::callMethod(*addin, "AddContextMenuItem", kPackageMenu, QStringLiteral("Associate Package"), QStringLiteral("AssocPackage"));
    com::callMethod(*addin, "AddContextMenuItem", kPackageMenu, QStringLiteral("EndSubmenu"), QString());
    com::callMethod(*addin, "AddContextMenuItem", kUseCaseMenu, QStringLiteral("Separator"), QString());
    com::callMethod(*addin, "AddContextMenuItem", kUseCaseMenu, QStringLiteral("Submenu Document"), QString());
    m_openDocument =
        com::callMethod(*addin, "AddContextMenuItem", kUseCaseMenu, QStringLiteral("Open"), QStringLiteral("OpenDocument")).toObject();
    com::callMethod(*addin, "AddContextMenuItem", kUseCaseMenu, QStringLiteral("New"), QStringLiteral("NewDocument"));
    com::callMethod(*addin, "AddContextMenuItem", kUseCaseMenu, QStringLiteral("EndSubmenu"), QString());
    return 0;
}

bool TestAddin::onEnableContextMenuItems(const com::Variant&, int16_t kind) {
    if (kind == kUseCaseMenu && m_openDocument) {
        com::letProperty(*m_openDocument, "State", int32_t{0});
    }
    return false;
}

int16_t TestAddin::onSelectedContextMenuItem(const com::Variant&, const QString&) { return 0; }
bool TestAddin::onOpenModel(const com::Variant&) { return true; }
bool TestAddin::onCloseModel(const com::Variant&) { return true; }
void TestAddin::onActivate(const com::Variant&) {}
void TestAddin::onDeActivate(const com::Variant&) {}
com::Variant TestAddin::onSaveModel(const com::Variant&, const com::Variant&, bool) { return com::Variant(int16_t{0}); }
com::Variant TestAddin::onCancelModel(const com::Variant&, const com::Variant&) { return com::Variant(int16_t{0}); }
com::Variant TestAddin::onModifiedModelElement(const com::Variant&, const com::Variant&, int16_t) { return {}; }
com::Variant TestAddin::onDeletedModelElement(const com::Variant&, const com::Variant&) { return {}; }
bool TestAddin::onModifiedExternalDoc(const com::Variant&, const com::Variant&, int16_t) { return true; }

const com::DispatchTable& TestAddin::dispatchTable() {
    static const auto table = com::DispatchTable::of<TestAddin>(QStringLiteral("_AddinController"))
                                  .method("SetupContextMenu", &TestAddin::setupContextMenu)
                                  .method("OnDeletedModelElement", &TestAddin::onDeletedModelElement)
                                  .method("OnModifiedModelElement", &TestAddin::onModifiedModelElement)
                                  .method("OnOpenModel", &TestAddin::onOpenModel)
                                  .method("OnCloseModel", &TestAddin::onCloseModel)
                                  .method("OnSelectedContextMenuItem", &TestAddin::onSelectedContextMenuItem)
                                  .method("OnDeActivate", &TestAddin::onDeActivate)
                                  .method("OnActivate", &TestAddin::onActivate)
                                  .method("OnSaveModel", &TestAddin::onSaveModel)
                                  .method("OnCancelModel", &TestAddin::onCancelModel)
                                  .method("OnModifiedExternalDoc", &TestAddin::onModifiedExternalDoc)
                                  .method("OnEnableContextMenuItems", &TestAddin::onEnableContextMenuItems);
    return table;
}

}  // namespace caldertest
