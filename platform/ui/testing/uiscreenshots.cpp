// Writes PNG pictures of the sample forms: ui_screenshots <folder>.

#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/screenshot.h"
#include "ui/testing/samplepickerform.h"
#include "ui/testing/samplepropertiesform.h"
#include "ui/testing/scriptedservices.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_screenshots <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "ui_screenshots: cannot create %s\n", argv[1]);
        return 1;
    }
    ui::testing::ScriptedServices services;

    ui::testing::SamplePickerForm picker(services);
    picker.showModeless();
    picker.entries->setListIndex(1);
    QApplication::processEvents();

    ui::testing::SamplePropertiesForm properties(services);
    properties.showModeless();
    properties.threads->setSelectedItem(1);
    QApplication::processEvents();

    bool ok = ui::Screenshot::save(picker, folder.filePath(QStringLiteral("ui-sample-form-1.png")));
    ok = ui::Screenshot::save(properties, folder.filePath(QStringLiteral("ui-sample-form-2.png"))) && ok;
    if (!ok)
        std::fprintf(stderr, "ui_screenshots: cannot write the pictures\n");
    return ok ? 0 : 1;
}
