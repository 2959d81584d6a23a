// The dialog broker with a scripted user at its screen for the requirement and document pickers:
// the broker program's own classes, and a user who, each time a picker shows, reads the file that
// VL_PICKER_SCRIPT names: "cancel", or "pick " and the tag of the requirement (the name of the
// document) to choose, and on a second line the picture to take of the window, if any. What the
// user saw (the caption, then one row a line) is written beside it, in the same name with ".seen"
// appended.
#include "brokerclasses.h"

#include "com/remote/localserver.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/testing/harness.h"

#include <QApplication>
#include <QFile>

#include <vector>

namespace {

// A row of the picker's list names what the script gives when it is that text or begins with it
// and a blank or a colon (a requirement's tag, a document's name with its offline mark).
bool rowNames(const QString& row, const QString& name) {
    return row == name || row.startsWith(name + u' ') || row.startsWith(name + u':');
}

void actOnPicker(ui::testing::Harness& user, ui::Form& picker, const QString& listName) {
    const QString script = QString::fromLocal8Bit(qgetenv("VL_PICKER_SCRIPT"));
    QFile file(script);
    const QStringList lines = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n')
                                                             : QStringList{QStringLiteral("cancel")};
    auto* list = user.find<ui::ListBox>(picker, listName);
    QStringList seen{picker.caption()};
    for (int row = 0; row < list->listCount(); ++row)
        seen << list->list(row);
    QFile record(script + QStringLiteral(".seen"));
    if (record.open(QIODevice::WriteOnly | QIODevice::Truncate))
        record.write(seen.join(u'\n').toUtf8());
    const QString command = lines.value(0).trimmed();
    if (command.startsWith(QStringLiteral("pick "))) {
        const QString tag = command.mid(5);
        for (int row = 0; row < list->listCount(); ++row)
            if (rowNames(list->list(row), tag))
                user.chooseRows(picker, listName, std::vector<int>{row});
    }
    if (!lines.value(1).trimmed().isEmpty())
        ui::testing::Harness::screenshot(picker, lines.value(1).trimmed());
    user.click(picker, command.startsWith(QStringLiteral("pick ")) ? QStringLiteral("cmdOK") : QStringLiteral("cmdCancel"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::testing::Harness user;
    // One step a showing; a test shows the picker far fewer times.
    constexpr int kShowings = 100;
    for (int showing = 0; showing < kShowings; ++showing) {
        user.whenShown(QStringLiteral("frmReqBrowser"),
                       [&user](ui::Form& picker) { actOnPicker(user, picker, QStringLiteral("lReqs")); });
        user.whenShown(QStringLiteral("frmDocBrowser"),
                       [&user](ui::Form& picker) { actOnPicker(user, picker, QStringLiteral("lDocs")); });
    }
    com::LocalServer server(argc, argv);
    vlguiservices::addBrokerClasses(server);
    return server.run();
}
