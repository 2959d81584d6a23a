#pragma once

#include "modelling/shared/addinhelpers.h"

#include "com/latebound.h"
#include "com/object.h"
#include "com/variant.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>

namespace ui {
class Form;
}
namespace xml {
class Document;
}

// The add-in's helper module: form font and texts, file names and paths (either separator), help
// folders and help calls, the error report, message boxes, raising windows of this user's
// processes, control characters, SQL literals of constant labels, class-id links and the upgrade
// log's preparation and file name. The shared references are in AddinContext.
namespace morvaneaddin {
struct AddinContext;
}

namespace morvaneaddin::modAddinController {

using modelling::helpers::kAnswerNo;
using modelling::helpers::kAnswerOk;
using modelling::helpers::kAnswerYes;
using modelling::helpers::kExclamation;
using modelling::helpers::kInformation;
using modelling::helpers::kOkOnly;
using modelling::helpers::kYesNoExclamation;
using modelling::helpers::kYesNoQuestion;

using modelling::helpers::ActivateWindowByTitle;
using modelling::helpers::FileExists;
using modelling::helpers::GetDirectoryPart;
using modelling::helpers::MakeUniqueFileName;
using modelling::helpers::MakeValidFileName;
using modelling::helpers::ParseClsidLink;
using modelling::helpers::RemoveAll;
using modelling::helpers::SetWindowNotOnTop;
using modelling::helpers::SetWindowOnTop;
using modelling::helpers::ShowVeltraWindowProc;
using modelling::helpers::ShowWindowByTitleProc;

// The form's font from the resource texts; nothing changes when there is none.
void SetFormFont(AddinContext& context, ui::Form& form);
// Captions and tool tips whose tags hold resource ids.
void LocalizeForm(AddinContext& context, ui::Form& form);
// After the last separator; before its first dot when asked ("a.b.txt" gives "a").
QString GetFileNamePart(const QString& path, bool withoutExtension);
// The help folders beside the add-in's library: the part before a whole folder "bin" (else
// "working"), case kept, followed by "help" and "/tembu" (Tembu) or "/" (Ordal); the library's
// folder itself when it has neither.
QString TembuHelpDir(AddinContext& context);
QString OrdalHelpDir(AddinContext& context);
// Opens the file of that folder with the window as owner; nothing for a blank name.
void CallHelp(AddinContext& context, qint32 ownerWindow, const QString& folder, const QString& file);
void ReportError(AddinContext& context, const QString& procedureName, int32_t errorNumber);
// The message box; the fourth text is accepted and ignored.
int ShowMessage(const QString& prompt, int buttons, const QString& title, const QString& unused = {});
// Raises the environment's main window; always true (the enumeration goes on).
bool ShowMorvaneWindowProc(AddinContext& context, qint32 windowHandle);
// A character below 32 other than CR and LF when they are allowed.
bool HasControlChars(const QString& text, bool allowCrLf);
// The SQL literal of a constant label (values from outside are bound parameters instead): numbers
// in the locale's general form, dates as "{ ts '...'}", texts quoted with "|" as character 26,
// Booleans 1 and 0, "NULL" for empty values and other types. `type` 0 takes the value's own.
QString FormatSqlValue(const com::Variant& value, bool emptyAsNull, int type);
int32_t NumericOrZero(const com::Variant& value);
// A new upgrade log: the declaration, the comment of texts 1149-1151 and the root "Log".
bool InitializeXMLDoc(AddinContext& context, const com::Ptr<xml::Document>& document);
bool CreateXMLDocVersionHeader(const com::Ptr<xml::Document>& document, const QString& version);
// "CalderPackageUpgradeLog.xml" beside the project file (UNC form); "" when none.
QString GetUpgradeLogFileName(const com::LateBound& project);

}  // namespace morvaneaddin::modAddinController
