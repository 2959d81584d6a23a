#pragma once

// An add-in for the modeller's tests, created by programmatic identifier in the modeller's
// process: it builds a package menu and a use-case menu at its first activation, disables
// "OpenDocument" before each use-case menu and answers every slot.

#include "com/dispatch.h"
#include "com/guid.h"
#include "com/variant.h"

namespace caldertest {

inline constexpr com::Guid kClsidTestAddin = com::Guid::literal("{5A3E0000-0000-4000-8000-0000000000E1}");
inline constexpr char kTestAddinProgId[] = "CalderTest.Addin";

class TestAddin final : public com::AutomationObject<TestAddin> {
public:
    int16_t setupContextMenu(const com::Variant& app);
    bool onEnableContextMenuItems(const com::Variant& app, int16_t kind);
    int16_t onSelectedContextMenuItem(const com::Variant& app, const QString& internalName);
    bool onOpenModel(const com::Variant& app);
    bool onCloseModel(const com::Variant& app);
    void onActivate(const com::Variant& app);
    void onDeActivate(const com::Variant& app);
    com::Variant onSaveModel(const com::Variant& app, const com::Variant& unit, bool ignoreSubUnits);
    com::Variant onCancelModel(const com::Variant& app, const com::Variant& unit);
    com::Variant onModifiedModelElement(const com::Variant& app, const com::Variant& item, int16_t reason);
    com::Variant onDeletedModelElement(const com::Variant& app, const com::Variant& item);
    bool onModifiedExternalDoc(const com::Variant& app, const com::Variant& document, int16_t reason);

    static const com::DispatchTable& dispatchTable();

private:
    com::Ptr<com::Dispatchable> m_openDocument;
};

}  // namespace caldertest
