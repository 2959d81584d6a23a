#pragma once

#include <QString>

namespace repository {

// The text an HTML text shows: tags dropped (script and style with their content), a line
// break for <br> and at the end of a block (p, div, li, tr, headings), blanks folded as a
// browser does, character references (named, decimal, hexadecimal) decoded.
QString plainTextOfHtml(const QString& html);

}  // namespace repository
