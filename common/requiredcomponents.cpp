#include "requiredcomponents.h"

#include "com/error.h"
#include "com/registration.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace common {

namespace {

// Programs live in <build>/bin (a few in <build>/lib), component libraries in <build>/lib.
QDir buildFolder() {
    QDir folder(QCoreApplication::applicationDirPath());
    folder.cdUp();
    return folder;
}

QString regsvrPath() {
    return QDir::cleanPath(buildFolder().filePath(QStringLiteral("bin/regsvr")));
}

bool isRegistered(const RequiredComponent& component) {
    const std::optional<com::ClassRegistration> registration = com::findClassRegistration(component.progId);
    if (!registration)
        return false;
    return !registration->inprocServer.isEmpty() ? QFileInfo::exists(registration->inprocServer) : !registration->localServer.isEmpty();
}

void writeError(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace

QString componentLibraryPath(const QString& library) {
    return QDir::cleanPath(buildFolder().filePath(QStringLiteral("lib/%1.so").arg(library)));
}

std::vector<RequiredComponent> unregisteredComponents(std::span<const RequiredComponent> components) {
    std::vector<RequiredComponent> missing;
    for (const RequiredComponent& component : components)
        if (!isRegistered(component))
            missing.push_back(component);
    return missing;
}

QString unregisteredMessage(const QString& program, std::span<const RequiredComponent> missing) {
    QString text = QStringLiteral("%1: %2 not registered:\n")
                       .arg(program, missing.size() == 1 ? QStringLiteral("a component it needs is") : QStringLiteral("components it needs are"));
    for (const RequiredComponent& component : missing)
        text += QStringLiteral("  %1 (library %2)\n").arg(component.progId, componentLibraryPath(component.library));
    text += QStringLiteral("Register %1 with:\n").arg(missing.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    QStringList libraries;
    for (const RequiredComponent& component : missing)
        if (!libraries.contains(component.library)) {
            libraries.append(component.library);
            text += QStringLiteral("  %1 %2\n").arg(regsvrPath(), componentLibraryPath(component.library));
        }
    return text;
}

bool requireComponents(const QString& program, std::span<const RequiredComponent> components) {
    try {
        const std::vector<RequiredComponent> missing = unregisteredComponents(components);
        if (missing.empty())
            return true;
        writeError(unregisteredMessage(program, missing));
    } catch (const com::Error& error) {
        writeError(QStringLiteral("%1: the registry cannot be read: %2\n").arg(program, error.description()));
    }
    return false;
}

}  // namespace common
