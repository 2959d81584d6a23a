#pragma once

#include <QString>

#include <cstdint>

namespace repository {

// FNV-1a (32 bits) over the UTF-16 code units of the text, as a signed number: the same for the
// same text every time and everywhere (VeltraTools::HashText, Requirement::TextHash).
int32_t hashText(const QString& text);

}  // namespace repository
