#pragma once

// The lists of the bring-online report: Scripting.Dictionary objects created
// by their identifier (the web tier reads them late-bound) and collections
// of the run time, with the few operations the report and the processing use.

#include "latebound.h"

#include "com/safearray.h"

#include <QStringList>

namespace vlwebdoc::ReportLists {

ObjectPtr newDictionary();
ObjectPtr newCollection();

// `list` itself, created first when it is none.
ObjectPtr ensure(ObjectPtr& list, bool collection = false);

int32_t count(const ObjectPtr& list);
bool exists(const ObjectPtr& dictionary, const QString& key);
QString itemText(const ObjectPtr& dictionary, const QString& key);
// Add of the dictionary: a key already there raises 457.
void add(const ObjectPtr& dictionary, const com::Variant& key, const com::Variant& item);
void append(const ObjectPtr& collection, const com::Variant& item);

// Copies of Keys or Items; an undimensioned array for a list that is none.
com::Variant keys(const ObjectPtr& dictionary);
com::Variant items(const ObjectPtr& dictionary);

// The texts of keys, items or collection entries, in order.
QStringList keyTexts(const ObjectPtr& dictionary);
QStringList itemTexts(const ObjectPtr& dictionary);
QStringList entries(const ObjectPtr& collection);

}  // namespace vlwebdoc::ReportLists
