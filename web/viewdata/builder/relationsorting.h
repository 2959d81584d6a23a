#pragma once

#include "scripting/dictionary.h"

namespace vlipos {

class ViewBuilderData;

// Rekeys every relationship of the row requirements by the sort key of the requirement it
// leads to and puts each direction's relationships into that order.
void sortData_(ViewBuilderData& data);
// The same dictionary, its entries in ascending key order without regard to letter case
// (equal keys keep their order); Nothing for Nothing.
com::Ptr<scripting::Dictionary> sortDictionaryByKey(const com::Ptr<scripting::Dictionary>& dictionary);

}  // namespace vlipos
