#pragma once

// A user who acts while the add-in's message boxes are up: the tests' way to do something while
// a command or event is under way.
#include "ui/messageboxservice.h"
#include "ui/services.h"
#include "ui/testing/scriptedservices.h"

#include <QStringList>

#include <functional>
#include <utility>

namespace morvaneaddin::testing {

// The scripted services, with the user acting once while the next message box is up; or, with
// no step, a user who answers every message with OK or No and reads their texts.
class ActingWhileMessageShows final : public ui::Services, public ui::MessageBoxService {
public:
    ActingWhileMessageShows(ui::testing::ScriptedServices& scripted, std::function<void()> step)
        : m_scripted(scripted), m_step(std::move(step)), m_previous(ui::Services::install(this)) {}
    explicit ActingWhileMessageShows(ui::testing::ScriptedServices& scripted)
        : m_scripted(scripted), m_answersAll(true), m_previous(ui::Services::install(this)) {}
    ~ActingWhileMessageShows() override { ui::Services::install(m_previous); }
    ActingWhileMessageShows(const ActingWhileMessageShows&) = delete;
    ActingWhileMessageShows& operator=(const ActingWhileMessageShows&) = delete;

    using ui::MessageBoxService::show;
    int show(const ui::MessageBoxRequest& request) override {
        if (m_answersAll) {
            read << request.prompt;
            constexpr int kButtons = 0xF, kYesNo = 4, kYesNoCancel = 3, kAnswerOk = 1, kAnswerNo = 7;
            const int buttons = request.style & kButtons;
            return buttons == kYesNo || buttons == kYesNoCancel ? kAnswerNo : kAnswerOk;
        }
        if (std::function<void()> step = std::exchange(m_step, nullptr))
            step();
        return m_scripted.messageBoxes().show(request);
    }
    QStringList read;
    ui::MessageBoxService& messageBoxes() override { return *this; }
    ui::HelpService& help() override { return m_scripted.help(); }
    ui::CursorService& cursor() override { return m_scripted.cursor(); }
    ui::StackingService& stacking() override { return m_scripted.stacking(); }
    ui::WindowDirectory& windows() override { return m_scripted.windows(); }
    ui::ClipboardService& clipboard() override { return m_scripted.clipboard(); }
    ui::PopupMenuService& popupMenus() override { return m_scripted.popupMenus(); }
    ui::FileOpenService& fileOpen() override { return m_scripted.fileOpen(); }
    ui::FolderPickerService& folderPicker() override { return m_scripted.folderPicker(); }
    ui::DocumentOpenService& documents() override { return m_scripted.documents(); }

private:
    ui::testing::ScriptedServices& m_scripted;
    std::function<void()> m_step;
    bool m_answersAll = false;
    ui::Services* m_previous;
};

}  // namespace morvaneaddin::testing
