#pragma once

#include "vb/collection.h"

#include <QString>

namespace vlwebservices {

// The project catalogue at `path` ("" for "CATALOG.TXT" beside the library) as a collection of Catalog
// entries in file order. A missing catalogue raises 0x80040000 + 10015; any other failure is raised with
// the number, source and description it had where it arose.
com::Ptr<vb::Collection> readCatalog(const QString& path);

// The catalogue's entries: each line trimmed of spaces, blank lines and "'" comments skipped.
bool isCatalogEntry(const QString& trimmedLine);
QString trimSpaces(const QString& line);

}  // namespace vlwebservices
