#pragma once

#include "com/dispatch.h"
#include "xml/document.h"

#include <QString>

#include <vector>

namespace repository {

class ExportRequest;

// VlExportEngine.ExportRequests: the requests of one export run in the order added.
// Execute(i) (also ProcessItem) runs the i-th request (from 1); Process runs them all in order;
// Reset leaves the requests in place and forgets the last result. Result is the document of
// the last request run. A request that fails raises its error; the requests run before it
// keep what they wrote.
class ExportRequests final : public com::AutomationObject<ExportRequests> {
public:
    static constexpr const char16_t* kProgId = u"VlExportEngine.ExportRequests";

    int32_t count() const { return int32_t(m_items.size()); }
    // A key used already raises 457.
    void add(const com::Ptr<com::Dispatchable>& request, const QString& key);
    com::Ptr<com::Dispatchable> item(int32_t position) const;
    void execute(int32_t position);
    void process();
    void reset() { m_result = {}; }
    com::Ptr<com::Dispatchable> result() const { return m_result; }

    static const com::DispatchTable& dispatchTable();

private:
    struct Item {
        com::Ptr<ExportRequest> request;
        QString key;
    };
    std::vector<Item> m_items;
    com::Ptr<xml::Document> m_result;
};

}  // namespace repository
