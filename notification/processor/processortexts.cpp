/*
 * Serves the processor's message texts from one shared resource object and passes its log entries
 * to the run's log file, keeping note of a failed write.
 */
#include "notification/processor/processortexts.h"

#include "notification/shared/logentry.h"
#include "notification/shared/programfolders.h"
#include "notification/shared/resourcetexts.h"

namespace notification::processor {

namespace {

ResourceTexts& texts() {
    static ResourceTexts instance(QStringLiteral("VlReqEmailProcessorRes.dll"), QStringLiteral("VlReqEmailProcessor"));
    return instance;
}

}  // namespace

QString message(int32_t id, const QStringList& values) {
    return texts().message(id, values);
}

bool messagesAvailable() {
    return texts().available();
}

QString RunLog::defaultPath() {
    return stateFolder(QStringLiteral("VlReqEmailProcessor")) + QStringLiteral("/configuration.log");
}

// The target is resolved anew for each entry, so a later setFile applies at once. One failure
// leaves written() false, whatever succeeds afterwards.
void RunLog::write(const QString& text) const {
    if (!writeLog(text, path()))
        m_written = false;
}

}  // namespace notification::processor
