#pragma once

// The add-ins the modeller loads and the slots it calls on them, late-bound: activation at start
// and on re-activation (the menus built at the first one only), deactivation at exit or on
// request (the instance kept), the enabling call before each context menu and the pick after
// it, model open, close, save and cancelled save, an element renamed or deleted, an external
// document deleted or opened. Each result is logged; a failing add-in does not stop the
// modeller.

#include "com/dispatch.h"
#include "com/variant.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace calder {

class AddinHost {
public:
    // HKEY_CURRENT_USER key listing the add-ins: value name the add-in's name, data its ProgID.
    static constexpr char kAddinsKey[] = "Software\\Sefton Software\\Calder\\AddIns";
    static constexpr int16_t kReasonRenamed = 1;
    static constexpr int16_t kReasonDocumentDeleted = 2;
    static constexpr int16_t kReasonDocumentOpened = 3;

    explicit AddinHost(QStringList& log) : m_log(log) {}

    // The application every slot is given; the host does not own it.
    void setApplication(com::Dispatchable* application) { m_application = application; }
    // Creates the add-ins listed in the settings; one that cannot be created is logged and left out.
    void load();
    int count() const { return static_cast<int>(m_addins.size()); }

    void activate();
    void deactivate();
    // OnEnableContextMenuItems(kind) before the menu of that kind (2 package, 3 use case) shows.
    void enableContextMenu(int16_t kind);
    void pick(const QString& internalName);
    void modelOpened();
    void modelClosed();
    // A save made while a save event is handled sends no second one.
    void modelSaved(const com::Variant& unit, bool ignoreSubUnits);
    void saveCancelled(const com::Variant& unit);
    void elementRenamed(const com::Variant& element);
    void elementDeleted(const com::Variant& element);
    void externalDocumentChanged(const com::Variant& document, int16_t reason);

private:
    struct Addin {
        QString name;
        com::Ptr<com::Dispatchable> object;
        bool menusBuilt = false;
        bool active = false;
    };

    template <class... Args>
    void callAll(const char* slot, Args&&... args);
    com::Variant application() const;

    QStringList& m_log;
    com::Dispatchable* m_application = nullptr;
    std::vector<Addin> m_addins;
    bool m_saving = false;
};

}  // namespace calder
