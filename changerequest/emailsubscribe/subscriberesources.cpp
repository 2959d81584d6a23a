/*
 * Fetches the dialog's texts and font from the library's resource object and opens its help topic.
 * Text lookups pass through lookedUp, which asks resourceObject for the shared object and turns a
 * com::Error of the lookup into an empty text. Font and help are extras: without the font name or
 * the general service, the form stays as it is or no help appears.
 */
#include "subscriberesources.h"

#include "resourcemodule.h"

#include "com/activation.h"
#include "com/error.h"
#include "com/module.h"
#include "ui/form.h"
#include "ui/helpservice.h"
#include "ui/services.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace vlreqemailsubscribe {

namespace {

QString libraryFolder() {
    // Its address lies inside this library, which lets libraryPath find the library rather than
    // the host program.
    static const char anchor = 0;
    return QFileInfo(com::module::libraryPath(&anchor)).absolutePath();
}

QString fontName() {
    // An empty name is kept as well; if the call raises an error, nothing is stored and the next
    // call tries again.
    static const QString name = [] {
        const com::Ptr<com::Dispatchable> resource = resourceObject();
        return resource ? com::callMethod(*resource, u"GetFontName").toString() : QString();
    }();
    return name;
}

template <class Lookup>
QString lookedUp(Lookup&& lookup) {
    const com::Ptr<com::Dispatchable> resource = resourceObject();
    if (!resource)
        return kNoResourceService;
    try {
        return lookup(*resource).toString();
    } catch (const com::Error&) {
        return QString();
    }
}

}  // namespace

com::Ptr<com::Dispatchable> resourceObject() {
    static common::ResourceModule module(libraryFolder(), QStringLiteral("VlReqEMailSubscribeRes.dll"),
                                         QStringLiteral("VlReqEMailSubscribe"));
    static com::Ptr<com::Dispatchable> object;
    // Only a successful get is kept; after a failure the next call tries again.
    if (!object) {
        try {
            object = module.get();
        } catch (const com::Error&) {
            // The texts say that the service is missing.
        }
    }
    return object;
}

QString resourceString(int32_t id) {
    return lookedUp([id](com::Dispatchable& resource) { return com::callMethod(resource, u"ResourceString", id); });
}

QString resourceStringV(int32_t id, const QStringList& values) {
    return lookedUp([&](com::Dispatchable& resource) {
        // The values travel as one array of Variants, in the order of "%1", "%2" and so on.
        std::vector<com::Variant> items(values.begin(), values.end());
        return com::callMethod(resource, u"ResourceStringV", id, com::Variant(com::SafeArray::fromVector(items)));
    });
}

void setFormFont(ui::Form& form) {
    QString name;
    try {
        name = fontName();
    } catch (const com::Error&) {
        return;
    }
    if (name.isEmpty())
        return;
    QFont font = form.font();
    font.setFamily(name);
    form.setFont(font);
    for (QObject* control : form.controls()) {
        if (auto* widget = qobject_cast<QWidget*>(control)) {
            // Starting from the control's own font keeps its weight and style; only family and
            // size change.
            QFont controlFont = widget->font();
            controlFont.setFamily(name);
            controlFont.setPointSize(9);
            widget->setFont(controlFont);
        }
    }
}

void showHelp(int32_t contextId, qint32 hwnd) {
    com::Ptr<com::Dispatchable> general;
    try {
        general = com::createObject(u"VlGeneralServices.General");
    } catch (const com::Error&) {
        return;
    }
    // The file name is appended directly, so the corrected path has to end with a separator.
    const QString helpDir =
        com::callMethod(*general, u"CorrectPath", QDir(libraryFolder()).filePath(QStringLiteral("../help"))).toString();
    ui::Services::current().help().winHelp(hwnd, helpDir + QStringLiteral("Veltra.hlp >(w95sec)"), ui::HelpService::HelpContext,
                                            contextId);
}

}  // namespace vlreqemailsubscribe
