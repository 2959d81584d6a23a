#include "notification/config/configtexts.h"

#include "notification/shared/resourcetexts.h"

#include "com/activation.h"
#include "com/error.h"

namespace notification::config {

namespace {

const QString kLibrary = QStringLiteral("VlReqEMailConfigRes.dll");
const QString kSet = QStringLiteral("VlReqEMailConfig");

}  // namespace

QString text(int32_t id, const QStringList& values) {
    static ResourceTexts texts(kLibrary, kSet);
    return values.isEmpty() ? texts.text(id) : texts.text(id, values);
}

QString fontName() {
    static const QString name = [] {
        try {
            const com::Ptr<com::Dispatchable> service = com::createObject(u"VlResourceServices.Resource");
            com::callMethod(*service, "LoadResources", kLibrary, kSet);
            return com::callMethod(*service, "GetFontName").toString();
        } catch (const com::Error&) {
            return QString();
        }
    }();
    return name;
}

}  // namespace notification::config
