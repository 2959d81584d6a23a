#pragma once

#include "ui/textsource.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace notification::config {

// Resource ids of the configuration tool's texts (VlReqEMailConfigRes).
enum TextId : int32_t {
    kTextSmtpAddress = 10001,
    kTextProfile = 10003,
    kTextInterval = 10005,
    kTextTimeOfDay = 10006,
    kTextSmtpServer = 10008,
    kTextStart = 10010,
    kTextTitle = 10013,
    kTextMapi = 10020,
    kTextSmtp = 10021,
    kTextAtInterval = 10022,
    kTextAtTimeOfDay = 10023,
    kTextStop = 10027,
    kTextDefaultLogFile = 10028,
    kMsgNoComponent = 10500,
    kMsgTickFailed = 10501,
    kMsgProjectInvalid = 10502,
    kMsgProjectCheckFailed = 10503,
    kMsgTimerNotStarted = 10504,
    kMsgTimerNotStopped = 10505,
    kMsgNotSaved = 10506,
    kMsgNoSettingsFile = 10507,
    kMsgSaveOrRemove = 10508,
    kMsgNoMapiProfile = 10509,
    kMsgProjectUnavailable = 10510,
    kMsgSaveChanges = 10511,
    kMsgRemoveProject = 10512,
    kMsgProfileAdded = 10513,
    kMsgFolderListed = 10514,
    kMsgProcessorNotStarted = 10515,
};

// The tool's texts from "VlReqEMailConfigRes.dll" (set "VlReqEMailConfig");
// values are kept whole, commas inside them included.
QString text(int32_t id, const QStringList& values = {});

// The font the resource library names for every control ("" when none).
QString fontName();

// The tool's texts for localising its windows.
class ConfigTextSource final : public ui::TextSource {
public:
    QString text(qint32 id) const override { return config::text(id); }
};

}  // namespace notification::config
