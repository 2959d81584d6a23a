/*
 * Turns each help request into a HelpCall at the end of one list; its kind tells which of the
 * fields were filled.
 */
#include "ui/testing/scriptedhelp.h"

namespace ui::testing {

void ScriptedHelp::showTopic(const QString& topic, qint32 ownerHwnd) {
    HelpCall call;
    call.kind = HelpCall::Kind::Topic;
    call.topic = topic;
    call.ownerHwnd = ownerHwnd;
    m_calls << call;
}

bool ScriptedHelp::winHelp(qint32 ownerHwnd, const QString& helpFile, int command, qint32 data) {
    HelpCall call;
    call.kind = HelpCall::Kind::WinHelp;
    call.file = helpFile;
    call.command = command;
    call.data = data;
    call.ownerHwnd = ownerHwnd;
    m_calls << call;
    // Reports success for any file and command, so a caller does not see a failed call here.
    return true;
}

QStringList ScriptedHelp::topics() const {
    QStringList result;
    for (const HelpCall& c : m_calls)
        if (c.kind == HelpCall::Kind::Topic)
            result << c.topic;
    return result;
}

}  // namespace ui::testing
