/*
 * Builds the settings controls in the frame and carries values between them and the selected
 * project's reader object. The lists have to be filled by initializeSettingsControls before a
 * project is shown, because protocol and schedule are chosen by list position. User input runs
 * through the event handlers, which switch the visible controls and mark the host dirty. Saving
 * goes from validateSettings to storeSettings and clears that mark only when both succeed. Most
 * steps go through run, which shows a failure in the window and reports it as false.
 */
#include "notification/config/settingspanel.h"

#include "notification/config/configtexts.h"
#include "notification/config/panelhost.h"
#include "notification/config/windowroutines.h"
#include "notification/shared/generalservices.h"
#include "notification/xmlreader/project.h"

#include "mail/mapiprofiles.h"
#include "com/error.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/datetimepicker.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/textbox.h"
#include "vb/conversions.h"

namespace notification::config {

namespace {

using Style = ui::ComboBox::Style;

}  // namespace

// The controls must exist before connectEvents, which uses their pointers. The window and the host
// are kept by reference and have to outlive the panel.
SettingsPanel::SettingsPanel(ui::Form& window, ui::Frame& frame, PanelHost& host) : m_window(window), m_host(host) {
    addControls(window, frame);
    connectEvents();
}

void SettingsPanel::addControls(ui::Form& w, ui::Frame& f) {
    m_transportLabel = window::withTag(w.add<ui::Label>(QStringLiteral("lblTransport"), {120, 240, 2655, 255}, &f), 10002);
    m_provider = w.add<ui::ComboBox>(QStringLiteral("cmbProvider"), {120, 480, 2775, 315}, &f, Style::DropDownList);
    m_profileOrHostLabel = window::withTag(w.add<ui::Label>(QStringLiteral("lblProfileOrHost"), {120, 840, 2655, 255}, &f), 10003);
    // Takes the same place as the server box below; showSmtpControls shows one of the two.
    m_profile = w.add<ui::ComboBox>(QStringLiteral("cmbProfile"), {120, 1080, 2775, 315}, &f, Style::DropDownList);
    m_server = w.add<ui::TextBox>(QStringLiteral("txtHost"), {120, 1080, 2775, 288}, &f);
    m_addressLabel = window::withTag(w.add<ui::Label>(QStringLiteral("lblEMailAddress"), {120, 1440, 2655, 255}, &f), 10001);
    m_address = w.add<ui::TextBox>(QStringLiteral("txtEMailAddress"), {120, 1680, 2775, 288}, &f);
    m_realNameLabel = window::withTag(w.add<ui::Label>(QStringLiteral("lblRealname"), {120, 2040, 2655, 255}, &f), 10026);
    m_realName = w.add<ui::TextBox>(QStringLiteral("txtRealName"), {120, 2280, 2775, 288}, &f);
    m_pollingLabel = window::withTag(w.add<ui::Label>(QStringLiteral("Label4"), {3720, 240, 2655, 255}, &f), 10004);
    m_pollingType = w.add<ui::ComboBox>(QStringLiteral("cmbPollingType"), {3720, 480, 2775, 315}, &f, Style::DropDownList);
    m_intervalOrTimeLabel = window::withTag(w.add<ui::Label>(QStringLiteral("lblIntOrTOD"), {3720, 840, 2655, 255}, &f), 10005);
    m_interval = w.add<ui::TextBox>(QStringLiteral("txtInterval"), {3720, 1080, 2775, 288}, &f);
    // Shares its place with the interval box; setPollingType shows one of the two. The custom
    // format chosen here gets its pattern later, in initializeSettingsControls.
    m_timeOfDay = w.add<ui::DateTimePicker>(QStringLiteral("dtpTimeOfDay"), {3720, 1080, 2775, 375}, &f);
    m_timeOfDay->setFormat(ui::DateTimePicker::Format::Custom);
    m_logFileLabel = window::withTag(w.add<ui::Label>(QStringLiteral("Label1"), {3720, 1560, 2535, 255}, &f), 10007);
    m_logFile = w.add<ui::TextBox>(QStringLiteral("txtLogFile"), {3720, 1800, 2775, 285}, &f);
    m_save = window::withTag(w.add<ui::CommandButton>(QStringLiteral("cmdSave"), {5100, 2280, 1400, 375}, &f), 10024);
}

// The window is the context of these connections, so they end with the window and not with the
// panel, whose pointer the handlers capture. The two lists that decide which controls are visible
// switch them first and then mark the change; the other inputs only mark it.
void SettingsPanel::connectEvents() {
    const auto dirty = [this] { m_host.setIsDirty(true); };
    QObject::connect(m_provider, &ui::ComboBox::click, &m_window, [this, dirty] {
        setMailProvider(m_provider->listIndex());
        dirty();
    });
    QObject::connect(m_pollingType, &ui::ComboBox::click, &m_window, [this, dirty] {
        setPollingType(m_pollingType->listIndex());
        dirty();
    });
    QObject::connect(m_profile, &ui::ComboBox::click, &m_window, dirty);
    for (ui::TextBox* box : {m_server, m_address, m_realName, m_interval, m_logFile})
        QObject::connect(box, &ui::TextBox::changed, &m_window, dirty);
    QObject::connect(m_timeOfDay, &ui::DateTimePicker::change, &m_window, dirty);
    QObject::connect(m_save, &ui::CommandButton::clicked, &m_window, [this] { saveProjectSettings(); });
}

// setEnabled works through this list, so a new control has to be added here as well or it keeps
// its state when the others are disabled.
QList<QWidget*> SettingsPanel::controls() const {
    return {m_transportLabel, m_provider, m_profileOrHostLabel, m_profile, m_server, m_addressLabel, m_address,
            m_realNameLabel, m_realName, m_pollingLabel, m_pollingType, m_intervalOrTimeLabel, m_interval,
            m_timeOfDay, m_logFileLabel, m_logFile, m_save};
}

// A plain return inside a step ends only that step and still counts as having run; the result is
// false only when the step failed.
bool SettingsPanel::run(const std::function<void()>& step) {
    return window::showingErrors(m_window, text(kTextTitle), step);
}

// The entries are added in the order of the Polling and Protocol enums, whose values serve as list
// positions. Nothing is cleared first, so a second call would add each entry twice. Which controls
// are visible is left to the click handlers of the two lists.
void SettingsPanel::initializeSettingsControls() {
    run([&] {
        m_pollingType->addItem(text(kTextAtInterval));
        m_pollingType->addItem(text(kTextAtTimeOfDay));
        m_pollingType->setListIndex(kIntervalEntry);
        m_provider->addItem(text(kTextMapi));
        m_provider->addItem(text(kTextSmtp));
        m_provider->setListIndex(kSmtpEntry);
        m_timeOfDay->setCustomFormat(window::pickerTimeFormat());
        // The profiles of the current user; the mail component maps each to SMTP settings.
        for (const QString& name : mail::mapiProfileNames())
            m_profile->addItem(name);
        // An empty list has no entry 0 to select.
        if (m_profile->listCount() > 0)
            m_profile->setListIndex(0);
        // Comes last, because selecting entries above can itself reach the handlers that set the
        // mark.
        m_host.setIsDirty(false);
    });
}

void SettingsPanel::showProjectSettings(reader::Project& project) {
    run([&] {
        // The project's types count from 1 and the list from 0: SMTP, type 2, is entry 1.
        // storeSettings adds the 1 again.
        m_provider->setListIndex(project.eMailType() - 1);
        if (project.eMailType() == reader::eMailTypes_MAPI) {
            // The project may name a profile that the current user does not have. It is then
            // reported and appended, so that the project's own value can be selected; the entry
            // stays in the list for projects shown later.
            const int listed = profileIndex(project.profile());
            if (listed >= 0) {
                m_profile->setListIndex(listed);
            } else {
                m_host.showMessage(text(kMsgProfileAdded, {project.profile(), project.name()}));
                m_profile->addItem(project.profile());
                m_profile->setListIndex(m_profile->listCount() - 1);
            }
        } else {
            m_address->setText(project.emailAddress());
            m_server->setText(project.hostName());
            m_realName->setText(project.realName());
        }
        m_pollingType->setListIndex(project.schedule().triggerType() - 1);
        if (project.schedule().triggerType() == eTriggerTypes_Interval)
            m_interval->setText(QString::number(project.schedule().interval()));
        else
            m_timeOfDay->setValue(project.schedule().clockTimeOfDay().toDateTime());
        m_logFile->setText(project.schedule().logFile());
        // Filling the boxes can set the mark through their change handlers, so it is cleared after
        // the last of them.
        m_host.setIsDirty(false);
    });
}

int SettingsPanel::profileIndex(const QString& name) const {
    for (int i = 0; i < m_profile->listCount(); ++i)
        if (m_profile->list(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Unlike the other fill methods this one does not use run, so a failure in finding the folder
// passes to the caller.
void SettingsPanel::showDefaultSettings(reader::Project& project) {
    m_server->setText(QString());
    m_address->setText(QString());
    const ServiceFailure failure{text(kMsgNoComponent, {QStringLiteral("VlGeneralServices.General")})};
    // No separator is inserted between the folder and the default file name.
    m_logFile->setText(dirPath(project.vlsFilePath(), failure) + text(kTextDefaultLogFile));
    m_provider->setListIndex(kSmtpEntry);
    m_pollingType->setListIndex(kIntervalEntry);
    m_interval->setText(QStringLiteral("12"));
    m_realName->setText(project.name());
    m_host.setIsDirty(true);
}

void SettingsPanel::setMailProvider(int index) {
    run([&] {
        if (index == kSmtpEntry) {
            m_profileOrHostLabel->setCaption(text(kTextSmtpServer));
            showSmtpControls(true);
        } else if (index == kMapiEntry) {
            // Without a profile there is nothing to choose, so the list goes back to SMTP. The
            // return skips the profile caption and the switch of controls below.
            if (m_profile->listCount() == 0) {
                m_host.showMessage(text(kMsgNoMapiProfile));
                m_provider->setListIndex(kSmtpEntry);
                return;
            }
            m_profileOrHostLabel->setCaption(text(kTextProfile));
            showSmtpControls(false);
        }
    });
}

void SettingsPanel::showSmtpControls(bool smtp) {
    m_profile->setVisible(!smtp);
    // The label above the shared place is not in this list: it serves both protocols, and
    // setMailProvider only changes its caption. The element type is spelled out because labels and
    // text boxes have no common type to deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{m_server, m_addressLabel, m_address, m_realNameLabel, m_realName})
        control->setVisible(smtp);
}

void SettingsPanel::setPollingType(int index) {
    run([&] {
        // Any other index, such as -1 for no selection, would be taken for the time of day below.
        if (index != kIntervalEntry && index != kTimeOfDayEntry)
            return;
        const bool interval = index == kIntervalEntry;
        m_intervalOrTimeLabel->setCaption(text(interval ? kTextInterval : kTextTimeOfDay));
        m_interval->setVisible(interval);
        m_timeOfDay->setVisible(!interval);
    });
}

bool SettingsPanel::validateSettings(reader::Project& project) {
    QString failures;
    QWidget* focus = nullptr;
    // Collects every failure instead of stopping at the first, and the last failed box gets the
    // focus: with a bad address and a bad interval both are reported and the cursor goes to the
    // interval. The message is taken by reference, so it is read after the validator in the same
    // call has filled it.
    const auto check = [&](bool passed, const QString& message, QWidget* box) {
        if (passed)
            return;
        failures += QStringLiteral("\r\n ") + message;
        focus = box;
    };
    const bool ran = run([&] {
        QString message;
        if (m_provider->listIndex() == kSmtpEntry) {
            check(project.validateEmailAddress(m_address->text(), &message, true), message, m_address);
            check(project.validateHostName(m_server->text(), &message, true), message, m_server);
        }
        if (m_pollingType->listIndex() == kIntervalEntry)
            check(project.schedule().validateInterval(com::Variant(m_interval->text()), &message, true), message, m_interval);
        QString logFile = m_logFile->text();
        check(project.schedule().validateLogFilePath(logFile, &message), message, m_logFile);
    });
    // run has already shown the error, so no second message follows.
    if (!ran)
        return false;
    if (failures.isEmpty())
        return true;
    // focus is set here: check adds a line break even for an empty message, so failures is
    // non-empty whenever a box was noted.
    focus->setFocus();
    m_host.showMessage(text(kMsgNotSaved, {failures}));
    return false;
}

// Expects entries that validateSettings has passed. Type and trigger are set first, because the
// branches read them back from the project; the values of the protocol or schedule not chosen stay
// as they were. A picker without a value leaves the old time in place. save() is last, so a
// failure in a setter skips it.
void SettingsPanel::storeSettings(reader::Project& project) {
    project.setEMailType(m_provider->listIndex() + 1);
    if (project.eMailType() == reader::eMailTypes_MAPI) {
        project.setProfile(m_profile->text());
    } else {
        project.setEmailAddress(m_address->text());
        project.setHostName(m_server->text());
        project.setRealName(m_realName->text());
    }
    Schedule& schedule = project.schedule();
    schedule.setTriggerType(m_pollingType->listIndex() + 1);
    if (schedule.triggerType() == eTriggerTypes_Interval)
        schedule.setInterval(vb::cLng(com::Variant(m_interval->text())));
    else if (const auto time = m_timeOfDay->value())
        schedule.setClockTimeOfDay(com::Date::fromDateTime(*time));
    schedule.setLogFile(m_logFile->text());
    project.save();
}

bool SettingsPanel::saveProjectSettings() {
    const com::Ptr<reader::Project> project = m_host.selectedProject();
    if (!project)
        return false;
    // Rejected entries differ from what is stored, so they are marked as unsaved even if nothing
    // was marked before.
    if (!validateSettings(*project)) {
        m_host.setIsDirty(true);
        return false;
    }
    if (!run([&] { storeSettings(*project); }))
        return false;
    m_host.setIsDirty(false);
    return true;
}

// The lists and the time picker keep their selection. The mark is cleared after the boxes, whose
// change handlers can set it.
void SettingsPanel::clearSettings() {
    for (ui::TextBox* box : {m_server, m_address, m_realName, m_interval, m_logFile})
        box->setText(QString());
    m_host.setIsDirty(false);
}

void SettingsPanel::setEnabled(bool enabled) {
    for (QWidget* control : controls())
        control->setEnabled(enabled);
}

}  // namespace notification::config
