#pragma once

#include "errorclass.h"

#include "com/dispatch.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace refresh::processor {

enum TextId : int32_t {
    kMsgNoSettingsLibrary = 10003,
    kMsgNoSettingsFile = 10004,
    kMsgUnknownDatabase = 10005,
    kMsgSettingsUnreadable = 10006,
    kMsgRunStarts = 10025,
    kMsgProjectRefreshed = 10026,
    kMsgRunFailed = 10027,
    kMsgProjectNotRefreshed = 10028,
    kMsgRunInterrupted = 10029,
    kErrNoIntegration = 14204,
};

// The processor's texts ("VlReqRefreshProcessorRes.dll", set "VlReqRefreshProcessor").
QString text(int32_t id, const QStringList& values = {});

// The processor's copy of the error class: newest procedure first, no kept
// trace, no serial numbers; its texts are the settings library's
// ("VlReqRefreshReaderRes.dll", set "VlReqRefreshProcessor").
struct ProcessorModule {
    static constexpr const char* kName = "VlReqRefreshProcessor";
    static constexpr int32_t kGenericMessageId = 22001;
    static constexpr int32_t kGenericInfoId = 22002;
    static constexpr bool kCountsInstances = false;
    static common::TraceSwitches traceSwitches() { return {true, false}; }
    static int32_t nextInstanceNumber() { return 0; }
    static com::Ptr<com::Dispatchable> resource();
};

using Error = common::BasicError<ProcessorModule>;

}  // namespace refresh::processor
