/*
 * Serves the tool's texts and font name through one shared ResourceTexts, which is built at the
 * first request.
 */
#include "notification/config/configtexts.h"

#include "notification/shared/resourcetexts.h"

namespace notification::config {

namespace {

const QString kLibrary = QStringLiteral("VlReqEMailConfigRes.dll");
const QString kSet = QStringLiteral("VlReqEMailConfig");

ResourceTexts& texts() {
    static ResourceTexts instance(kLibrary, kSet);
    return instance;
}

}  // namespace

QString text(int32_t id, const QStringList& values) {
    return texts().message(id, values);
}

// The library is asked once; later calls return the kept name.
QString fontName() {
    static const QString name = texts().fontName();
    return name;
}

}  // namespace notification::config
