#pragma once

#include <QList>
#include <QString>

namespace win {

// A message box of a component that runs unattended, as it was logged.
struct LoggedMessage {
    QString source;
    QString prompt;
    int style = 0;
    QString title;
};

// Writes a message box to the system log (syslog, facility user) instead of showing it: no
// window opens and nobody waits. The priority follows the icon of `style` (16 error, 48
// warning, else notice). Answers OK.
int logMessageBox(const QString& source, const QString& prompt, int style = 0, const QString& title = QString());

// The messages this process logged, oldest first (the last 256).
QList<LoggedMessage> loggedMessages();

}  // namespace win
