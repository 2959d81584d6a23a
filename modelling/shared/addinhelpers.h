#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdint>

namespace dialogs {
class ResourceTexts;
}

// The helpers both modelling add-ins' helper modules share: message and error boxes, file names
// and paths (either separator), class-id links and raising windows of this user's processes.
namespace modelling::helpers {

// Message-box styles the add-ins pass.
inline constexpr int kOkOnly = 0;
inline constexpr int kCritical = 16;
inline constexpr int kYesNoQuestion = 36;
inline constexpr int kExclamation = 48;
inline constexpr int kYesNoExclamation = 52;
inline constexpr int kInformation = 64;
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The folder of the library the address lies in (an add-in's own, for its resource texts).
QString libraryFolder(const void* addressInLibrary);

// The message box, made the foreground window; the button pressed, 0 when the box fails.
int ShowMessage(const QString& prompt, int buttons, const QString& title, const QString& helpFile = {},
                int32_t helpContext = 0);
// The error box: text 296, the procedure, a line break, a blank, the number, ": " and the run
// time's text of that number.
void ReportError(const dialogs::ResourceTexts& texts, const QString& procedureName, int32_t errorNumber);

// Up to and including the last separator; "" when there is none.
QString GetDirectoryPart(const QString& path);
// After the last separator, extension and all.
QString fileNameOf(const QString& path);
// Every occurrence removed, also those that form anew; case-sensitive.
QString RemoveAll(const QString& text, const QString& find);
// A plain file (not a folder, not hidden) matches the path, which may hold "*" and "?".
bool FileExists(const QString& path);
// The path, or with "_1", "_2" ... before the extension (from the first dot), as the first that
// does not exist.
QString MakeUniqueFileName(const QString& path);
// The characters file names cannot hold taken out of the file-name part.
QString MakeValidFileName(const QString& path);
// "clsid:K:|A|B" into K, A and B; False when the rest holds no "|".
bool ParseClsidLink(const QString& link, QString& classId, QString& firstPart, QString& secondPart);

void SetWindowOnTop(qint32 windowHandle);
void SetWindowNotOnTop(qint32 windowHandle);
// Shows the window and brings it to the top of the z-order without leaving it top-most.
void raiseWindow(qint32 windowHandle);
// Raises the window when its title begins with the prefix (case aside): false then (the
// enumeration stops), else true.
bool raiseIfTitled(qint32 windowHandle, const QString& prefix);
// The prefix the last ActivateWindowByTitle sought.
QString& windowTitle();
// Window-enumeration callbacks: true goes on, false stops at the window raised.
bool ShowWindowByTitleProc(qint32 windowHandle);
bool ShowVeltraWindowProc(qint32 windowHandle);
// 0 when a window whose title begins with the prefix (case aside) was raised, else 1.
int32_t ActivateWindowByTitle(const QString& titlePrefix);

}  // namespace modelling::helpers
