#pragma once

#include "ui/textsource.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace refresh::config {

// Resource ids of the configuration tool's texts (VlReqRefreshConfigRes).
enum TextId : int32_t {
    kTextTitle = 10013,
    kMsgNoComponent = 10500,
    kMsgNotSaved = 10506,
    kMsgSaveChanges = 10508,
    kTextYLLogon = 10520,
    kTextUserName = 10521,
    kTextPassword = 10522,
    kTextOk = 10523,
    kTextCancel = 10524,
    kTextHelp = 10525,
    kMsgProjectLogonFailed = 10526,
    kTextDVLogon = 10527,
    kMsgDVPasswordFailed = 10528,
    kTextEnabled = 10529,
    kTextDisabled = 10530,
    kMsgNoRepository = 22011,
};

// The tool's texts from "VlReqRefreshConfigRes.dll" (set "VlReqRefreshConfig").
QString text(int32_t id, const QStringList& values = {});
// The font the resource library names for every control ("" when none).
QString fontName();

class ConfigTextSource final : public ui::TextSource {
public:
    QString text(qint32 id) const override { return config::text(id); }
};

}  // namespace refresh::config
