/*
 * Fetches message texts and the control font name from one resource library object, which is made
 * on first use and shared by every later call.
 */
#include "refresh/config/configtexts.h"

#include "notification/shared/resourcetexts.h"


namespace refresh::config {

namespace {

notification::ResourceTexts& texts() {
    static notification::ResourceTexts instance(QStringLiteral("VlReqRefreshConfigRes.dll"),
                                                QStringLiteral("VlReqRefreshConfig"));
    return instance;
}

}  // namespace

QString text(int32_t id, const QStringList& values) {
    return texts().message(id, values);
}

QString fontName() {
    return texts().fontName();
}

}  // namespace refresh::config
