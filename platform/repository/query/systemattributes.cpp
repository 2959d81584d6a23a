/*
 * Answers each system field's name with a constant text, so neither the object nor a project has
 * any say in the result. One template function serves the whole dispatch table: the field's code
 * is the template argument, and the table ties each name to its own instantiation.
 */
#include "repository/query/systemattributes.h"

#include "com/dispatch.h"

namespace repository {

namespace {

template <int Code>
QString fieldText(SystemAttributes&, int32_t) {
    // Code 0 stands for a field without a text and gives a null QString; other codes print in
    // decimal, so LocationKey answers "-7".
    return Code == 0 ? QString() : QString::number(Code);
}

}  // namespace

const com::DispatchTable& SystemAttributes::dispatchTable() {
    static const auto t = table()
        .get("Key", &fieldText<-1>)
        .get("Tag", &fieldText<-2>)
        .get("RootTagNumber", &fieldText<-3>)
        .get("Text", &fieldText<-4>)
        .get("AuthorName", &fieldText<0>)
        .get("AuthorKey", &fieldText<0>)
        .get("LocationName", &fieldText<0>)
        .get("LocationKey", &fieldText<-7>)
        .get("Revision", &fieldText<0>)
        .get("Reason", &fieldText<0>)
        .get("DiscussionKey", &fieldText<0>)
        .get("DiscussionStatus", &fieldText<0>)
        .get("KeyScalar", &fieldText<0>)
        .get("HierarchyLevel", &fieldText<0>)
        .get("DateTime", &fieldText<-17>)
        .get("BookmarkName", &fieldText<0>)
        .get("IsDocTextCurrent", &fieldText<-19>)
        .get("Name", &fieldText<-20>)
        .get("DocumentPosition", &fieldText<0>)
        .get("TracedTo", &fieldText<0>)
        .get("TracedFrom", &fieldText<0>)
        .get("Status", &fieldText<0>)
        .get("DirectOnly", &fieldText<0>)
        .get("SuspectDateTime", &fieldText<0>)
        .get("PackageKey", &fieldText<0>)
        .get("PackageName", &fieldText<0>);
    return t;
}

}  // namespace repository
