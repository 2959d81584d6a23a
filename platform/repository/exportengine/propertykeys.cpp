/*
 * Carries the keys inside view property texts from one project to another by way of GUIDs. Both
 * entry points parse the text into settings and find the key-holding values through visitKeys, so
 * the set of keys that gets annotated is also the set that gets converted. Annotating reads the
 * parsed settings and appends to the original text; converting changes the parsed values in place
 * and writes the settings out anew.
 */
#include "repository/exportengine/propertykeys.h"

#include "repository/database/database.h"
#include "repository/generalservices/propertystring.h"
#include "repository/generalservices/typedvalue.h"
#include "repository/model/rowvalues.h"

#include "scripting/dictionary.h"
#include "vb/collection.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace repository {

namespace {

TypedValue* typed(const com::Variant& v) {
    return v.isObject() ? dynamic_cast<TypedValue*>(v.toObject().get()) : nullptr;
}

// The first entry of that name decides, whatever its letter case; null also when its value is no
// TypedValue.
TypedValue* setting(PropertySettings& settings, QStringView name) {
    for (auto& [n, value] : settings)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return typed(value);
    return nullptr;
}

bool has(PropertySettings& settings, QStringView name) {
    return setting(settings, name) != nullptr;
}

// Text must be a whole integer after trimming: "17" gives 17, while a column id like "name" gives
// nothing and is left out by the callers.
std::optional<int32_t> keyOf(const com::Variant& value) {
    bool ok = false;
    const int32_t key = value.isNumeric() ? value.toLong() : value.toString().trimmed().toInt(&ok);
    if (value.isNumeric())
        ok = true;
    return ok ? std::optional<int32_t>(key) : std::nullopt;
}

// Calls `visit` with each key-holding value of the settings (attributes or types).
template <class Visit>
void visitKeys(PropertySettings& settings, Visit visit) {
    if (TypedValue* keys = setting(settings, u"attributeKeys")) {
        if (const auto* items = dynamic_cast<vb::Collection*>(keys->value().toObject().get()))
            for (const com::Variant& item : *items)
                if (TypedValue* t = typed(item))
                    visit(u'a', *t);
    }
    // Here the keys are the dictionary's own keys, not its values, so the whole dictionary is
    // handed over under the separate kind 'w'.
    if (TypedValue* widths = setting(settings, u"columnWidths"); widths && widths->typeLetter() == QLatin1String("d"))
        visit(u'w', *widths);
    // Each type setting has its own marker: with just "externalProjectID" present, ReqTypeKey is
    // skipped and horizReqTypeKey is still visited.
    if (!has(settings, u"externalProjectID"))
        if (TypedValue* t = setting(settings, u"ReqTypeKey"))
            visit(u't', *t);
    if (!has(settings, u"externalProjectIDHoriz"))
        if (TypedValue* t = setting(settings, u"horizReqTypeKey"))
            visit(u't', *t);
}

scripting::Dictionary* dictionaryOf(const TypedValue& t) {
    return t.value().isObject() ? dynamic_cast<scripting::Dictionary*>(t.value().toObject().get()) : nullptr;
}

}  // namespace

QString annotateViewProperties(const QString& text, const std::function<QString(int32_t)>& attributeGuid,
                               const std::function<QString(int32_t)>& reqTypeGuid) {
    std::optional<PropertySettings> settings = parsePropertyString(text);
    if (!settings)
        return text;
    QStringList entries;
    const auto add = [&](QChar kind, int32_t key) {
        const QString name = kind + QString::number(key);
        const QString guid = kind == u'a' ? attributeGuid(key) : reqTypeGuid(key);
        const QString entry = name + QStringLiteral("=/g") + guid;
        // 38 is a GUID's 32 digits, 4 hyphens and 2 braces, so an empty lookup result adds no
        // entry. Attribute 17 in both attributeKeys and columnWidths is entered once.
        if (guid.size() == 38 && !entries.contains(entry))
            entries << entry;
    };
    visitKeys(*settings, [&](QChar kind, TypedValue& t) {
        if (kind == u'w') {
            if (scripting::Dictionary* d = dictionaryOf(t))
                for (const com::Variant& id : d->keyList())
                    if (const std::optional<int32_t> key = keyOf(id))
                        add(u'a', *key);
        } else if (const std::optional<int32_t> key = keyOf(t.value())) {
            add(kind, *key);
        }
    });
    if (entries.isEmpty())
        return text;
    QString out = text;
    // The new setting needs a separator before it: ";a=/i1" becomes ";a=/i1;" first.
    if (!out.isEmpty() && !out.endsWith(u';'))
        out += u';';
    if (out.isEmpty())
        out = QStringLiteral(";");
    return out + QString::fromUtf16(kKeyGuidsSetting) + QStringLiteral("=/d(") + entries.join(u',') + QStringLiteral(");");
}

QString convertViewProperties(const QString& text, Database& target) {
    std::optional<PropertySettings> settings = parsePropertyString(text);
    if (!settings)
        return text;
    const auto annotation = std::find_if(settings->begin(), settings->end(), [](const auto& s) {
        return s.first.compare(QStringView(kKeyGuidsSetting), Qt::CaseInsensitive) == 0;
    });
    if (annotation == settings->end())
        return text;
    // Two maps, because an attribute and a type may have the same old key.
    QHash<int32_t, int32_t> attrs;
    QHash<int32_t, int32_t> types;
    if (TypedValue* t = typed(annotation->second)) {
        if (scripting::Dictionary* d = dictionaryOf(*t)) {
            for (const com::Variant& name : d->keyList()) {
                const QString n = name.toString();
                bool ok = false;
                const int32_t oldKey = n.mid(1).toInt(&ok);
                const TypedValue* guid = typed(d->item(name));
                if (!ok || !guid || (!n.startsWith(u'a') && !n.startsWith(u't')))
                    continue;
                const bool attr = n.startsWith(u'a');
                const QVariant newKey = target.scalar(
                    attr ? QStringLiteral("SELECT ID FROM VLUSERDEFINEDFIELDS WHERE VLGUID = ?")
                         : QStringLiteral("SELECT ID FROM VLREQUIREMENTTYPES WHERE VLGUID = ?"),
                    {guid->value().toString()});
                // A GUID the target lacks gets no map entry, which is what leaves its key as it
                // was.
                if (newKey.isValid() && !newKey.isNull())
                    (attr ? attrs : types).insert(oldKey, toInt32(newKey));
            }
        }
    }
    // Invalidates the iterator, so both maps have to be filled before this.
    settings->erase(annotation);
    visitKeys(*settings, [&](QChar kind, TypedValue& t) {
        if (kind == u'w') {
            scripting::Dictionary* d = dictionaryOf(t);
            if (!d)
                return;
            // Filled from the old dictionary rather than renamed in place, so with 17 to 18 and 18
            // to 19 neither column is renamed twice.
            const auto renamed = com::makeObject<scripting::Dictionary>();
            for (const com::Variant& id : d->keyList()) {
                const std::optional<int32_t> key = keyOf(id);
                const com::Variant newId = key && attrs.contains(*key) ? com::Variant(QString::number(attrs.value(*key))) : id;
                // Two columns can end on one key, say 19 that stayed and 17 that became 19; the
                // first in key order keeps its width.
                if (!renamed->exists(newId))
                    renamed->add(newId, d->item(id));
            }
            t.setValue(com::Variant(com::Ptr<com::Dispatchable>(renamed)));
            return;
        }
        const QHash<int32_t, int32_t>& map = kind == u'a' ? attrs : types;
        if (const std::optional<int32_t> key = keyOf(t.value()); key && map.contains(*key))
            t.setValue(com::Variant(map.value(*key)));
    });
    return writePropertyString(*settings);
}

}  // namespace repository
