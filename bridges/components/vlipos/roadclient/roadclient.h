#pragma once

#include "com/dispatch.h"

#include <QString>
#include <QStringList>

namespace vlroad {

// What a trace-tree stream holds: every element, and the requirement objects among them.
struct TreeCounts {
    qsizetype elements = 0;
    qsizetype requirements = 0;
    bool operator==(const TreeCounts&) const = default;
};

// A saved view as the web tier reads it from the project.
struct SavedView {
    int32_t type = 0;
    QString properties;
    QString query;
};

// The web tier's road from C++: a host of its own (VlProxy.Connector), its view-data and session
// objects sharing one repository application, and a project opened in the host.
class RoadClient {
public:
    explicit RoadClient(int32_t keepAliveInterval = 0);
    ~RoadClient();
    RoadClient(const RoadClient&) = delete;
    RoadClient& operator=(const RoadClient&) = delete;

    void openProject(const QString& projectFile);
    SavedView savedView(const QString& name) const;
    QString projectGuid() const;
    com::Variant viewKeys(const SavedView& view) const;
    // Traces through the host from each of the first `length` keys to the next two: every path
    // of the ladder is a branch of the trace tree, so the tree doubles about every two rungs.
    void addLadder(const com::Variant& keys, int length) const;
    // The first part of a view's trace tree and every part the resume adds after it.
    QStringList traceTreeParts(const com::Variant& keys, const SavedView& view) const;
    QString viewData(const com::Variant& keys, const SavedView& view) const;

    com::Dispatchable& connector() const { return *m_connector; }
    com::Dispatchable& viewDataObject() const { return *m_ipos; }

private:
    com::Ptr<com::Dispatchable> m_connector;
    com::Ptr<com::Dispatchable> m_ipos;
    com::Ptr<com::Dispatchable> m_session;
    com::Ptr<com::Dispatchable> m_project;
};

// A part the resume has to continue ends with the threshold marker object.
bool partNeedsResume(const QString& part);
// Counts read with an XML reader; a part that is not well formed raises.
TreeCounts countTree(const QStringList& parts);

}  // namespace vlroad
