#pragma once

// Writes a document as a DOCX (format 12) or DOCM (format 13) package: the
// parts the model makes anew (document, settings entries, custom
// properties, our macro-item part, content types, relationships) and every
// other part as it was read. The file is replaced atomically; a failure
// raises 5153 and leaves the old file as it was.

#include "office/documentcontent.h"

namespace office {

void writeDocx(DocumentContent& content, const QString& path, int32_t format);
// The package bytes (for tests and the benchmark's baseline).
QByteArray docxPackage(DocumentContent& content, int32_t format);

}  // namespace office
