#pragma once

#include "ui/control.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace com {
class Error;
}

namespace ui {
class Form;
}

// The program's services: its resource texts, the registry paths it reads and its error
// reporting.
namespace reqnameconv::modMain {

inline constexpr const char16_t* kFallbackTitle = u"Veltra Database Upgrade Wizard";
inline constexpr const char16_t* kFallbackHead = u"The Veltra Database Upgrade Wizard could not run due to the following error:";

// The control with `id` as its Tag, the resource id of its caption.
template <class T>
T* Tagged(T* control, int32_t id) {
    ui::Control::setTag(control, QString::number(id));
    return control;
}

// Whether the program's resource library could be bound.
bool ResourcesLoaded();
// The text of a resource id of VlReqNameConvRes, its placeholders filled with `values`.
QString ResourceText(int32_t id, const QStringList& values = {});
// A text continued over consecutive ids ("_" at the end of a text joins the next).
QString GetJoinedResourceText(int32_t id);
// Captions of the form and its controls from the resource ids in their tags.
void LocalizeForm(ui::Form& form);
void CenterForm(ui::Form& form);

// HKCU "Software\Sefton Software\Veltra\4.0\Application" "Path" without its "\BIN" ending; empty
// when the value is missing or has no "\BIN".
QString GetVeltraInstallDirectory();
// HKCU "...\Preferences" "LocalWorkPath", or the install directory when it is missing or empty.
QString GetLocalWorkPath();
// The name without its table-name marker.
QString StripTableMarker(const QString& tableName);

// The number as shown: object errors (0x80040001 and above) as their offset from 0x80040000.
int32_t ShownErrorNumber(int32_t number);
// "<label>-><previous source>", or the label alone.
QString ChainSource(const QString& label, const QString& previous);
// Shows an error with text 23506, its source (the label chained in front), number and
// description, titled `title`.
void ReportError(const com::Error& error, const QString& label, const QString& title);
// The start-up failure: text 10008 and title 200, or the fixed texts without the resource
// library, then the error's source, number and description.
void ReportStartupFailure(const com::Error& error);

}  // namespace reqnameconv::modMain
