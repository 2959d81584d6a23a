#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"
#include "xml/node.h"

#include "com/dispatch.h"

namespace createprojfrombl {

// The discussions of "Discussions.XML" with their replies, participants, participant groups,
// read marks and requirements; every discussion gets a new key, a reply its parent's and its
// thread's keys.
class InsDiscInfo {
public:
    explicit InsDiscInfo(ImportContext& context) : m_context(context) {}

    bool CopyXMLDiscInfo(repository::DataServices& data, com::Dispatchable& project);

private:
    // One of a discussion's four lists: its container, entry and entry's child, the lookup of
    // the entry's GUID and the table with its two columns.
    struct DiscList;

    bool AddXMLDiscs(int32_t rootKey, int32_t parentKey, xml::Node& container, repository::DataServices& data,
                     com::Dispatchable& project);
    bool addList(const DiscList& list, int32_t key, xml::Node& disc, repository::DataServices& data);

    ImportContext& m_context;
};

}  // namespace createprojfrombl
