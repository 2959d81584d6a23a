#pragma once

#include "importcontext.h"

#include "xml/document.h"

#include <QString>

// The files of a baseline folder, found by name: the exact name when the folder holds it, else
// the entry whose name matches without regard to case (the export and the readers spell some
// names differently).
namespace createprojfrombl::baselinefiles {

QString path(const QString& folder, const QString& name);
// The file loaded into a new document; a missing or unreadable file gives an empty document.
com::Ptr<xml::Document> load(const QString& folder, const QString& name);
// The first element `rootName` of the baseline file `name`; nothing after the missing-element
// message ("<name> has no element <rootName>") when the file is missing or lacks it. The loaded
// document goes to `document` when given.
com::Ptr<xml::Node> rootElement(ImportContext& context, const QString& name, const QString& rootName,
                                com::Ptr<xml::Document>* document = nullptr);
// One path component: not empty, no separator, not "." or "..".
bool isOneComponent(const QString& name);

}  // namespace createprojfrombl::baselinefiles
