#pragma once

#include <QString>

namespace basecomp {

// Whether the baseline already in a folder is whole, before a run writes into it: every XML
// file of the folder and of its "Resources" folder loads (through "msxml.domdocument": not
// truncated, no document type, not nested too deep), the baseline list names its GUID and
// time stamp, and every document an element file lists ("Doc" > "FileName") has its copy.
// Answers what is wrong, naming the file (the text of message 2103 or 2104 and the path), or
// an empty text when the folder is whole or holds nothing.
QString damageOf(const QString& folder);

}  // namespace basecomp
