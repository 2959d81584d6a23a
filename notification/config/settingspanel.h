#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace ui {
class ComboBox;
class CommandButton;
class DateTimePicker;
class Form;
class Frame;
class Label;
class TextBox;
}  // namespace ui

namespace notification::reader {
class Project;
}

namespace notification::config {

class PanelHost;

// The selected project's settings in the window's lower frame (frmProjects):
// how the mail goes out (a MAPI profile, or SMTP server, sender address and
// name), when the project is processed (an interval in hours, or a time of
// day) and its log file. Save checks the entries with the project's own
// validators for the protocol and schedule chosen here and writes email.xml.
class SettingsPanel {
public:
    enum Protocol { kMapiEntry = 0, kSmtpEntry = 1 };
    enum Polling { kIntervalEntry = 0, kTimeOfDayEntry = 1 };

    SettingsPanel(ui::Form& window, ui::Frame& frame, PanelHost& host);

    // The settings controls and their labels, for enabling them together.
    QList<QWidget*> controls() const;

    // Fills the lists (the user's MAPI profiles too) and shows the SMTP and interval controls.
    void initializeSettingsControls();
    void showProjectSettings(reader::Project& project);
    // Defaults for a project without email.xml (they count as unsaved changes).
    void showDefaultSettings(reader::Project& project);
    void setMailProvider(int index);
    void setPollingType(int index);
    bool validateSettings(reader::Project& project);
    // Validates and saves into the selected project's email.xml; false when nothing was saved.
    bool saveProjectSettings();
    void clearSettings();
    void setEnabled(bool enabled);
    // The profile list's entry of that name (case ignored), or -1.
    int profileIndex(const QString& name) const;

    ui::TextBox& logFileBox() const { return *m_logFile; }

private:
    void addControls(ui::Form& window, ui::Frame& frame);
    void connectEvents();
    // The server, address and name boxes (SMTP) or the profile list (MAPI).
    void showSmtpControls(bool smtp);
    void storeSettings(reader::Project& project);
    // The step with its failure shown; whether it ran to its end.
    bool run(const std::function<void()>& step);

    ui::Form& m_window;
    PanelHost& m_host;
    ui::Label* m_transportLabel;
    ui::ComboBox* m_provider;
    ui::Label* m_profileOrHostLabel;
    ui::ComboBox* m_profile;
    ui::TextBox* m_server;
    ui::Label* m_addressLabel;
    ui::TextBox* m_address;
    ui::Label* m_realNameLabel;
    ui::TextBox* m_realName;
    ui::Label* m_pollingLabel;
    ui::ComboBox* m_pollingType;
    ui::Label* m_intervalOrTimeLabel;
    ui::TextBox* m_interval;
    ui::DateTimePicker* m_timeOfDay;
    ui::Label* m_logFileLabel;
    ui::TextBox* m_logFile;
    ui::CommandButton* m_save;
};

}  // namespace notification::config
