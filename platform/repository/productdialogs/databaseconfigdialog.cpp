/*
 * Runs the engine pages over a new project's settings and copies the result back after OK. The
 * stored type and driver choose the page, the stored server values fill it when they suit that
 * engine, and the form keeps what the user accepted. The settings are written only after the modal
 * window has ended with accepted values, so Cancel leaves them as they were.
 */
#include "repository/productdialogs/databaseconfigdialog.h"

#include "repository/productdialogs/databasedialogform_p.h"
#include "repository/project/newprojectsettings.h"

#include "ui/windowhandles.h"

namespace repository {
namespace {

const QString kSqliteNote = QStringLiteral("Leave the file empty to keep the database beside the project file.");

// An empty answer means accepted, so the tests made by DatabasePages::read are the only ones here.
QString acceptAll(const ConnectionSettings&) { return {}; }

}  // namespace

bool DatabaseConfigDialog::Show(qint32 ownerHandle, NewProjectSettings& settings) const {
    DatabaseDialogForm form(QStringLiteral("frmDatabaseConfig"), QStringLiteral("Database Configuration"), kSqliteNote, true, acceptAll,
                            ui::WindowHandles::widget(ownerHandle));
    DatabaseSettings& database = settings.databaseSettings();
    form.pages().selectType(settings.DatabaseType, engineOfDriver(database.DriverName));
    // The type name outranks the driver in selectType. With the type "PostgreSQL" and the driver
    // "QSQLITE" the PostgreSQL page is chosen, the engines differ, and the stored values are not
    // shown. An unknown driver gives no engine and never matches.
    if (engineOfDriver(database.DriverName) == form.pages().engine()) {
        ConnectionSettings shown = database.server;
        // show() picks the fields to fill by this engine, so it must agree with the visible page.
        shown.engine = form.pages().engine();
        form.pages().show(shown);
    }
    form.showModal();
    if (!form.accepted())
        return false;
    const DatabaseDriver driver = form.pages().selectedDriver();
    settings.DatabaseType = driver.name;
    database.DriverName = driver.driver;
    database.server = *form.accepted();
    return true;
}

}  // namespace repository
