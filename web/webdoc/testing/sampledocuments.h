#pragma once

// The sample project's documents as real word-processor files: each
// document-based requirement as its bookmark "REQ..." over the hidden tag and
// blank, the text and the postfix character; the "Core Requirements" file
// also holds a table, a page-reference field, a numbered list and, in its
// second requirement, a GIF and a PNG picture.

#include "com/dispatchable.h"
#include "com/object.h"

#include <QString>

namespace vlwebdoc::testing {

// A word-processor file whose body is `bodyXml` (WordprocessingML inside
// w:body); `numbering` adds the numbering part of one decimal list (id 1),
// `pictures` the images behind the relationships "rIdPic1" (GIF) and "rIdPic2" (PNG).
void writeDocx(const QString& path, const QByteArray& bodyXml, bool numbering = false, bool pictures = false);

// Writes the document's file at `path` from the repository's requirements of
// `document` (a Veltra40.Document); `extra` adds the table, field, list and
// pictures; the first `tables` requirements get the GIF picture and a small
// table after their text.
void writeDocumentFile(const com::Ptr<com::Dispatchable>& document, const QString& path, bool extra, int tables = 0);

}  // namespace vlwebdoc::testing
