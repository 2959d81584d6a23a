/*
 * Gives the component's classes their common error reporting, shared outside objects, file
 * procedures and help calls. A failure inside a reporting body is turned into text by
 * describeCurrentFailure and raised again by raiseError under a message from messageText, so each
 * level adds its line above the inner ones. Message texts come from the resource object that
 * bindResourceTexts installs; before that call, numbered placeholders are used. The shared objects
 * live in one module-wide structure, to which access is not locked here.
 */
#include "basecomp/modcommon.h"

#include "basecomp/baselinemark.h"
#include "basecomp/classids.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/module.h"
#include "scripting/fileerrors.h"
#include "scripting/fileoperations.h"
#include "scripting/folder.h"
#include "scripting/filesystemobject.h"
#include "win/fileattributes.h"
#include "win/process.h"

#include <QDir>
#include <QFileInfo>

namespace basecomp {

namespace {

// Module state, one per loaded library, shared by every object of the component.
struct SharedObjects {
    // Set only by bindResourceTexts; the other two are created by their getters on first use.
    com::Ptr<com::Dispatchable> resourceTexts;
    com::Ptr<com::Dispatchable> application;
    com::Ptr<com::Dispatchable> helpViewer;
};

SharedObjects& shared() {
    static SharedObjects objects;
    return objects;
}

}  // namespace

QString sourceOf(const char* owner, const char* procedure) {
    return QLatin1String("VlBaseComp.") + QLatin1String(owner) + u'.' + QLatin1String(procedure);
}

void raiseError(const QString& source, const QString& message, const QString& detail) {
    // With message "Message 1900" and detail "No viewer" the description becomes two lines; an
    // outer reporting level then puts its own message above both.
    QString description = message;
    if (!detail.isEmpty())
        description += QStringLiteral("\r\n") + detail;
    throw com::Error(kBaseCompError, source, description);
}

QString messageText(int32_t id) {
    // The local pointer holds its own reference, so the object outlives the call even if the
    // shared one is replaced meanwhile.
    const com::Ptr<com::Dispatchable> texts = shared().resourceTexts;
    if (texts) {
        try {
            // The identifier is passed as a 16-bit integer, so it must not exceed 32767.
            return com::callMethod(*texts, u"ResourceString", int16_t(id)).toString();
        } catch (const com::Error&) {
        }
    }
    // Reached without a resource object or after a com::Error, so reporting a failure does not
    // fail for lack of its text.
    return QStringLiteral("Message %1").arg(id);
}

QString messageText(int32_t id, const QString& value) {
    return messageText(id) + QStringLiteral(" \"") + value + u'"';
}

QString describeCurrentFailure() {
    try {
        // Rethrows the exception being handled to sort it by type. Call this only from within a
        // catch block, since a bare throw with no active exception terminates the program.
        throw;
    } catch (const com::Error& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return com::standardErrorText(com::kErrAutomationError);
    }
}

void bindResourceTexts() {
    com::Ptr<com::Dispatchable> texts = com::createObject(QStringLiteral("VlResourceServices.Resource"));
    // Shared before the texts are loaded, so the object stays installed even when LoadResources
    // raises.
    shared().resourceTexts = texts;
    com::callMethod(*texts, u"LoadResources", QStringLiteral("vlBaseComp"),
                    componentFolder() + QStringLiteral("/vlBaseCompRes.dll"));
}

com::Ptr<com::Dispatchable> getApplication() {
    // A failed creation leaves the pointer empty, so the next call tries again.
    if (!shared().application)
        shared().application = com::createObject(QStringLiteral("Veltra40.Application"));
    return shared().application;
}

com::Ptr<com::Dispatchable> getHelpViewer() {
    if (!shared().helpViewer)
        shared().helpViewer = com::createObject(kClsidHelpViewer);
    return shared().helpViewer;
}

QString componentFolder() {
    // The address of a function in this library identifies the library itself, not the program
    // that loaded it.
    return QFileInfo(com::module::libraryPath(reinterpret_cast<const void*>(&componentFolder))).absolutePath();
}

bool folderExists(const QString& path) {
    return com::makeObject<scripting::FileSystemObject>()->folderExists(path);
}

void createFolder(const QString& path) {
    scripting::fileops::createFolder(path);
}

bool fileExists(const QString& path) {
    return com::makeObject<scripting::FileSystemObject>()->fileExists(path);
}

namespace {

// Sets or clears a file's read-only attribute, keeping the others, looking at the file once.
void setReadOnly(const QString& path, bool readOnly) {
    switch (win::setFileReadOnly(path, readOnly)) {
    case win::ReadOnlyChange::Done:
        return;
    case win::ReadOnlyChange::NotFound:
        scripting::raiseFileError(com::kErrFileNotFound, path);
    case win::ReadOnlyChange::Refused:
        scripting::raiseFileError(com::kErrPermissionDenied, path);
    }
}

}  // namespace

void copyFileWritable(const QString& source, const QString& destination) {
    // A baseline's files are many small ones written together: like the export engine's, none
    // is synced to disk on its own.
    scripting::fileops::copyFile(source, destination, true, scripting::fileops::CopySync::LeftToTheSystem);
    // A copy left read-only would refuse the next overwrite.
    setReadOnly(destination, false);
}

void markBaselineReadOnly(const QString& folder) {
    const QDir dir(com::makeObject<scripting::FileSystemObject>()->getFolder(folder)->path());
    // Hidden and system entries must be requested explicitly, or they would be skipped and stay
    // writable.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // The list file and the incomplete mark keep their attributes; both names are compared
        // with exact case.
        if (entry.fileName() == QLatin1String("BaselineList.XML") || entry.fileName() == QStringView(kIncompleteMarkName))
            continue;
        // The system filter can also return entries that are no regular files, such as broken
        // links. One of these ends the loop with an error, and files earlier in name order stay
        // read-only.
        if (!entry.isFile())
            scripting::raiseFileError(com::kErrFileNotFound, entry.filePath());
        setReadOnly(entry.filePath(), true);
    }
}

QString folderOfPath(const QString& path) {
    // Taking the later of the two positions handles mixed separators. For "C:\a/b.xml" they are 2
    // and 4, so the first five characters, "C:\a/", are returned; "b.xml" gives -1 twice and an
    // empty result.
    const qsizetype last = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return last < 0 ? QString() : path.left(last + 1);
}

bool endsWithSeparator(const QString& path) {
    return path.endsWith(u'\\') || path.endsWith(u'/');
}

QString helpPage(int32_t topic) {
    // The overview page is the starting value, kept by topics without a case: 400 selects the
    // report page, while 1 keeps the overview.
    const char* page = "administering/projects/baselines/c_baseline_mgr_overview.html";
    switch (topic) {
    case 323:
    case 387: page = "reference/r_baselines_dialog_box.html"; break;
    case 390:
    case 400: page = "administering/projects/baselines/t_generating_baseline_report.html"; break;
    case 399:
    case 414: page = "administering/projects/baselines/t_comparing_veltra_baselines.html"; break;
    case 425: page = "administering/projects/baselines/t_creating_veltra_baselines.html"; break;
    case 800: page = "reference/r_baselines_view_dialog_box.html"; break;
    default: break;
    }
    return QStringLiteral("com.kordan.veltra.help/") + QLatin1String(page);
}

void callHelp(int32_t, int32_t topic) {
    // Creating the viewer happens inside the body too, so its failure is also reported under 1900.
    reporting(sourceOf("modCommon", "CallHelp"), 1900, [&] {
        com::callMethod(*getHelpViewer(), u"ShowHelp", helpPage(topic), true);
    });
}

void startCreateProjectWizard(const QString& folder) {
    const QString program = folder + QStringLiteral("/VlCreateProjFromBL");
    // Checked before starting, so that a missing program, or a folder of that name, raises 53 and
    // only a failed start raises 75.
    if (!QFileInfo(program).isFile())
        throw com::Error(com::kErrFileNotFound);
    if (!win::startDetached(program, {}))
        throw com::Error(com::kErrPathFileAccess);
}

}  // namespace basecomp
