#include "builder/relationsorting.h"

#include "builder/relelemdata.h"
#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "outside/services.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace vlipos {

namespace {
struct Entry {
    QString text;  // the key as text, what the order compares
    com::Variant key;
    com::Variant item;
};
using Entries = std::vector<Entry>;

// The order of keys: ascending without regard to letter case.
bool ascending(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}
bool entryAscending(const Entry& a, const Entry& b) {
    return ascending(a.text, b.text);
}

// Empties the dictionary and adds the entries back in ascending key order without regard to letter case.
void refill(scripting::Dictionary& dictionary, Entries entries) {
    std::stable_sort(entries.begin(), entries.end(), entryAscending);
    dictionary.removeAll();
    for (const Entry& entry : entries)
        dictionary.add(entry.key, entry.item);
}

// The records of the list by the number of the derived key they are held under.
std::unordered_map<uint64_t, ReqElemData*> recordsByKey(const scripting::Dictionary& list, const com::SafeArray& records) {
    std::unordered_map<uint64_t, ReqElemData*> found;
    const com::SafeArray keys = list.keys();
    for (size_t i = 0; i < keys.elements().size() && i < records.elements().size(); ++i) {
        const com::Variant& key = keys.elements()[i];
        if (key.type() != com::VarType::String)
            continue;
        if (const std::optional<uint64_t> number = derivedKeyNumber(key.toString()))
            if (const com::Ptr<ReqElemData> record = reqElemDataOf(records.elements()[i]))
                found.emplace(*number, record.get());
    }
    return found;
}
}  // namespace

void sortData_(ViewBuilderData& data) {
    try {
        const com::Ptr<scripting::Dictionary> list = data.getReqsList();
        const com::SafeArray records = list->items();
        // The list holds every record while the relations are sorted.
        const std::unordered_map<uint64_t, ReqElemData*> byKey = recordsByKey(*list, records);
        for (const com::Variant& item : records.elements()) {
            const com::Ptr<ReqElemData> record = reqElemDataOf(item);
            if (!record)
                continue;
            for (RelationList& rels : record->getRelsLists()) {
                // Each relationship in the ascending order of the sort key of the requirement it leads
                // to; a list in that order already is left as it is. The keys are the targets' own
                // texts, each target held while the list is sorted.
                std::vector<const QString*> sortKeys;
                sortKeys.reserve(size_t(rels.count()));
                std::vector<com::Ptr<ReqElemData>> elsewhere;
                for (const com::Ptr<RelElemData>& rel : rels.items()) {
                    const auto held = rel->getBuilderData() == &data ? byKey.find(derivedKeyNumber(rel->getExtProjKey(), rel->getKey()))
                                                                     : byKey.end();
                    ReqElemData* const target =
                        held != byKey.end() ? held->second : elsewhere.emplace_back(rel->getReqElemData(false)).get();
                    if (!target)
                        raiseMessage(data.getIPOS(), QStringLiteral("VlIPOS.Builder.sortData_"), eMsg_CannotResolveRequirement,
                                     {rel->getDerivedKey()});
                    sortKeys.push_back(&target->getSortKey());
                }
                const auto before = [](const QString* a, const QString* b) { return ascending(*a, *b); };
                if (std::is_sorted(sortKeys.begin(), sortKeys.end(), before))
                    continue;
                std::vector<size_t> order(sortKeys.size());
                std::iota(order.begin(), order.end(), size_t(0));
                std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return before(sortKeys[a], sortKeys[b]); });
                std::vector<com::Ptr<RelElemData>> sorted;
                sorted.reserve(order.size());
                for (const size_t i : order)
                    sorted.push_back(rels.items()[i]);
                rels.reorder(std::move(sorted));
            }
        }
    } catch (...) {
        reportCaught(data.getIPOS(), QStringLiteral("VlIPOS.Builder.sortData_"));
    }
}

com::Ptr<scripting::Dictionary> sortDictionaryByKey(const com::Ptr<scripting::Dictionary>& dictionary) {
    if (!dictionary)
        return dictionary;
    const com::SafeArray keys = dictionary->keys();
    const com::SafeArray items = dictionary->items();
    Entries entries;
    for (size_t i = 0; i < keys.elements().size(); ++i)
        entries.push_back({keys.elements()[i].toString(), keys.elements()[i], items.elements()[i]});
    if (!std::is_sorted(entries.begin(), entries.end(), entryAscending))
        refill(*dictionary, std::move(entries));
    return dictionary;
}

}  // namespace vlipos
