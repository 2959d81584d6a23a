#pragma once

#include <QByteArray>
#include <QString>

// The two alphabets of the stored password forms, from the installation's settings (HKLM
// "Software\Sefton Software\Veltra\4.0\VlCreateProjFromBL", values "PasswordAlphabet20" and
// "PasswordAlphabet40"), each by default a fixed arrangement. Every reader and writer of these
// forms must use the same values.
namespace createprojfrombl::passwordalphabets {

inline constexpr qsizetype kLength20 = 127;
inline constexpr qsizetype kLength40 = 111;

// The character codes in the system's single-byte code page: the setting's text, or the
// default when the setting is absent; empty when the setting does not make an alphabet (wrong
// length, or a character met twice among the positions a start position can take).
QByteArray alphabet20();
QByteArray alphabet40();

// The default arrangements: two runs of codes joined around one further code.
QByteArray defaultAlphabet20();
QByteArray defaultAlphabet40();

}  // namespace createprojfrombl::passwordalphabets
