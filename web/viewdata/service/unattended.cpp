#include "unattended.h"

#include "win/messagelog.h"

namespace vlipos {

void logCriticalMessage(const CapturedError& error) {
    constexpr int kCritical = 16;
    const QString lineBreak = QStringLiteral("\r\n");
    win::logMessageBox(QStringLiteral("VlIPOS"), QString::number(error.number) + lineBreak + error.source + lineBreak + error.description,
                       kCritical);
}

}  // namespace vlipos
