#include "builder/relationsorting.h"

#include "builder/relelemdata.h"
#include "builder/viewbuilderdata.h"
#include "ipos.h"
#include "outside/services.h"

#include <algorithm>
#include <numeric>

namespace vlipos {

void sortData_(ViewBuilderData& data) {
    try {
        const com::SafeArray records = data.getReqsList()->items();
        for (const com::Variant& item : records.elements()) {
            const com::Ptr<ReqElemData> record = reqElemDataOf(item);
            if (!record)
                continue;
            const com::SafeArray lists = record->getRelsList()->items();
            for (const com::Variant& list : lists.elements()) {
                const com::Ptr<scripting::Dictionary> rels = dictionaryOf(list);
                if (!rels)
                    continue;
                const com::SafeArray relations = rels->items();
                for (const com::Variant& relation : relations.elements()) {
                    const com::Ptr<RelElemData> rel = com::objectAs<RelElemData>(relation);
                    const com::Ptr<ReqElemData> target = rel->getReqElemData(false);
                    if (!target)
                        raiseMessage(data.getIPOS(), QStringLiteral("VlIPOS.Builder.sortData_"), eMsg_CannotResolveRequirement,
                                     {rel->getDerivedKey()});
                    rels->setKey(rel->getDerivedKey(), target->getSortKey());
                }
                sortDictionaryByKey(rels);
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
    std::vector<QString> texts;
    for (const com::Variant& key : keys.elements())
        texts.push_back(key.toString());
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return texts[a].compare(texts[b], Qt::CaseInsensitive) < 0; });
    dictionary->removeAll();
    for (const size_t i : order)
        dictionary->add(keys.elements()[i], items.elements()[i]);
    return dictionary;
}

}  // namespace vlipos
