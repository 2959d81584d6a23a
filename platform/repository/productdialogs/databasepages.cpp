/*
 * Creates the controls of both engine pages on the caller's form and moves connection settings
 * into and out of them. The two pages lie on the same spot, and the entry chosen in the engine
 * list decides which is visible and which fields read() looks at. On the PostgreSQL page a pair of
 * option buttons likewise decides between the password file and the service entry. show() fills
 * fields without changing the engine, so callers select the type first. The controls are created
 * on the form and held here as plain pointers, so they are usable only while the form's controls
 * exist.
 */
#include "repository/productdialogs/databasepages.h"

#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/commondialog.h"
#include "ui/form.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/optionbutton.h"
#include "ui/textbox.h"

#include <QDir>
#include <QFileInfo>

namespace repository {
namespace {

constexpr double kLeft = 120;
constexpr double kLabelWidth = 1440;
constexpr double kFieldLeft = 1560;
constexpr double kFieldWidth = 4440;
constexpr double kRowHeight = 315;
constexpr double kRowStep = 420;
constexpr double kButtonWidth = 1080;
constexpr double kPageWidth = 6120;
constexpr double kPageHeight = 2760;
// Page top and height, 540 + 2760, make up the 3300 that kHeight promises to the form; change them
// together.
constexpr double kPageTop = 540;
constexpr int kMaximumPort = 65535;
// The file dialog: the path must exist; no overwrite question (an existing file is opened).
constexpr qint32 kPathMustExist = 0x800;
constexpr qint32 kFileMustExist = 0x1000;
constexpr qint32 kHideReadOnly = 0x4;

// Rows count from 0 at 300 below the frame's top. Row 4 starts at 300 + 4 * 420 = 1980 and ends at
// 2295, above the password note at 2400.
ui::TwipsRect row(int index, double left, double width) { return {left, 300 + index * kRowStep, width, kRowHeight}; }

}  // namespace

DatabasePages::DatabasePages(ui::Form& form, double top, const QList<DatabaseDriver>& drivers, const QString& sqliteNote)
    : m_drivers(drivers) {
    form.add<ui::Label>(QStringLiteral("lblEngine"), {kLeft, top + 30, kLabelWidth, 255})->setCaption(QStringLiteral("Database &engine:"));
    // The left edge adds kLeft because this box sits on the form while the page fields sit in a
    // frame that itself starts at kLeft: 1560 + 120 = 1680 lines them up.
    m_engine = form.add<ui::ComboBox>(QStringLiteral("cboEngine"), {kFieldLeft + kLeft, top, kFieldWidth, kRowHeight}, nullptr,
                                      ui::ComboBox::Style::DropDownList);
    // Items go in the order of m_drivers, since selectType and selectedDriver use one index for
    // both lists.
    for (const DatabaseDriver& driver : m_drivers)
        m_engine->addItem(driver.name);

    const ui::TwipsRect page{kLeft, top + kPageTop, kPageWidth, kPageHeight};
    m_sqlitePage = form.add<ui::Frame>(QStringLiteral("fraSQLite"), page);
    m_sqlitePage->setCaption(QStringLiteral("SQLite database"));
    form.add<ui::Label>(QStringLiteral("lblDatabaseFile"), row(0, kLeft, kLabelWidth), m_sqlitePage)->setCaption(QStringLiteral("Database &file:"));
    // The box is 4440 - 1080 - 120 = 3240 wide and ends at 4800, which leaves 120 before the
    // Browse button at 4920.
    m_databaseFile = form.add<ui::TextBox>(QStringLiteral("txtDatabaseFile"), row(0, kFieldLeft, kFieldWidth - kButtonWidth - 120), m_sqlitePage);
    auto* browseFile = form.add<ui::CommandButton>(QStringLiteral("cmdBrowseFile"), row(0, kFieldLeft + kFieldWidth - kButtonWidth, kButtonWidth),
                                                   m_sqlitePage);
    browseFile->setText(QStringLiteral("&Browse..."));
    auto* note = form.add<ui::Label>(QStringLiteral("lblSQLiteNote"), {kLeft, 300 + kRowStep + 60, kPageWidth - 2 * kLeft, 900}, m_sqlitePage);
    note->setWordWrap(true);
    note->setCaption(sqliteNote);

    m_postgresPage = form.add<ui::Frame>(QStringLiteral("fraPostgreSQL"), page);
    m_postgresPage->setCaption(QStringLiteral("PostgreSQL server and schema"));
    // Places a label and, right after its width, the text box, and returns the box. Port starts at
    // 4320, so its box is at 4320 + 540 = 4860 and ends at 6000, the same right edge as the
    // full-width fields.
    const auto labelled = [&](const QString& name, const QString& caption, int index, double left, double labelWidth, double width) {
        form.add<ui::Label>(QStringLiteral("lbl") + name, {left, 330 + index * kRowStep, labelWidth, 255}, m_postgresPage)->setCaption(caption);
        return form.add<ui::TextBox>(QStringLiteral("txt") + name, row(index, left + labelWidth, width), m_postgresPage);
    };
    m_server = labelled(QStringLiteral("Server"), QStringLiteral("&Server:"), 0, kLeft, kLabelWidth, 2640);
    m_port = labelled(QStringLiteral("Port"), QStringLiteral("P&ort:"), 0, 4320, 540, 1140);
    m_database = labelled(QStringLiteral("Database"), QStringLiteral("&Database:"), 1, kLeft, kLabelWidth, kFieldWidth);
    m_schema = labelled(QStringLiteral("Schema"), QStringLiteral("S&chema:"), 2, kLeft, kLabelWidth, 1920);
    m_user = labelled(QStringLiteral("User"), QStringLiteral("&User:"), 2, 3600, 600, 1800);
    m_usePassFile = form.add<ui::OptionButton>(QStringLiteral("optPassFile"), row(3, kLeft, kLabelWidth), m_postgresPage);
    m_usePassFile->setCaption(QStringLiteral("&Password file:"));
    m_passFile = form.add<ui::TextBox>(QStringLiteral("txtPassFile"), row(3, kFieldLeft, kFieldWidth - kButtonWidth - 120), m_postgresPage);
    m_browsePassFile = form.add<ui::CommandButton>(QStringLiteral("cmdBrowsePassFile"),
                                                   row(3, kFieldLeft + kFieldWidth - kButtonWidth, kButtonWidth), m_postgresPage);
    m_browsePassFile->setText(QStringLiteral("B&rowse..."));
    m_useService = form.add<ui::OptionButton>(QStringLiteral("optService"), row(4, kLeft, kLabelWidth), m_postgresPage);
    m_useService->setCaption(QStringLiteral("Ser&vice:"));
    m_service = form.add<ui::TextBox>(QStringLiteral("txtService"), row(4, kFieldLeft, kFieldWidth), m_postgresPage);
    auto* passwordNote = form.add<ui::Label>(QStringLiteral("lblPasswordNote"), {kLeft, 300 + 5 * kRowStep, kPageWidth - 2 * kLeft, 300},
                                             m_postgresPage);
    passwordNote->setCaption(QStringLiteral("The password comes from the password file or the service file; it is never stored."));
    // Set before the click handlers are connected, so the enabled states are not updated by it;
    // the call of showAuthentication at the end does that.
    m_usePassFile->setValue(true);

    m_fileDialog = form.addComponent<ui::CommonDialog>(QStringLiteral("dlgFile"));
    // The handlers keep this pointer to the pages, so the object must stay at its address while
    // the controls can still raise events.
    QObject::connect(m_engine, &ui::ComboBox::click, m_engine, [this] { showPage(); });
    QObject::connect(browseFile, &ui::CommandButton::clicked, browseFile, [this] { browseDatabaseFile(); });
    QObject::connect(m_browsePassFile, &ui::CommandButton::clicked, m_browsePassFile, [this] { browsePassFile(); });
    QObject::connect(m_usePassFile, &ui::OptionButton::click, m_usePassFile, [this] { showAuthentication(); });
    QObject::connect(m_useService, &ui::OptionButton::click, m_useService, [this] { showAuthentication(); });
    selectType(QString());
    showAuthentication();
}

void DatabasePages::selectType(const QString& typeName, std::optional<Engine> engine) {
    int chosen = -1;
    // The first match wins and ends both loops, so a name match always beats an engine match. With
    // an empty name, the engine PostgreSQL and the list SQLite, PostgreSQL, this loop leaves -1
    // and the next one finds 1.
    for (int i = 0; i < m_drivers.size() && chosen < 0; ++i) {
        if (!typeName.isEmpty() && m_drivers[i].name.compare(typeName, Qt::CaseInsensitive) == 0)
            chosen = i;
    }
    for (int i = 0; i < m_drivers.size() && chosen < 0 && engine; ++i) {
        if (engineOfDriver(m_drivers[i].driver) == engine)
            chosen = i;
    }
    // With no match the first entry is taken, so something is selected whenever the list has
    // entries.
    m_engine->setListIndex(chosen < 0 ? 0 : chosen);
    // Called directly, so the right page shows whether or not setting the index raises a click.
    showPage();
}

// An index of -1, nothing selected, counts as the first entry. QList::value answers an empty
// driver for an index outside the list, and engine() then falls back to SQLite.
DatabaseDriver DatabasePages::selectedDriver() const { return m_drivers.value(std::max(0, m_engine->listIndex())); }

Engine DatabasePages::engine() const { return engineOfDriver(selectedDriver().driver).value_or(Engine::SQLite); }

void DatabasePages::showPage() {
    const bool sqlite = engine() == Engine::SQLite;
    m_sqlitePage->setVisible(sqlite);
    m_postgresPage->setVisible(!sqlite);
}

// Only the fields of the chosen password source can be edited. The other source keeps its text,
// which read() ignores.
void DatabasePages::showAuthentication() {
    const bool passFile = m_usePassFile->value();
    m_passFile->setEnabled(passFile);
    m_browsePassFile->setEnabled(passFile);
    m_service->setEnabled(!passFile);
}

void DatabasePages::browseDatabaseFile() {
    // One file dialog serves both Browse buttons, so each handler sets every property it depends
    // on again; otherwise the title, filter or flags of the other would remain.
    m_fileDialog->setCancelError(false);
    m_fileDialog->setDialogTitle(QStringLiteral("SQLite Database File"));
    m_fileDialog->setFilter(QStringLiteral("Project databases (*.db)|*.db|All files (*.*)|*.*"));
    m_fileDialog->setDefaultExt(QStringLiteral("db"));
    m_fileDialog->setFileName(m_databaseFile->text());
    // kFileMustExist is left out, unlike for the password file, because the name of a database
    // still to be created is allowed.
    m_fileDialog->setFlags(kPathMustExist | kHideReadOnly);
    m_fileDialog->showSave();
    if (!m_fileDialog->fileName().isEmpty())
        m_databaseFile->setText(QDir::toNativeSeparators(m_fileDialog->fileName()));
}

void DatabasePages::browsePassFile() {
    m_fileDialog->setCancelError(false);
    m_fileDialog->setDialogTitle(QStringLiteral("PostgreSQL Password File"));
    m_fileDialog->setFilter(QStringLiteral("All files (*.*)|*.*"));
    // Clears the "db" extension that browsing for a database file may have left in the shared
    // dialog.
    m_fileDialog->setDefaultExt(QString());
    m_fileDialog->setFileName(m_passFile->text());
    m_fileDialog->setFlags(kFileMustExist | kPathMustExist | kHideReadOnly);
    m_fileDialog->showOpen();
    if (!m_fileDialog->fileName().isEmpty())
        m_passFile->setText(QDir::toNativeSeparators(m_fileDialog->fileName()));
}

// Fills only the fields of the engine in the settings. For PostgreSQL the service button is chosen
// only when a service is named and no password file is. If both are set the password file wins,
// and a later read() returns no service.
void DatabasePages::show(const ConnectionSettings& settings) {
    if (settings.engine == Engine::SQLite) {
        m_databaseFile->setText(QDir::toNativeSeparators(settings.databasePath));
        return;
    }
    m_server->setText(settings.host);
    // A port of 0 or below shows as an empty box, and read() takes an empty box as no port given.
    m_port->setText(settings.port > 0 ? QString::number(settings.port) : QString());
    m_database->setText(settings.database);
    m_schema->setText(settings.schema);
    m_user->setText(settings.user);
    m_passFile->setText(QDir::toNativeSeparators(settings.passFile));
    m_service->setText(settings.service);
    (settings.service.isEmpty() || !settings.passFile.isEmpty() ? m_usePassFile : m_useService)->setValue(true);
    showAuthentication();
}

// Tests run from the top and the first failure ends the reading. The problem text is assigned only
// on failure; the form relies on that, since it treats any text left in it as an error.
std::optional<ConnectionSettings> DatabasePages::read(bool fileOptional, QString& problem) const {
    ConnectionSettings s;
    s.engine = engine();
    if (s.engine == Engine::SQLite) {
        const QString file = QDir::fromNativeSeparators(m_databaseFile->text().trimmed());
        if (file.isEmpty() && !fileOptional) {
            problem = QStringLiteral("Enter the SQLite database file.");
            return std::nullopt;
        }
        // Only the folder has to exist, not the file. A relative name such as "data/p.db" is
        // resolved against the current directory before its folder is tested.
        if (!file.isEmpty() && !QFileInfo(QFileInfo(file).absolutePath()).isDir()) {
            problem = QStringLiteral("The folder of %1 does not exist.").arg(QDir::toNativeSeparators(file));
            return std::nullopt;
        }
        if (!file.isEmpty() && QFileInfo(file).isDir()) {
            problem = QStringLiteral("%1 is a folder; enter a file name.").arg(QDir::toNativeSeparators(file));
            return std::nullopt;
        }
        // An empty name, possible only with fileOptional, stays empty. Others become absolute, so
        // the result no longer depends on the current directory.
        s.databasePath = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
        return s;
    }
    s.host = m_server->text().trimmed();
    s.database = m_database->text().trimmed();
    s.schema = m_schema->text().trimmed();
    s.user = m_user->text().trimmed();
    const QString port = m_port->text().trimmed();
    // An empty box leaves the default port of ConnectionSettings in place.
    if (!port.isEmpty()) {
        bool ok = false;
        s.port = port.toInt(&ok);
        // "abc" fails in toInt, while "0" and "70000" parse and fail the range.
        if (!ok || s.port < 1 || s.port > kMaximumPort) {
            problem = QStringLiteral("The port must be a number from 1 to %1.").arg(kMaximumPort);
            return std::nullopt;
        }
    }
    if (m_usePassFile->value()) {
        s.passFile = QDir::fromNativeSeparators(m_passFile->text().trimmed());
        // The password file may be left empty, but one that is named must exist.
        if (!s.passFile.isEmpty() && !QFileInfo(s.passFile).isFile()) {
            problem = QStringLiteral("The password file %1 does not exist.").arg(QDir::toNativeSeparators(s.passFile));
            return std::nullopt;
        }
        if (!s.passFile.isEmpty())
            s.passFile = QFileInfo(s.passFile).absoluteFilePath();
    } else {
        s.service = m_service->text().trimmed();
        if (s.service.isEmpty()) {
            problem = QStringLiteral("Enter the name of the service entry.");
            return std::nullopt;
        }
    }
    // The service is set only when its option is chosen. With a service entry the server and
    // database may stay empty; with the password file both are required.
    if (s.host.isEmpty() && s.service.isEmpty()) {
        problem = QStringLiteral("Enter the PostgreSQL server.");
        return std::nullopt;
    }
    if (s.database.isEmpty() && s.service.isEmpty()) {
        problem = QStringLiteral("Enter the PostgreSQL database.");
        return std::nullopt;
    }
    // Required for both password sources. An empty user passes without a message.
    if (s.schema.isEmpty()) {
        problem = QStringLiteral("Enter the schema that holds the project tables.");
        return std::nullopt;
    }
    return s;
}

}  // namespace repository
