/*
 * Splits ID lists, sorts dictionary items, writes log lines and converts variants, leaning on the
 * vb helpers for text, date and number rules. The functions keep no state of their own; hasError
 * reads the error object behind vb::err(). Unusable input mostly gets a default: Empty for an
 * empty list, 0 for a value that is not numeric.
 */
#include "entry.h"

#include "com/safearray.h"
#include "scripting/dictionary.h"
#include "vb/conversions.h"
#include "vb/datefunctions.h"
#include "vb/errobject.h"
#include "vb/format.h"
#include "vb/textfunctions.h"
#include "win/codepage.h"
#include "win/safefile.h"

#include <QFile>


#include <optional>

namespace common::entry {

namespace {

// Items compare as the run time's variants do here: a number before a text.
bool less(const com::Variant& a, const com::Variant& b) {
    // Two numbers compare by value, so 9 comes before 10; as texts "10" would come first.
    const bool numberA = a.isNumeric();
    const bool numberB = b.isNumeric();
    if (numberA && numberB)
        return a.toDouble() < b.toDouble();
    if (numberA != numberB)
        return numberA;
    return a.toString() < b.toString();
}

}  // namespace

bool getIDsList(const QString& list, const QString& separator, com::Variant& table) {
    const QStringList parts = vb::split(list, separator, -1, vb::vbTextCompare);
    if (parts.isEmpty()) {
        table = com::Variant();
        return true;
    }
    std::vector<com::Variant> items;
    items.reserve(size_t(parts.size()));
    for (const QString& part : parts)
        items.emplace_back(vb::trim(part));
    table = com::Variant(com::SafeArray::fromVector(std::move(items)));
    return true;
}

// After round `a`, key `a` holds the smallest item from there on: 3, 1, 2 becomes 1, 3, 2 and then
// 1, 2, 3. Keys stay put, only items move.
void sortDictionary(scripting::Dictionary& dictionary) {
    const int32_t n = dictionary.count();
    for (int32_t a = 1; a < n; ++a) {
        for (int32_t b = a + 1; b <= n; ++b) {
            // Read again in each round, since a swap may have changed the item at `a`.
            const com::Variant itemA = dictionary.item(a);
            const com::Variant itemB = dictionary.item(b);
            if (less(itemB, itemA)) {
                dictionary.setItem(a, itemB);
                dictionary.setItem(b, itemA);
            }
        }
    }
}

void writeLogLine(const QString& file, const QString& text) {
    if (file.isEmpty())
        return;
    // A failed log write must not disturb the caller, so every exception ends here.
    try {
        // Taken once, so date and time belong to the same moment even around midnight.
        const com::Variant now(vb::now());
        const QString line = vb::format(now, QStringLiteral("Short Date")) + QLatin1Char(' ')
            + vb::format(now, QStringLiteral("Long Time")) + QLatin1Char(' ') + text + QStringLiteral("\r\n");
        win::appendToLog(file, win::toAnsi(line), text);
    } catch (...) {
    }
}

QString getClassFilename(const QString& libraryName) {
    // "DLL" is tried first and wins if a name holds both; "FooDLL" gives "Foo.DLL".
    for (const QString& marker : {QStringLiteral("DLL"), QStringLiteral("EXE")}) {
        if (libraryName.contains(marker, Qt::CaseInsensitive))
            return QString(libraryName).remove(marker, Qt::CaseSensitive) + QLatin1Char('.') + marker;
    }
    return libraryName + QStringLiteral(".DLL");
}

bool hasError() { return vb::err().number() != 0; }

int32_t toLong(const com::Variant& value) {
    if (!vb::isNumeric(value))
        return 0;
    return vb::cLng(value);
}

}  // namespace common::entry
