#include "calder/addinhost.h"

#include "com/activation.h"
#include "com/error.h"
#include "win/registry.h"

namespace calder {

namespace {

QString resultText(const com::Variant& result) { return result.isEmpty() ? QStringLiteral("Empty") : result.toString(); }

}  // namespace

com::Variant AddinHost::application() const {
    return com::Variant(com::Ptr<com::Dispatchable>(m_application));
}

void AddinHost::load() {
    const win::RegKey key = win::RegKey::open(win::HKEY_CURRENT_USER, QString::fromLatin1(kAddinsKey));
    if (!key) {
        return;
    }
    for (win::DWORD index = 0;; ++index) {
        QString name;
        win::RegValue value;
        if (win::regEnumValue(key.handle(), index, &name, &value) != 0) {
            break;
        }
        const QString progId = value.text();
        try {
            m_addins.push_back(Addin{name, com::createObject(progId)});
            m_log.append(QStringLiteral("Loaded %1 %2").arg(name, progId));
        } catch (const com::Error& error) {
            m_log.append(QStringLiteral("LoadFailed %1 %2: %3").arg(name, progId, error.description()));
        }
    }
}

template <class... Args>
void AddinHost::callAll(const char* slot, Args&&... args) {
    for (Addin& addin : m_addins) {
        if (!addin.active) {
            continue;
        }
        try {
            const com::Variant result = com::callMethod(*addin.object, slot, application(), args...);
            m_log.append(QStringLiteral("%1 %2 %3").arg(QLatin1String(slot), addin.name, resultText(result)));
        } catch (const com::Error& error) {
            m_log.append(QStringLiteral("%1Failed %2 %3").arg(QLatin1String(slot), addin.name, error.description()));
        }
    }
}

void AddinHost::activate() {
    for (Addin& addin : m_addins) {
        if (addin.active) {
            continue;
        }
        addin.active = true;
        try {
            com::callMethod(*addin.object, "OnActivate", application());
            m_log.append(QStringLiteral("OnActivate ") + addin.name);
            if (!addin.menusBuilt) {
                addin.menusBuilt = true;
                const com::Variant result = com::callMethod(*addin.object, "SetupContextMenu", application());
                m_log.append(QStringLiteral("SetupContextMenu %1 %2").arg(addin.name, resultText(result)));
            }
        } catch (const com::Error& error) {
            m_log.append(QStringLiteral("OnActivateFailed %1 %2").arg(addin.name, error.description()));
        }
    }
}

void AddinHost::deactivate() {
    callAll("OnDeActivate");
    for (Addin& addin : m_addins) {
        addin.active = false;
    }
}

void AddinHost::enableContextMenu(int16_t kind) { callAll("OnEnableContextMenuItems", kind); }

void AddinHost::pick(const QString& internalName) { callAll("OnSelectedContextMenuItem", internalName); }

void AddinHost::modelOpened() { callAll("OnOpenModel"); }

void AddinHost::modelClosed() { callAll("OnCloseModel"); }

void AddinHost::modelSaved(const com::Variant& unit, bool ignoreSubUnits) {
    if (m_saving) {
        return;
    }
    m_saving = true;
    callAll("OnSaveModel", unit, ignoreSubUnits);
    m_saving = false;
}

void AddinHost::saveCancelled(const com::Variant& unit) { callAll("OnCancelModel", unit); }

void AddinHost::elementRenamed(const com::Variant& element) { callAll("OnModifiedModelElement", element, kReasonRenamed); }

void AddinHost::elementDeleted(const com::Variant& element) { callAll("OnDeletedModelElement", element); }

void AddinHost::externalDocumentChanged(const com::Variant& document, int16_t reason) {
    callAll("OnModifiedExternalDoc", document, reason);
}

}  // namespace calder
