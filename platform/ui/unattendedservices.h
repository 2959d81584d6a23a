#pragma once

#include "ui/services.h"

#include <QString>

#include <cstdio>

namespace ui {

// Message boxes of a program that runs without anyone at the screen: each box is one line
// on standard error ("<title>: <prompt>", line breaks as blanks) and answers its default
// button at once. Nothing waits.
class StandardErrorMessageBoxes final : public MessageBoxService {
public:
    using MessageBoxService::show;
    explicit StandardErrorMessageBoxes(std::FILE* stream = stderr) : m_stream(stream) {}
    int show(const MessageBoxRequest& request) override;

    // The lines written so far.
    int linesWritten() const { return m_lines; }

private:
    std::FILE* m_stream;
    int m_lines = 0;
};

// A pointer kept without a screen: the state is remembered, nothing is shown.
class UnattendedCursor final : public CursorService {
public:
    void setScreenPointer(MousePointer pointer) override { m_screen = pointer; }
    MousePointer screenPointer() const override { return m_screen; }
    void setWindowPointer(QWidget&, MousePointer) override {}
    MousePointer windowPointer(const QWidget&) const override { return MousePointer::Default; }

private:
    MousePointer m_screen = MousePointer::Default;
};

// The services of an unattended run: message boxes on standard error and a pointer without a
// screen; the rest from `base` (which the caller keeps).
class UnattendedServices final : public Services {
public:
    explicit UnattendedServices(Services& base) : m_base(base) {}

    StandardErrorMessageBoxes& messageBoxes() override { return m_messageBoxes; }
    HelpService& help() override { return m_base.help(); }
    UnattendedCursor& cursor() override { return m_cursor; }
    StackingService& stacking() override { return m_base.stacking(); }
    WindowDirectory& windows() override { return m_base.windows(); }
    ClipboardService& clipboard() override { return m_base.clipboard(); }
    PopupMenuService& popupMenus() override { return m_base.popupMenus(); }
    FileOpenService& fileOpen() override { return m_base.fileOpen(); }
    FolderPickerService& folderPicker() override { return m_base.folderPicker(); }
    DocumentOpenService& documents() override { return m_base.documents(); }

private:
    Services& m_base;
    StandardErrorMessageBoxes m_messageBoxes;
    UnattendedCursor m_cursor;
};

}  // namespace ui
