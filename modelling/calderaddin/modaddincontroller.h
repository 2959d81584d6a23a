#pragma once

#include "modelling/shared/addinhelpers.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>

namespace dialogs {
class ResourceTexts;
}

// The add-in's shared procedures: message and error boxes, file names and paths, texts in the
// configured code page, and raising windows of this user's processes. Paths may use "\" or "/".
namespace calderaddin::modAddinController {

using modelling::helpers::kAnswerNo;
using modelling::helpers::kAnswerOk;
using modelling::helpers::kAnswerYes;
using modelling::helpers::kCritical;
using modelling::helpers::kExclamation;
using modelling::helpers::kInformation;
using modelling::helpers::kOkOnly;
using modelling::helpers::kYesNoQuestion;

// The message box, made the foreground window; the button pressed, 0 when the box fails.
int ShowMessage(const QString& prompt, int buttons, const QString& title, const QString& helpFile = {},
                int32_t helpContext = 0);
// The error box: text 296, the procedure, a line break, a blank, the number, ": " and the
// run time's text of that number.
void ReportError(const dialogs::ResourceTexts& texts, const QString& procedureName, int32_t errorNumber);

// The help folder beside the add-in's library: the part before a folder "bin" (else
// "working"), any letter case, followed by "help"; "" after a failure, which the error box shows.
QString HelpDir(const dialogs::ResourceTexts& texts);
// Nothing for a context of 0 or less; otherwise the owner leaves the top-most band and the help
// file ("veltra.HLP" or "ordal.HLP" in the help folder) opens at the context.
void CallHelp(const dialogs::ResourceTexts& texts, qint32 ownerWindow, int32_t helpContextId, bool useVeltraHelp);

// Up to and including the last separator; "" when there is none.
QString GetDirectoryPart(const QString& path);
// After the last separator; without its last extension when asked.
QString GetFileNamePart(const QString& path, bool withoutExtension);
// Every occurrence removed, also those that form anew; case-sensitive.
QString RemoveAll(const QString& text, const QString& find);
// A plain file (not a folder, not hidden) matches the path, which may hold "*" and "?".
bool FileExists(const QString& path);
// The path, or with "_1", "_2" ... before the extension, as the first that does not exist.
QString MakeUniqueFileName(const QString& path);
// The characters file names cannot hold taken out of the file-name part.
QString MakeValidFileName(const QString& path);
// "clsid:K:|A|B" into K, A and B; False when the rest holds no "|".
bool ParseClsidLink(const QString& link, QString& classId, QString& firstPart, QString& secondPart);
// A character whose code in the configured code page is 0 to 31.
bool HasControlChars(const QString& text);
// The text without characters of code 0 to 31 and 128 to 255 in the configured code page.
QString RemoveNonPrintableChars(const QString& text);

void SetWindowOnTop(qint32 windowHandle);
void SetWindowNotOnTop(qint32 windowHandle);
// Window-enumeration callbacks: true goes on, false stops at the window raised.
bool ShowCalderWindowProc(qint32 windowHandle);
bool ShowVeltraWindowProc(qint32 windowHandle);
bool ShowWindowByTitleProc(qint32 windowHandle);
// 0 when a window whose title begins with the prefix (case aside) was raised, else 1.
int32_t ActivateWindowByTitle(const QString& titlePrefix);

}  // namespace calderaddin::modAddinController
