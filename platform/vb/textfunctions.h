#pragma once

#include "vb/constants.h"

#include "com/safearray.h"

#include <QString>
#include <QStringList>

// The run time's text functions. Positions are 1-based and count UTF-16 code
// units, as the run time's strings do. A bad argument raises error 5.
namespace vb {

// Position of `find` in `text` from `start` (1-based), 0 when absent or when
// `start` lies beyond the text; an empty `find` gives `start`.
int inStr(int start, const QString& text, const QString& find, CompareMethod compare = vbBinaryCompare);
int inStr(const QString& text, const QString& find, CompareMethod compare = vbBinaryCompare);
// Last position of `find` ending at or before `start` (-1: the whole text).
int inStrRev(const QString& text, const QString& find, int start = -1, CompareMethod compare = vbBinaryCompare);

QString mid(const QString& text, int start);
QString mid(const QString& text, int start, int length);
QString left(const QString& text, int length);
QString right(const QString& text, int length);
int len(const QString& text);

// Blanks (U+0020) only; tabs and line breaks stay.
QString trim(const QString& text);
QString lTrim(const QString& text);
QString rTrim(const QString& text);

QString uCase(const QString& text);
QString lCase(const QString& text);

// An empty text gives no elements (UBound -1); an empty delimiter gives the
// whole text as one element; `limit` -1 means no limit, 0 no elements.
QStringList split(const QString& text, const QString& delimiter = QStringLiteral(" "), int limit = -1,
                  CompareMethod compare = vbBinaryCompare);
QString join(const QStringList& items, const QString& delimiter = QStringLiteral(" "));
// Split's result as the run time's array: 0-based, of String, UBound -1 when empty.
com::SafeArray stringArray(const QStringList& items);
// The elements of a one-dimensional array as texts (for Join); other ranks raise 13.
QStringList stringList(const com::SafeArray& array);

// The text from `start` on with `find` replaced `count` times (-1: all);
// as in the run time, the part before `start` is not part of the result.
QString replace(const QString& text, const QString& find, const QString& with, int start = 1, int count = -1,
                CompareMethod compare = vbBinaryCompare);

// -1, 0 or 1. Binary compares code units; text compares without regard to case.
int strComp(const QString& a, const QString& b, CompareMethod compare = vbBinaryCompare);

QString space(int count);
QString string(int count, const QString& character);  // the first character of `character`
QString string(int count, int charCode);              // Chr(charCode Mod 256)
QString strReverse(const QString& text);

// ANSI codes in the configured code page (win::ansiCodePage()).
// Single-byte code pages give 0..255 ("?" for a character with no code);
// the double-byte code pages 932, 936, 949 and 950 give a lead and trail byte
// as one signed 16-bit value (negative for lead bytes from 0x80).
int asc(const QString& text);
QString chr(int charCode);
// UTF-16 code units; AscW is signed 16-bit like the run time's Integer.
int ascW(const QString& text);
QString chrW(int charCode);

}  // namespace vb
