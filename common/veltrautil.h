#pragma once

#include "errorclass.h"

#include "com/dispatch.h"
#include "scripting/dictionary.h"

#include <QString>

// Reading the administration project a repository project names in its VIZU text.
namespace common::veltrautil {

// The parts of a VIZU text: "clsid" (when the text holds "clsid:"), "path" and "project", as
// written; nothing for an empty text. A text whose class-id part has no closing ":", or whose
// rest holds no "|", raises 5 with `source`.
com::Ptr<scripting::Dictionary> parseVizu(const QString& vizu, const QString& source);

template <class Module>
QString qualified(const char* module, const char* member) {
    return QString::fromLatin1(Module::kName) + QLatin1Char('.') + QLatin1String(module) + QLatin1Char('.')
        + QLatin1String(member);
}

// ReturnTQDSDictionary.
template <class Module>
com::Ptr<scripting::Dictionary> returnTQDSDictionary(const QString& vizu) {
    const QString name = qualified<Module>("VeltraUtil", "ReturnTQDSDictionary");
    return guarded<Module>(name, [&] { return parseVizu(vizu, name); });
}

// GetVeltraInfos: the project's current user (22007 when there is none) and the administration
// project its VIZU names (22010 when none); the password is always empty.
template <class Module>
bool getVeltraInfos(const com::Ptr<com::Dispatchable>& project, QString& kaProjectName, QString& kaProjectPath,
                    QString& userName, QString& password) {
    const QString name = qualified<Module>("VeltraUtil", "GetVeltraInfos");
    return guarded<Module>(name, [&] {
        if (!project)
            throw com::Error(com::kErrObjectNotSet);
        const com::Variant key = com::getProperty(*project, u"UserKey");
        const com::Variant user = com::getProperty(*project, u"User", key, int32_t(1));
        if (user.isNothing() || !user.isObject())
            raiseOwn<Module>(name, 22007);
        userName = com::getProperty(*user.toObject(), u"Name").toString();
        password.clear();
        const com::Ptr<scripting::Dictionary> parts = returnTQDSDictionary<Module>(com::getProperty(*project, u"VIZU").toString());
        if (!parts || parts->count() < 2)
            raiseOwn<Module>(name, 22010);
        kaProjectPath = parts->item(QStringLiteral("path")).toString();
        kaProjectName = parts->item(QStringLiteral("project")).toString();
        return true;
    });
}

// GetVeltraInfosFromAttrValue: GetVeltraInfos of the attribute value's project.
template <class Module>
bool getVeltraInfosFromAttrValue(const com::Ptr<com::Dispatchable>& attrValue, QString& kaProjectName,
                                 QString& kaProjectPath, QString& userName, QString& password) {
    return guarded<Module>(qualified<Module>("VeltraUtil", "GetVeltraInfos"), [&] {
        if (!attrValue)
            throw com::Error(com::kErrObjectNotSet);
        const com::Ptr<com::Dispatchable> project = com::getProperty(*attrValue, u"Project").toObject();
        return getVeltraInfos<Module>(project, kaProjectName, kaProjectPath, userName, password);
    });
}

// GetKAProjectFromRProject: the administration project's name and path when the VIZU names
// one; the texts stay as they were otherwise. Always True.
template <class Module>
bool getKAProjectFromRProject(const com::Ptr<com::Dispatchable>& project, QString& kaProjectName, QString& kaProjectPath) {
    return guarded<Module>(qualified<Module>("VeltraUtil", "GetKAProjectFromRProject"), [&] {
        if (!project)
            throw com::Error(com::kErrObjectNotSet);
        const com::Ptr<scripting::Dictionary> parts = returnTQDSDictionary<Module>(com::getProperty(*project, u"VIZU").toString());
        if (parts && parts->count() > 1) {
            kaProjectPath = parts->item(QStringLiteral("path")).toString();
            kaProjectName = parts->item(QStringLiteral("project")).toString();
        }
        return true;
    });
}

}  // namespace common::veltrautil
