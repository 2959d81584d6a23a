#pragma once

// Reads a DOCX or DOCM package, whatever the file's extension. Raises the
// word processor's errors: 5174 when the file is missing, 5792 when its
// content is not such a package (a binary document, a secured form, ...).

#include "office/documentcontent.h"

namespace office {

DocumentContent readDocx(const QString& path);
DocumentContent readDocx(const QByteArray& package);

}  // namespace office
