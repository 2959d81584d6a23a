#pragma once

#include <QString>

namespace ui {

// One message box as a caller asks for it (the run time's MsgBox arguments)
// plus the window it belongs to.
struct MessageBoxRequest {
    QString prompt;
    int style = 0;           // see msgboxstyle.h
    QString title;
    QString helpFile;
    qint32 helpContext = 0;
    qint32 ownerHwnd = 0;    // 0: no owner window
};

// Shows message boxes and gives back the answer (1 OK, 2 Cancel, 3 Abort,
// 4 Retry, 5 Ignore, 6 Yes, 7 No).
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual int show(const MessageBoxRequest& request) = 0;

    int show(const QString& prompt, int style = 0, const QString& title = QString(), qint32 ownerHwnd = 0) {
        return show(MessageBoxRequest{prompt, style, title, QString(), 0, ownerHwnd});
    }
};

}  // namespace ui
