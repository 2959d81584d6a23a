#include "registryvalues.h"

#include "errorids.h"
#include "modmain.h"

#include "com/activation.h"

namespace vlwebdoc {

namespace {

constexpr int32_t kHkeyClassesRoot = int32_t(0x80000000u);
constexpr int32_t kHkeyCurrentUser = int32_t(0x80000001u);
constexpr int32_t kHkeyLocalMachine = int32_t(0x80000002u);
constexpr int32_t kAccessRead = 0x20000;
constexpr int32_t kAccessWrite = 2;

bool isClassRegistration(int32_t hive, const QString& keyPath) {
    if (hive == kHkeyClassesRoot)
        return true;
    QString path = keyPath;
    path.replace(u'/', u'\\');
    const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        if (parts[i].compare(QStringLiteral("Software"), Qt::CaseInsensitive) == 0 &&
            parts[i + 1].compare(QStringLiteral("Classes"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

struct RegObjects {
    ObjectPtr util;
    ObjectPtr value;
};

RegObjects createRegObjects() {
    return {com::createObject(u"VlGeneralServices.RegUtil"), com::createObject(u"VlGeneralServices.RegValue")};
}

// Selects hive and key; false (traced) when the utility refuses.
bool select(const ApplicationState& state, const ObjectPtr& util, int32_t hive, const QString& keyPath, int32_t access) {
    com::Variant hiveArg(hive);
    if (!call(util, "SetCurrHive", com::Variant::byRef(hiveArg)).toBool()) {
        state.writeTrace(QStringLiteral("SetCurrHive method returned false "));
        return false;
    }
    com::Variant path(keyPath);
    if (!call(util, "SetCurrPathWithAccess", com::Variant::byRef(path), access).toBool()) {
        state.writeTrace(QStringLiteral("SetCurrPathWithAccess method returned false "));
        return false;
    }
    return true;
}

}  // namespace

QString RegistryValues::productKey() { return QStringLiteral("Software\\Sefton Software\\Veltra") + u'\\' + QStringLiteral("4.0"); }
QString RegistryValues::preferencesKey() { return productKey() + u'\\' + QStringLiteral("Preferences"); }

bool RegistryValues::setRegistryValue(const ApplicationState& state, int32_t hive, const QString& keyPath,
                                      const QString& valueName, const QString& value) {
    try {
        if (isClassRegistration(hive, keyPath))
            throw com::Error(com::kErrPermissionDenied, QStringLiteral("SetRegistryValue"),
                             QStringLiteral("Class registrations (%1) are not written by this service.").arg(keyPath));
        const RegObjects reg = createRegObjects();
        state.writeTrace(QStringLiteral("Key path is") + keyPath);
        state.writeTrace(QStringLiteral("Reg value name is") + valueName);
        if (!reg.util) {
            state.writeTrace(QStringLiteral("RegUtil object is nothing "));
            return false;
        }
        if (!select(state, reg.util, hive, keyPath, kAccessWrite))
            return false;
        if (!reg.value) {
            state.writeTrace(QStringLiteral("RegValue object is nothing "));
            return false;
        }
        let(reg.value, "ValueName", valueName);
        let(reg.value, "Value", value);
        let(reg.value, "DataType", 1);
        com::Variant valueArg(reg.value);
        if (call(reg.util, "AddOrUpdateValue", com::Variant::byRef(valueArg)).toBool()) {
            state.writeTrace(QStringLiteral("Registry value set to ") + value);
            return true;
        }
        state.writeTrace(QStringLiteral("AddOrUpdateValue method returned false "));
        return false;
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("SetRegistryValue"), kErrSetRegistryValue, modMain::currentDescription());
    }
}

bool RegistryValues::getRegistryValue(const ApplicationState& state, int32_t hive, const QString& keyPath, int32_t access,
                                      const QString& valueName, com::Variant& value) {
    try {
        const RegObjects reg = createRegObjects();
        state.writeTrace(QStringLiteral("Key path is") + keyPath);
        state.writeTrace(QStringLiteral("Reg value name is") + valueName);
        if (!reg.util)
            return false;
        if (!select(state, reg.util, hive, keyPath, access))
            return false;
        if (!reg.value) {
            state.writeTrace(QStringLiteral("RegValue object is nothing "));
            return false;
        }
        let(reg.value, "ValueName", valueName);
        com::Variant valueArg(reg.value);
        if (call(reg.util, "GetValue", com::Variant::byRef(valueArg)).toBool()) {
            value.assign(get(reg.value, "Value"));
            state.writeTrace(QStringLiteral("Registry value is ") + get(reg.value, "Value").toString());
            return true;
        }
        state.writeTrace(QStringLiteral("getvalue method returned false "));
        return false;
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("GetRegistryValue"), kErrGetRegistryValue, modMain::currentDescription());
    }
}

bool RegistryValues::setAltTemplateDir(const ApplicationState& state, const QString& folder) {
    try {
        return setRegistryValue(state, kHkeyCurrentUser, preferencesKey(), QStringLiteral("SecondaryTemplatePath"), folder);
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.SetAltTemplateDir"), kErrSetRegistryValue,
                                    modMain::currentDescription());
    }
}

QString RegistryValues::getAltTemplateDir(const ApplicationState& state) {
    try {
        com::Variant value;
        return getRegistryValue(state, kHkeyCurrentUser, preferencesKey(), kAccessRead, QStringLiteral("SecondaryTemplatePath"), value)
                   ? value.toString()
                   : QString();
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.GetAltTemplateDir"), kErrGetRegistryValue,
                                    modMain::currentDescription());
    }
}

QString RegistryValues::getVeltraInstallDirectory(const ApplicationState& state) {
    try {
        com::Variant value;
        return getRegistryValue(state, kHkeyLocalMachine, productKey(), kAccessRead, QStringLiteral("InstallDirectory"), value)
                   ? value.toString()
                   : QString();
    } catch (...) {
        modMain::raiseResourceError(QStringLiteral("VlWebDoc.Application.GetVeltraInstallDirectory"), kErrGetRegistryValue,
                                    modMain::currentDescription());
    }
}

}  // namespace vlwebdoc
