/*
 * Gives the add-in its own names for procedures it mostly shares with other modules: nearly every
 * function passes straight on to modelling::helpers or ansitext. What is decided here is the help
 * folder and file, the cutting of extensions, the test for control characters and the title that
 * identifies a Calder window. No state is kept between calls.
 */
#include "modaddincontroller.h"

#include "modelling/shared/addinhelpers.h"
#include "modelling/shared/ansitext.h"

#include "utilities/dialogutilities.h"
#include "utilities/resourcetexts.h"

#include "com/error.h"
#include "com/module.h"
#include "ui/helpservice.h"
#include "ui/services.h"
#include "ui/windowfunctions.h"

#include <QFileInfo>

namespace calderaddin::modAddinController {

namespace helpers = modelling::helpers;
namespace ansitext = modelling::ansitext;

namespace {

constexpr char kCalderTitle[] = "SEFTON CALDER";
// In WinHelp's notation the part after ">" names the window of the help file in which the topic
// opens, so it belongs to the argument and not to the file name.
constexpr char kVeltraHelpFile[] = "veltra.HLP >(w95sec)";
constexpr char kProductHelpFile[] = "ordal.HLP >(w95sec)";

}  // namespace

int ShowMessage(const QString& prompt, int buttons, const QString& title, const QString& helpFile, int32_t helpContext) {
    return helpers::ShowMessage(prompt, buttons, title, helpFile, helpContext);
}

void ReportError(const dialogs::ResourceTexts& texts, const QString& procedureName, int32_t errorNumber) {
    helpers::ReportError(texts, procedureName, errorNumber);
}

QString HelpDir(const dialogs::ResourceTexts& texts) {
    try {
        // Only its address counts: it lies inside this library, so libraryPath finds the add-in's
        // own file and not that of the program that loaded it.
        static const char anchor = 0;
        return dialogs::DialogUtilities::helpFolderOf(QFileInfo(com::module::libraryPath(&anchor)).absolutePath());
    } catch (const com::Error& error) {
        ReportError(texts, QStringLiteral("modDiscuss - HelpDir"), error.number());
        return QString();
    }
}

void CallHelp(const dialogs::ResourceTexts& texts, qint32 ownerWindow, int32_t helpContextId, bool useVeltraHelp) {
    if (helpContextId <= 0)
        return;
    try {
        // Done before help opens, because an owner in the top-most band would cover the help
        // window.
        SetWindowNotOnTop(ownerWindow);
        const QString file = QLatin1String(useVeltraHelp ? kVeltraHelpFile : kProductHelpFile);
        ui::Services::current().help().winHelp(ownerWindow, HelpDir(texts) + u'/' + file, ui::HelpService::HelpContext,
                                               helpContextId);
    } catch (const com::Error& error) {
        ReportError(texts, QStringLiteral("modAddinController - CallHelp"), error.number());
    }
}

QString GetDirectoryPart(const QString& path) { return helpers::GetDirectoryPart(path); }

QString GetFileNamePart(const QString& path, bool withoutExtension) {
    QString name = helpers::fileNameOf(path);
    // Cuts at the last dot only: "a.b.c" becomes "a.b", and a name without a dot stays whole.
    if (withoutExtension) {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

QString RemoveAll(const QString& text, const QString& find) { return helpers::RemoveAll(text, find); }

bool FileExists(const QString& path) { return helpers::FileExists(path); }

QString MakeUniqueFileName(const QString& path) { return helpers::MakeUniqueFileName(path); }

QString MakeValidFileName(const QString& path) { return helpers::MakeValidFileName(path); }

bool ParseClsidLink(const QString& link, QString& classId, QString& firstPart, QString& secondPart) {
    return helpers::ParseClsidLink(link, classId, firstPart, secondPart);
}

// Stops at the first hit, since the callback's false ends the walk. A character without a code in
// the code page does not count as a control character, and empty text gives false.
bool HasControlChars(const QString& text) {
    bool found = false;
    ansitext::forEachCharacter(text, [&](QStringView character) {
        const std::optional<int> code = ansitext::code(character);
        found = code && *code <= ansitext::kHighestControlCode;
        return !found;
    });
    return found;
}

QString RemoveNonPrintableChars(const QString& text) { return ansitext::RemoveNonPrintableChars(text); }

void SetWindowOnTop(qint32 windowHandle) { helpers::SetWindowOnTop(windowHandle); }

void SetWindowNotOnTop(qint32 windowHandle) { helpers::SetWindowNotOnTop(windowHandle); }

bool ShowCalderWindowProc(qint32 windowHandle) {
    return helpers::raiseIfTitled(windowHandle, QLatin1String(kCalderTitle));
}
bool ShowVeltraWindowProc(qint32 windowHandle) { return helpers::ShowVeltraWindowProc(windowHandle); }
bool ShowWindowByTitleProc(qint32 windowHandle) { return helpers::ShowWindowByTitleProc(windowHandle); }

int32_t ActivateWindowByTitle(const QString& prefix) { return helpers::ActivateWindowByTitle(prefix); }

}  // namespace calderaddin::modAddinController
