/*
 * Wraps late-bound calls to outside services in plain string functions. The three path functions
 * create their object through one helper that turns a failed start into the caller's error text,
 * then make a single call on it. The project name lookup creates its own object and treats a
 * failed start as an empty answer. No object is kept between calls.
 */
#include "notification/shared/generalservices.h"

#include "notification/shared/collectionitems.h"

#include "com/activation.h"
#include "com/error.h"

#include <QFileInfo>

namespace notification {

namespace {

// A thrown creation error and a null result end in the same 10000 error, so callers can
// dereference the returned pointer unchecked.
com::Ptr<com::Dispatchable> startService(const char16_t* progId, const ServiceFailure& failure) {
    com::Ptr<com::Dispatchable> object;
    try {
        object = com::createObject(progId);
    } catch (const com::Error&) {
    }
    if (!object)
        throw com::Error(10000, QStringLiteral("modComponents.StartService"), failure.text);
    return object;
}

}  // namespace

QString dirPath(const QString& path, const ServiceFailure& failure) {
    auto general = startService(u"VlGeneralServices.General", failure);
    QString argument = path;
    return com::callMethod(*general, "GetDirPath", argument).toString();
}

QString correctPath(const QString& folder, const ServiceFailure& failure) {
    auto general = startService(u"VlGeneralServices.General", failure);
    return com::callMethod(*general, "CorrectPath", folder).toString();
}

QString uncPath(const QString& path, const ServiceFailure& failure) {
    // A relative path is resolved against the process's current directory before the service sees
    // it.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    auto files = startService(u"VlGeneralServices.Files", failure);
    return com::callMethod(*files, "TranslatePathToUNC", absolute).toString();
}

QString projectNameFromFile(const QString& path) {
    com::Ptr<com::Dispatchable> application;
    try {
        application = com::createObject(u"Veltra40.Application");
    } catch (const com::Error&) {
    }
    if (!application)
        return {};
    // Creation errors are swallowed above, but an error raised from here on reaches the caller.
    const com::Variant properties = com::callMethod(*application, "OpenProjectProperties", path, int16_t(1));
    if (!properties.isObject() || !properties.toObject())
        return {};
    for (const com::Ptr<com::Dispatchable>& property : collectionItems(*properties.toObject())) {
        // The name is matched without regard to case and the first match wins; its value is read
        // through the object's default member.
        if (com::getProperty(*property, "Name").toString().compare(u"ProjectName", Qt::CaseInsensitive) == 0)
            return property->invoke(com::kDispIdValue, com::InvokeKind::PropertyGet, {}).toString();
    }
    return {};
}

}  // namespace notification
