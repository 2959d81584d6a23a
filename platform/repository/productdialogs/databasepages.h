#pragma once

#include "repository/database/connectionsettings.h"
#include "repository/productdialogs/databasedrivers.h"

#include <QList>
#include <QString>

#include <optional>

namespace ui {
class ComboBox;
class CommandButton;
class CommonDialog;
class Form;
class Frame;
class Label;
class OptionButton;
class TextBox;
}  // namespace ui

namespace repository {

// The engine pages both database dialogs show on their form: the engine list (cboEngine, from
// "DB Drivers.dat"), a SQLite page (fraSQLite: the database file, chosen with the file dialog)
// and a PostgreSQL page (fraPostgreSQL: server, port, database, schema, user, and where the
// password comes from: a pgpass file or a service entry). No password is ever asked for.
class DatabasePages {
public:
    // The controls go on `form` below `top` (twips); the SQLite page shows `sqliteNote`.
    DatabasePages(ui::Form& form, double top, const QList<DatabaseDriver>& drivers, const QString& sqliteNote);

    static constexpr double kHeight = 3300;  // twips the pages take below `top`

    // Selects the type of that name (without case), else the type of the engine, else the first.
    void selectType(const QString& typeName, std::optional<Engine> engine = std::nullopt);
    DatabaseDriver selectedDriver() const;
    Engine engine() const;

    void show(const ConnectionSettings& settings);
    // What the pages hold, or nothing with `problem` saying what is missing or wrong. An empty
    // SQLite file name is accepted only when `fileOptional`.
    std::optional<ConnectionSettings> read(bool fileOptional, QString& problem) const;

private:
    void showPage();
    void browseDatabaseFile();
    void browsePassFile();
    void showAuthentication();

    QList<DatabaseDriver> m_drivers;
    ui::ComboBox* m_engine;
    ui::Frame* m_sqlitePage;
    ui::Frame* m_postgresPage;
    ui::TextBox* m_databaseFile;
    ui::TextBox* m_server;
    ui::TextBox* m_port;
    ui::TextBox* m_database;
    ui::TextBox* m_schema;
    ui::TextBox* m_user;
    ui::OptionButton* m_usePassFile;
    ui::OptionButton* m_useService;
    ui::TextBox* m_passFile;
    ui::CommandButton* m_browsePassFile;
    ui::TextBox* m_service;
    ui::CommonDialog* m_fileDialog;
};

}  // namespace repository
