// vlshowdialog <project file> [--screenshot <png>]
// Opens a project through the automation model and asks it for the document
// picker, which the model's GUI display method gets from the dialog broker
// (VlGUIServices, its own process). With a display the picker is shown there
// and the chosen document reported; without one (the offscreen platform) the
// broker's window cannot be seen, so the same picker is made in this process
// and its picture written to the screenshot file.

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "com/safearray.h"
#include "ui/screenshot.h"
#include "ui/windowhandles.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>

namespace {

com::Ptr<com::Dispatchable> objectOf(const com::Variant& value) {
    if (!value.isObject() || value.isNothing())
        throw com::Error(com::kErrObjectNotSet);
    return value.toObject();
}

// The picker as GUI.Display hands it out: display mode 2 (not shown yet), display type 0.
com::Ptr<com::Dispatchable> pickerThroughTheBroker(com::Dispatchable& project) {
    const com::Ptr<com::Dispatchable> application = objectOf(com::getProperty(project, "Application"));
    const com::Ptr<com::Dispatchable> gui = objectOf(com::getProperty(*application, "GUI"));
    com::Variant projectArg{com::Ptr<com::Dispatchable>(&project)};
    com::Variant key(u"VlDocumentGUI.DocBrowser");
    com::Variant lookupType(int32_t(1)), mode(int32_t(2)), type(int32_t(0));
    return objectOf(com::callMethod(*gui, "Display", com::Variant::byRef(projectArg), com::Variant::byRef(key),
                                    com::Variant::byRef(lookupType), com::Variant::byRef(mode), com::Variant::byRef(type)));
}

int32_t chosenKey(com::Dispatchable& picker) {
    const com::Variant keys = com::getProperty(picker, "DocumentKeys");
    return keys.isArray() ? keys.toArray().at(0, 0).toLong() : 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the document picker of a project through the dialog broker."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("The project file (.vls)."));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Where the picture goes when there is no display."), QStringLiteral("png"),
                                        QStringLiteral("document-picker.png"));
    parser.addOption(screenshot);
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    try {
        const com::Ptr<com::Dispatchable> veltra = com::createObject(u"Veltra40.Application");
        const com::Ptr<com::Dispatchable> project =
            objectOf(com::callMethod(*veltra, "OpenProject", QFileInfo(parser.positionalArguments().front()).absoluteFilePath(),
                                     int32_t(1), QStringLiteral("admin"), QString(), int32_t(0), int32_t(2)));
        std::printf("Opened %s\n", qPrintable(com::getProperty(*project, "Name").toString()));

        const com::Ptr<com::Dispatchable> broker = com::createObject(u"VlGUIServices.GUIService");
        std::printf("Dialog components of the broker:\n%s\n", qPrintable(com::getProperty(*broker, "VersionComponents").toString()));

        const com::Ptr<com::Dispatchable> picker = pickerThroughTheBroker(*project);
        com::letProperty(*picker, "Caption", com::Variant(u"Open Document"));
        std::printf("The broker made %s\n", qPrintable(com::getProperty(*picker, "ClassName").toString()));

        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            com::callMethod(*picker, "Show");
            const int32_t key = chosenKey(*picker);
            std::printf(key ? "Chosen document: key %d\n" : "No document chosen.\n", key);
            return 0;
        }

        // No display: picture the same picker made in this process.
        const com::Ptr<com::Dispatchable> documents = com::createObject(u"VlDocumentGUI.Application");
        com::Variant projectArg(project), mode(int32_t(2)), type(int32_t(0));
        const com::Ptr<com::Dispatchable> local = objectOf(com::callMethod(
            *documents, "DisplayBrowser", com::Variant::byRef(projectArg), com::Variant::byRef(mode), com::Variant::byRef(type)));
        com::letProperty(*local, "Caption", com::Variant(u"Open Document"));
        QWidget* window = ui::WindowHandles::widget(com::getProperty(*local, "hwnd").toLong());
        if (!window)
            throw com::Error(com::kErrObjectNotSet);
        window->show();
        QApplication::processEvents();
        const QString path = QFileInfo(parser.value(screenshot)).absoluteFilePath();
        if (!ui::Screenshot::save(*window, path)) {
            std::fprintf(stderr, "vlshowdialog: cannot write %s\n", qPrintable(path));
            return 1;
        }
        window->hide();
        std::printf("No display: the picture of the document picker is in %s\n", qPrintable(path));
        return 0;
    } catch (const com::Error& e) {
        std::fprintf(stderr, "vlshowdialog: %s\n", e.what());
        return 1;
    }
}
