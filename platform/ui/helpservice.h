#pragma once

#include <QString>

namespace ui {

// Opens help: topics of the help viewer by path
// ("com.kordan.veltra.help/reference/....html") and help files by context
// (the WinHelp commands).
class HelpService {
public:
    // WinHelp commands.
    static constexpr int HelpContext = 1;
    static constexpr int HelpQuit = 2;
    static constexpr int HelpTab = 15;

    virtual ~HelpService() = default;
    virtual void showTopic(const QString& topic, qint32 ownerHwnd) = 0;
    // True when the call was accepted.
    virtual bool winHelp(qint32 ownerHwnd, const QString& helpFile, int command, qint32 data) = 0;
};

}  // namespace ui
