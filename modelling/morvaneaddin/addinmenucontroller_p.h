#pragma once

// What the menu commands share: the element's association values, the checks and messages before
// a command, the element's project, the document tie of a requirement's use case and the name and
// text carried from a requirement.
#include "addinmenucontroller.h"

#include "vlmorvaneconduit/identifiers.h"

#include "com/latebound.h"

#include <QString>

namespace morvaneaddin {

struct AddinContext;

namespace menucommand {

using Item = AddinMenuController::Item;

QString property(AddinContext& context, const Item& element, vlmorvaneconduit::PropertyName name);
void setProperty(AddinContext& context, const Item& element, vlmorvaneconduit::PropertyName name,
                 const QString& value);
bool isUseCase(const Item& element);

// Texts 1015 and 1020 under the title when the unit of the use case (or of the element) cannot
// be changed; True then.
bool packageLocked(AddinContext& context, const Item& useCase, const Item& element, qint32 title);
// Texts 382 to 385 for the path under the title.
void showProjectNotOpened(AddinContext& context, const QString& path, qint32 title);

// The element's project as AssociateElementToProject gives it (its status in `status`, 6 when
// the project was not found and the user told), opened with GetProject when that call did not.
// Nothing in `project` ends the command; the reason was shown (by the calls, or text 520 for an
// empty path when `tellEmptyPath`, else 382 to 385).
struct ElementProject {
    QString path;
    QString guid;
    QString docTypeGuid;
    QString reqTypeGuid;
    com::LateBound project;
    int16_t status = AddinMenuController::kDone;
};
ElementProject projectOf(AddinContext& context, AddinMenuController& menu, const Item& element, qint32 title,
                         bool tellEmptyPath);
// The project of a stored path and GUID through GetProject; Nothing after the same messages.
com::LateBound openStoredProject(AddinContext& context, QString& path, const QString& guid, bool undoRedo,
                                 qint32 title, bool tellEmptyPath, int16_t& status);

// Ties the use case to the requirement's document (AssociateDocSilent) and writes the document's
// file name, GUID, type GUID, type name and name on it, with the document's file as an external
// document; True when tied.
bool tieToRequirementDocument(AddinContext& context, const com::LateBound& project, const Item& useCase,
                              const com::LateBound& requirement);

// The requirement's name and text carried to the element where they differ (letter case
// counting), each write announced to the event controller first; a requirement without a name
// takes the element's instead, is saved and text 1125 is shown under the title.
void carryNameAndText(AddinContext& context, const com::LateBound& requirement, const Item& element, qint32 title);

}  // namespace menucommand
}  // namespace morvaneaddin
