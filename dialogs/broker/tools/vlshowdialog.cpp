// vlshowdialog <project file> [--dialog requirement|documents|discussions] [--requirement <tag>]
//              [--screenshot <png>]
// Opens a project through the automation model and asks it for a dialog, which
// the model's GUI display method gets from the dialog broker (VlGUIServices, its
// own process): the properties of a requirement, the document picker or the
// Discussions window. With a display the dialog is shown there; without one
// (the offscreen platform) the broker's window cannot be seen, so the same
// dialog is made in this process and its picture written to the screenshot file.

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "com/safearray.h"
#include "ui/screenshot.h"
#include "ui/windowhandles.h"
#include "win/commandline.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace {

// Turns the result of a late-bound call into an object pointer. It throws for a value that is no
// object and for Nothing, so callers can use the pointer without a check.
com::Ptr<com::Dispatchable> objectOf(const com::Variant& value) {
    if (!value.isObject() || value.isNothing())
        throw com::Error(com::kErrObjectNotSet);
    return value.toObject();
}

// How one dialog is asked of the broker, and made in this process for its picture.
struct DialogRequest {
    com::Variant lookupValue;  // a key text, or the object shown
    int32_t lookupType = 1;    // 1 key, 2 object
    int32_t displayType = 0;   // 0 picker, 2 edit
    // The programmatic identifier that savePicture creates the component by; the way through the
    // broker uses lookupValue instead.
    const char16_t* component = nullptr;
    // Must ask for the same dialog as the lookup above, with the same display type, so that the
    // picture matches what the broker made. savePicture checks the result for Nothing.
    std::function<com::Variant(com::Dispatchable& component, com::Variant& project)> makeLocally;
    // What the caller sets before showing the dialog (the picker has no caption of its own).
    std::function<void(com::Dispatchable& dialog)> beforeShow;
    // Runs once Show has returned, and just for a dialog from the broker; savePicture does not
    // call it.
    std::function<void(com::Dispatchable& dialog)> afterShow;
};

// GUI.Display(project, lookup value, lookup type, display mode 2 = not shown yet, display type).
com::Ptr<com::Dispatchable> dialogThroughTheBroker(com::Dispatchable& project, DialogRequest request) {
    // The request goes from the project to its application and on to that application's GUI
    // object, and any link that is missing ends in an error.
    const com::Ptr<com::Dispatchable> application = objectOf(com::getProperty(project, "Application"));
    const com::Ptr<com::Dispatchable> gui = objectOf(com::getProperty(*application, "GUI"));
    com::Variant projectArg{com::Ptr<com::Dispatchable>(&project)};
    // The arguments are passed by reference, so each needs a variable. The request is taken by
    // value for the same reason: its lookupValue can be passed without touching the caller's copy.
    com::Variant lookupType(request.lookupType), mode(int32_t(2)), type(request.displayType);
    return objectOf(com::callMethod(*gui, "Display", com::Variant::byRef(projectArg), com::Variant::byRef(request.lookupValue),
                                    com::Variant::byRef(lookupType), com::Variant::byRef(mode), com::Variant::byRef(type)));
}

// Keeps the defaults of DialogRequest: lookup type 1, as the value is a key, and display type 0
// for a picker.
DialogRequest documentPicker() {
    DialogRequest r;
    r.lookupValue = com::Variant(u"VlDocumentGUI.DocBrowser");
    r.component = u"VlDocumentGUI.Application";
    r.makeLocally = [](com::Dispatchable& documents, com::Variant& project) {
        com::Variant mode(int32_t(2)), type(int32_t(0));
        return com::callMethod(documents, "DisplayBrowser", com::Variant::byRef(project), com::Variant::byRef(mode),
                               com::Variant::byRef(type));
    };
    r.beforeShow = [](com::Dispatchable& picker) { com::letProperty(picker, "Caption", com::Variant(u"Open Document")); };
    r.afterShow = [](com::Dispatchable& picker) {
        const com::Variant keys = com::getProperty(picker, "DocumentKeys");
        // Without a choice DocumentKeys is no array and the key becomes 0. Otherwise the first
        // entry is taken, even if there are more.
        const int32_t key = keys.isArray() ? keys.toArray().get(0, 0).toLong() : 0;
        // Key 12 prints "Chosen document: key 12". For 0 the other text is used, which has no
        // place for a number, and printf ignores the surplus argument.
        std::printf(key ? "Chosen document: key %d\n" : "No document chosen.\n", key);
    };
    return r;
}

// Finds the requirement before any dialog is requested and passes the object itself, so the lookup
// type is 2.
DialogRequest requirementProperties(com::Dispatchable& project, const QString& tag) {
    // Lookup kind 2: by tag.
    const com::Variant found = com::callMethod(project, "GetRequirement", tag, int32_t(2));
    // Tested here and not through objectOf, so that the message can name the tag that was not
    // found.
    if (!found.isObject() || found.isNothing())
        throw com::Error(com::kErrObjectNotSet, QString(), QStringLiteral("The project has no requirement %1.").arg(tag));
    DialogRequest r;
    r.lookupValue = found;
    r.lookupType = 2;
    r.displayType = 2;
    r.component = u"VlRequirementGUI.Application";
    // Captures the requirement by value, because the function runs after this one has returned.
    // The captured copy is const, so another variable is made from it to pass by reference.
    r.makeLocally = [found](com::Dispatchable& requirements, com::Variant& project) {
        com::Variant mode(int32_t(2)), type(int32_t(2)), requirement(found), data;
        return com::callMethod(requirements, "DisplayProperties", com::Variant::byRef(project), com::Variant::byRef(mode),
                               com::Variant::byRef(type), com::Variant::byRef(requirement), com::Variant::byRef(data));
    };
    r.afterShow = [](com::Dispatchable& dialog) {
        std::printf("The dialog closed with result %d.\n", com::getProperty(dialog, "Result").toLong());
    };
    return r;
}

DialogRequest discussionList() {
    DialogRequest r;
    r.lookupValue = com::Variant(u"Veltra40.Discussions");
    r.component = u"VlDiscussionGUI.Application";
    r.makeLocally = [](com::Dispatchable& discussions, com::Variant& project) {
        com::Variant mode(int32_t(2)), type(int32_t(0)), query, data;
        return com::callMethod(discussions, "DisplayViews", com::Variant::byRef(project), com::Variant::byRef(mode),
                               com::Variant::byRef(type), com::Variant::byRef(query), com::Variant::byRef(data));
    };
    // The window is modeless: it stays open in the broker while this program waits.
    r.afterShow = [](com::Dispatchable&) {
        std::printf("The Discussions window is open. Press Enter here to end.\n");
        // Without this wait main would go straight on to its end and release the window object it
        // holds.
        std::getchar();
    };
    return r;
}

// Makes the dialog a second time in this process, since its window handle can be turned into a
// widget only where the widget lives. Returns the exit code of the program: 0 when the picture is
// written, 1 when the file cannot be.
int savePicture(com::Dispatchable& project, const DialogRequest& request, const QString& path) {
    const com::Ptr<com::Dispatchable> component = com::createObject(request.component);
    com::Variant projectArg{com::Ptr<com::Dispatchable>(&project)};
    const com::Ptr<com::Dispatchable> local = objectOf(request.makeLocally(*component, projectArg));
    // Applied here as well as on the way through the broker, so the picker's picture shows the
    // same caption.
    if (request.beforeShow)
        request.beforeShow(*local);
    QWidget* window = ui::WindowHandles::widget(com::getProperty(*local, "hwnd").toLong());
    if (!window)
        throw com::Error(com::kErrObjectNotSet);
    window->show();
    // Lets Qt handle the events that showing the window has queued, such as layout and painting,
    // before the picture is taken.
    QApplication::processEvents();
    if (!ui::Screenshot::save(*window, path)) {
        std::fprintf(stderr, "vlshowdialog: cannot write %s\n", qPrintable(path));
        return 1;
    }
    window->hide();
    std::printf("No display: the picture of the dialog is in %s\n", qPrintable(path));
    return 0;
}

}  // namespace

// Printed for a help request and with refused arguments. The defaults named here, FEAT2.1 and
// dialog.png, are repeated in the options in main and have to be changed in both places.
constexpr char kUsage[] =
    "usage: vlshowdialog <project file> [--dialog requirement|documents|discussions] [--requirement <tag>]\n"
    "                    [--screenshot <png>]\n"
    "       vlshowdialog -h, --help\n"
    "Opens a project (as admin) through the automation model and asks it for a dialog, which comes\n"
    "from the dialog broker: the properties of a requirement (FEAT2.1 unless --requirement names\n"
    "another), the document picker or the Discussions window. Without a display the dialog's\n"
    "picture is written to the screenshot file (dialog.png).\n";

int main(int argc, char** argv) {
    // Comes before QApplication is constructed, so help can be given even where Qt finds no usable
    // display platform.
    if (win::commandline::asksForHelp(argc, argv))
        return win::commandline::showUsage(kUsage);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("The project file (.vls)."));
    const QCommandLineOption dialog(QStringLiteral("dialog"), QStringLiteral("requirement, documents or discussions."),
                                    QStringLiteral("name"), QStringLiteral("requirement"));
    const QCommandLineOption tag(QStringLiteral("requirement"), QStringLiteral("The tag of the requirement shown."),
                                 QStringLiteral("tag"), QStringLiteral("FEAT2.1"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Where the picture goes when there is no display."), QStringLiteral("png"),
                                        QStringLiteral("dialog.png"));
    parser.addOption(dialog);
    parser.addOption(tag);
    parser.addOption(screenshot);
    // parse() reports a bad option through its return value, whereas process() would print its own
    // message and end the program.
    if (!parser.parse(QApplication::arguments()))
        return win::commandline::refuse("vlshowdialog", parser.errorText(), kUsage);
    if (parser.positionalArguments().size() != 1)
        return win::commandline::refuse("vlshowdialog", QStringLiteral("one project file is needed"), kUsage);
    const QString which = parser.value(dialog);
    // Refused before anything is opened. It also lets the choice further down treat whatever is
    // neither documents nor discussions as a requirement.
    if (which != QLatin1String("requirement") && which != QLatin1String("documents") && which != QLatin1String("discussions")) {
        std::fprintf(stderr, "vlshowdialog: unknown dialog \"%s\" (requirement, documents or discussions)\n", qPrintable(which));
        return 2;
    }

    try {
        const com::Ptr<com::Dispatchable> veltra = com::createObject(u"Veltra40.Application");
        // The path is made absolute first, so it does not depend on the working directory of
        // whatever opens the file.
        const com::Ptr<com::Dispatchable> project =
            objectOf(com::callMethod(*veltra, "OpenProject", QFileInfo(parser.positionalArguments().front()).absoluteFilePath(),
                                     int32_t(1), QStringLiteral("admin"), QString(), int32_t(0), int32_t(2)));
        std::printf("Opened %s\n", qPrintable(com::getProperty(*project, "Name").toString()));

        // Created directly to report the versions; the dialog itself is requested through the
        // project. Holding this object also keeps the broker's process from ending before the try
        // block does.
        const com::Ptr<com::Dispatchable> broker = com::createObject(u"VlGUIServices.GUIService");
        std::printf("Dialog components of the broker:\n%s\n", qPrintable(com::getProperty(*broker, "VersionComponents").toString()));

        // Only the chosen function runs, so the tag is looked up just when a requirement is
        // wanted.
        const DialogRequest request = which == QLatin1String("documents")     ? documentPicker()
                                      : which == QLatin1String("discussions") ? discussionList()
                                                                               : requirementProperties(*project, parser.value(tag));
        // Done with or without a display, so the broker is put to work even when the picture is
        // then made from a dialog of this process.
        const com::Ptr<com::Dispatchable> shown = dialogThroughTheBroker(*project, request);
        std::printf("The broker made %s\n", qPrintable(com::getProperty(*shown, "ClassName").toString()));

        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            // beforeShow has to come first so that the caption is in place when the window
            // appears; afterShow reads what the user left behind.
            if (request.beforeShow)
                request.beforeShow(*shown);
            com::callMethod(*shown, "Show");
            if (request.afterShow)
                request.afterShow(*shown);
            return 0;
        }
        // Called inside the try block, so a component that cannot be created here also ends in the
        // message below and exit code 1.
        return savePicture(*project, request, QFileInfo(parser.value(screenshot)).absoluteFilePath());
    } catch (const com::Error& e) {
        std::fprintf(stderr, "vlshowdialog: %s\n", e.what());
        return 1;
    }
}
