#pragma once

// What the document and requirement commands share: the use case's properties, the checks before
// a command and the pickers' keys.
#include "calderobject.h"

#include "modelling/shared/pickers.h"

#include "com/latebound.h"
#include "com/variant.h"

#include <QString>

#include <optional>

namespace calderaddin {

struct AddinContext;
class AddinMenuController;

namespace menucommand {

inline const QString kLineBreak = QStringLiteral("\r\n");
inline constexpr char kHelpFile[] = "ordal.HLP >(w95sec)";

QString property(AddinContext& context, const CalderObject& useCase, const char* name);
void setProperty(AddinContext& context, const CalderObject& useCase, const char* name, const QString& value);
// A resource text with one value put in.
QString textWith(AddinContext& context, qint32 id, const QString& value);
// The message that the use case's package cannot be changed, when it cannot; True then.
bool packageLocked(AddinContext& context, const CalderObject& useCase, qint32 title);

// The first selected use case; Nothing, after message 335 under the title, when none comes.
CalderObject selectedUseCase(AddinContext& context, qint32 title);
// The document or requirement type of the GUID, else of the package's default type (the selected
// package, else the use case's); Nothing when neither is known. Failures count as not found.
enum class TypeKind { Document, Requirement };
com::LateBound defaultType(AddinContext& context, const com::LateBound& project, TypeKind kind, QString guid,
                           const CalderObject& useCase);

// The use case's project, opened; Nothing when there is none (the user was told, or declined).
struct OpenedProject {
    QString path;
    QString guid;
    QString docTypeGuid;
    QString reqTypeGuid;
    com::LateBound project;
};
OpenedProject openProjectOf(AddinContext& context, AddinMenuController& menu, const CalderObject& useCase,
                            qint32 title);

using modelling::firstChosenKey;
using modelling::permitted;

}  // namespace menucommand
}  // namespace calderaddin
