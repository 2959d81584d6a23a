/*
 * Reads view options out of a settings object and turns them into flags, relationship directions
 * and a list of attribute codes. Each option is looked up by name and accepted only if its type
 * letter is the expected one; otherwise the caller gets a default, false or an empty text. Where a
 * getter takes a missing flag, that flag separates an option that was not given from one given as
 * false. The flag is only ever set, never cleared, so the caller must initialise it and can
 * collect it over several calls.
 */
#include "xml/viewoptions.h"

#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "xml/enumtexts.h"

#include "vlipos/vlipos.h"

#include "com/error.h"

namespace vlipos {

namespace {

// The value of a setting whose letter is `letter`; nullopt (and missing set) otherwise.
std::optional<com::Variant> typedSetting(const Outside& settings, const QString& name, QChar letter, bool& missing) {
    // Without a settings object the flag stays as it was; it is set only when settings exist but
    // lack a usable entry.
    if (!settings)
        return std::nullopt;
    try {
        const Outside value = settingOf(settings, name);
        // An entry with another type letter is treated like an absent one; the letter's case does
        // not matter.
        if (!value || value.get("TypeLetter").toString().compare(QString(letter), Qt::CaseInsensitive) != 0) {
            missing = true;
            return std::nullopt;
        }
        return value.get("Value");
    } catch (const com::Error&) {
        missing = true;
        return std::nullopt;
    }
}

// A code is the negative of a single bit: the list carries the code itself, the mask its positive
// value, so "author:" gives -8 in the list and 8 in the mask.
struct SystemAttribute {
    const char* text;
    int32_t code;
};
// Texts are compared whole and with case, including the colon where an entry has one. Two texts
// may share a code, as "date" and "timeStamp" do.
constexpr SystemAttribute kSystemAttributes[] = {
    {"definitionContainer:", -4}, {"author:", -8},   {"externalVersionAsString", -16}, {"date", -32},
    {"timeStamp", -32},           {"reason", -64},   {"uniqueID", -128},               {"rootNumber", -512},
    {"traceToTags:", -1024},      {"traceFromTags:", -2048}, {"packageName", -4096},
};

}  // namespace

// Gives an empty Outside for an unknown name, which callers must test before use. The settings
// object itself is not checked here.
Outside settingOf(const Outside& settings, const QString& name) {
    const Outside dictionary = settings.object("Settings");
    if (!dictionary.call("Exists", name).toBool())
        return Outside();
    return dictionary.object("Item", name);
}

bool getBooleanOption(const Outside& settings, const QString& name, bool& missing) {
    const std::optional<com::Variant> value = typedSetting(settings, name, QLatin1Char('b'), missing);
    if (!value)
        return false;
    // A value of the right type letter that cannot be converted gives false without setting the
    // missing flag.
    try {
        return value->toBool();
    } catch (const com::Error&) {
        return false;
    }
}

QString getTextOption(const Outside& settings, const QString& name, bool& missing) {
    const std::optional<com::Variant> value = typedSetting(settings, name, QLatin1Char('y'), missing);
    if (!value)
        return QString();
    try {
        return value->toString();
    } catch (const com::Error&) {
        return QString();
    }
}

// A column query never shows the hierarchy, whatever the setting says.
bool getDisplayHierarchy(const Outside& settings, int32_t queryLocation) {
    if (queryLocation == eQueryLoc_Column)
        return false;
    bool missing = false;
    return getBooleanOption(settings, QStringLiteral("displayHierarchy"), missing);
}

// Only the exact lower-case texts "to" and "from" narrow the directions; an absent, mistyped or
// different value means both.
int32_t getDisplayDirections(const Outside& settings) {
    bool missing = false;
    const QString type = getTextOption(settings, QStringLiteral("displayType"), missing);
    if (type == QStringLiteral("to"))
        return eReqRelDir_TraceTo;
    if (type == QStringLiteral("from"))
        return eReqRelDir_TraceFrom;
    return eReqRelDir_Traces;
}

bool getShowIndirect(const Outside& settings) {
    bool missing = false;
    return getBooleanOption(settings, QStringLiteral("showIndirect"), missing);
}

bool getForward(const Outside& settings, bool& missing) {
    return getBooleanOption(settings, QStringLiteral("forward"), missing);
}

bool getWebDispDiscInd(const Outside& settings, bool& missing) {
    return getBooleanOption(settings, QStringLiteral("webDispDiscInd"), missing);
}

bool getShowName(const Outside& settings, bool& missing) {
    return getBooleanOption(settings, QStringLiteral("showName"), missing);
}

bool getShowIncludeName(const Outside& settings, bool& missing) {
    return getBooleanOption(settings, QStringLiteral("showIncludeName"), missing);
}

bool getShowRichText(const Outside& settings, bool& missing) {
    return getBooleanOption(settings, QStringLiteral("showRichText"), missing);
}

bool getShowText(const Outside& settings, bool& missing) {
    return getBooleanOption(settings, QStringLiteral("showText"), missing);
}

// The result is never empty: it starts as a single 0, which stays when no attribute is recognised
// and is overwritten by the first code found. The items "author:" (letter y) and 17 (letter i)
// give -8, 17 and add 8 to systemAttributes, whose bits from before the call are kept.
std::vector<int32_t> buildViewPropertyList(ViewBuilderData& data, const Outside& settings, int32_t& systemAttributes) {
    std::vector<int32_t> list{0};
    Outside collection;
    try {
        // An absent or unreadable attributeKeys setting is no error here; it ends in the list with
        // the single 0.
        collection = settingOf(settings, QStringLiteral("attributeKeys")).object("Value");
    } catch (const com::Error&) {
        return list;
    }
    if (!collection)
        return list;
    try {
        const int32_t count = collection.get("Count").toLong();
        bool first = true;
        for (int32_t i = 1; i <= count; ++i) {
            const Outside item = collection.object("Item", i);
            // An empty item fails the whole list rather than being skipped.
            if (!item)
                throw com::Error(com::kErrObjectRequired);
            const QString letter = item.get("TypeLetter").toString().toLower();
            int32_t code = 0;
            if (letter == QStringLiteral("y")) {
                const QString text = item.get("Value").toString();
                for (const SystemAttribute& attribute : kSystemAttributes) {
                    if (text == QLatin1String(attribute.text)) {
                        code = attribute.code;
                        systemAttributes |= -attribute.code;
                        break;
                    }
                }
            } else if (letter == QStringLiteral("i")) {
                code = toLongOrZero(item.get("Value"));
            }
            // Zero marks an item that gave no code: an unknown text, another type letter or a
            // number of 0. It must not reach the list, where 0 stands for no attributes.
            if (code == 0)
                continue;
            if (first)
                list.front() = code;
            else
                list.push_back(code);
            first = false;
        }
        return list;
    } catch (...) {
        // Unlike a failing lookup of the setting, an error while reading the items is reported.
        // Bits already added to systemAttributes are not taken back.
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.modIPOS.buildViewPropertyList"));
    }
}

}  // namespace vlipos
