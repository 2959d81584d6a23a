#pragma once

#include "ui/helpservice.h"

namespace ui {

// Help through the desktop's viewer: a topic is a page under the help folder,
// a help file is opened as it is (the "file>window" suffix of a WinHelp file
// name is left out).
class DesktopHelp final : public HelpService {
public:
    // The help folder; empty: the folder "help" beside the program.
    explicit DesktopHelp(const QString& helpFolder = QString());

    void showTopic(const QString& topic, qint32 ownerHwnd) override;
    bool winHelp(qint32 ownerHwnd, const QString& helpFile, int command, qint32 data) override;

    // The file part of a WinHelp file name ("C:\Help\Veltra.HLP >(w95sec)" gives
    // "C:\Help\Veltra.HLP").
    static QString fileOf(const QString& helpFile);

private:
    QString m_folder;
};

}  // namespace ui
