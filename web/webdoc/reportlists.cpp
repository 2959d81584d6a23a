#include "reportlists.h"

#include "com/activation.h"
#include "vb/collection.h"

namespace vlwebdoc::ReportLists {

namespace {

QStringList textsOf(const com::Variant& array) {
    QStringList out;
    const com::SafeArray a = array.toArray();
    if (!a.isDimensioned())
        return out;
    for (int32_t i = a.bounds(1).lower; i <= a.bounds(1).upper; ++i)
        out << a.get(i).toString();
    return out;
}

}  // namespace

ObjectPtr newDictionary() { return com::createObject(u"Scripting.Dictionary"); }
ObjectPtr newCollection() { return ObjectPtr(vb::Collection::create()); }

ObjectPtr ensure(ObjectPtr& list, bool collection) {
    if (!list)
        list = collection ? newCollection() : newDictionary();
    return list;
}

int32_t count(const ObjectPtr& list) { return get(list, "Count").toLong(); }
bool exists(const ObjectPtr& dictionary, const QString& key) { return call(dictionary, "Exists", key).toBool(); }
QString itemText(const ObjectPtr& dictionary, const QString& key) { return get(dictionary, "Item", key).toString(); }
void add(const ObjectPtr& dictionary, const com::Variant& key, const com::Variant& item) { call(dictionary, "Add", key, item); }
void append(const ObjectPtr& collection, const com::Variant& item) { call(collection, "Add", item); }

com::Variant keys(const ObjectPtr& dictionary) { return dictionary ? call(dictionary, "Keys") : com::Variant(com::SafeArray()); }
com::Variant items(const ObjectPtr& dictionary) { return dictionary ? call(dictionary, "Items") : com::Variant(com::SafeArray()); }

QStringList keyTexts(const ObjectPtr& dictionary) { return dictionary ? textsOf(call(dictionary, "Keys")) : QStringList(); }
QStringList itemTexts(const ObjectPtr& dictionary) { return dictionary ? textsOf(call(dictionary, "Items")) : QStringList(); }

QStringList entries(const ObjectPtr& collection) {
    QStringList out;
    if (!collection)
        return out;
    for (int32_t i = 1; i <= count(collection); ++i)
        out << get(collection, "Item", i).toString();
    return out;
}

}  // namespace vlwebdoc::ReportLists
