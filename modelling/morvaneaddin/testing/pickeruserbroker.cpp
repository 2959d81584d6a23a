// The dialog broker with a scripted user at its screen for the requirement picker: the broker
// program's own classes, and a user who, each time the picker shows, reads the file that
// VL_PICKER_SCRIPT names: "cancel", or "pick " and the tag of the requirement to choose, and on a
// second line the picture to take of the window, if any. What the user saw (the caption, then
// one row a line) is written beside it, in the same name with ".seen" appended.
#include "brokerclasses.h"

#include "com/remote/localserver.h"
#include "ui/form.h"
#include "ui/listbox.h"
#include "ui/testing/harness.h"

#include <QApplication>
#include <QFile>

#include <vector>

namespace {

void actOnPicker(ui::testing::Harness& user, ui::Form& picker) {
    const QString script = QString::fromLocal8Bit(qgetenv("VL_PICKER_SCRIPT"));
    QFile file(script);
    const QStringList lines = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n')
                                                             : QStringList{QStringLiteral("cancel")};
    auto* list = user.find<ui::ListBox>(picker, QStringLiteral("lReqs"));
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
            if (list->list(row).startsWith(tag + u' ') || list->list(row).startsWith(tag + u':'))
                user.chooseRows(picker, QStringLiteral("lReqs"), std::vector<int>{row});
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
    for (int showing = 0; showing < kShowings; ++showing)
        user.whenShown(QStringLiteral("frmReqBrowser"), [&user](ui::Form& picker) { actOnPicker(user, picker); });
    com::LocalServer server(argc, argv);
    vlguiservices::addBrokerClasses(server);
    return server.run();
}
