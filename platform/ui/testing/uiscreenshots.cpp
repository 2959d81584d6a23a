// Writes PNG pictures of the sample forms: ui_screenshots <folder>. The folders the pictures show
// lie in "~/Veltra Projects" of a home of the program's own; a caption cut short or two buttons
// touching are reported and fail the run.

#include "ui/browserview.h"
#include "ui/folderpickerdialog.h"
#include "ui/listbox.h"
#include "ui/listview.h"
#include "ui/richtextbox.h"
#include "ui/screenshot.h"
#include "ui/testing/labelfit.h"
#include "ui/testing/picturehome.h"
#include "ui/testing/samplepickerform.h"
#include "ui/testing/samplepropertiesform.h"
#include "ui/testing/sampleviewerform.h"
#include "ui/testing/scriptedservices.h"

#include "testing/userprojectfolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <cstdlib>

// Sets up and shows all the forms first and saves the pictures at the end. The result is 2 for a
// wrong argument count, 1 for a folder, page, picture or label problem, and 0 otherwise.
int main(int argc, char** argv) {
    // QApplication picks its platform when constructed, so the variable must be set before that. A
    // value already in the environment wins.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Declared first and so destroyed last, after the application, the forms and the sample
    // folders.
    const ui::testing::PictureHome home;
    QApplication app(argc, argv);
    ui::testing::PictureLabelCheck check(QStringLiteral("ui_screenshots"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_screenshots <folder>\n");
        return 2;
    }
    // The argument arrives in the system's local encoding; decoding it that way keeps names with
    // non-ASCII letters intact.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "ui_screenshots: cannot create %s\n", argv[1]);
        return 1;
    }
    // The forms take this by reference, so it is declared before them and outlives them.
    ui::testing::ScriptedServices services;

    ui::testing::SamplePickerForm picker(services);
    picker.showModeless();
    picker.entries->setListIndex(1);
    QApplication::processEvents();

    ui::testing::SamplePropertiesForm properties(services);
    properties.showModeless();
    properties.threads->setSelectedItem(1);
    QApplication::processEvents();

    const testing_env::UserProjectFolder sample;
    const QString report = sample.filePath(QStringLiteral("report.html"));
    QFile page(report);
    if (!page.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "ui_screenshots: cannot write the sample page\n");
        return 1;
    }
    page.write("<html><body><h3>Baseline import</h3><p>Project <b>Sample</b>, baseline <i>Release 2</i>.</p>"
               "<table border=1 cellpadding=3><tr><th>Type</th><th>Read</th><th>Imported</th></tr>"
               "<tr><td>Requirements</td><td>120</td><td>118</td></tr>"
               "<tr><td>Traces</td><td>45</td><td>45</td></tr>"
               "<tr><td>Documents</td><td>3</td><td>3</td></tr></table></body></html>");
    // Closing writes out the buffered text, so the whole page is on disk before the viewer
    // navigates to it.
    page.close();
    ui::testing::SampleViewerForm viewer(services);
    viewer.showModeless();
    viewer.page->navigate(report);
    viewer.notes->setText(QStringLiteral("12:00:01 Reading the baseline\n12:00:03 Two requirements left out: "
                                         "their parents are missing\n12:00:04 Done"));
    viewer.notes->setSelStart(0);
    QApplication::processEvents();

    const testing_env::UserProjectFolder baselines(QStringLiteral("Baselines"));
    for (const char* sub : {"2026", "2025"})
        QDir(baselines.path()).mkpath(QString::fromLatin1(sub));
    ui::FolderPickerDialog folders(QStringLiteral("Choose the folder of the baseline files:"), baselines.path());
    folders.resize(360, 400);
    folders.show();
    // Fifty passes with a sleep of 10 ms give the listing at least 500 ms. Events have to be
    // processed in between, because the model's results reach this thread through the event loop.
    for (int pass = 0; pass < 50; ++pass) {  // the file system model lists the folders in the background
        QApplication::processEvents();
        QThread::msleep(10);
    }
    // Selected after the wait, when the folder has had time to appear in the model.
    folders.setSelection(baselines.filePath(QStringLiteral("2026")));
    QApplication::processEvents();

    bool ok = ui::Screenshot::save(picker, folder.filePath(QStringLiteral("ui-sample-form-1.png")));
    // The save stands left of "&& ok" so that it runs even after an earlier failure: if the first
    // picture fails, the other three are still written and ok stays false.
    ok = ui::Screenshot::save(properties, folder.filePath(QStringLiteral("ui-sample-form-2.png"))) && ok;
    ok = ui::Screenshot::save(viewer, folder.filePath(QStringLiteral("ui-sample-form-3.png"))) && ok;
    ok = ui::Screenshot::save(folders, folder.filePath(QStringLiteral("ui-folder-picker.png"))) && ok;
    if (!ok)
        std::fprintf(stderr, "ui_screenshots: cannot write the pictures\n");
    // The conditional binds more loosely than &&, so 0 needs both conditions: four saved pictures
    // with 2 label problems still give 1.
    return ok && check.problems() == 0 ? 0 : 1;
}
