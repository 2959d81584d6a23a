#pragma once

#include "repository/model/modelobject.h"

#include <cstdint>
#include <map>

namespace repository {

// VlDataConverter.DataConverter: marks the requirements of a project's documents whose text
// holds non-text content (tables, fields, pictures: TableFlag bit 2), one document after the
// other. A document needs processing until it has been processed once (a VLDOCUMENTENTRIES
// row); a document whose file is missing fails.
//
// The project is any project object: it is reached through its automation members only (Key,
// Name, IsProjectOpen, IsOpenedReadOnly, Documents, DataServices, DropObjects), so a project
// of this process and a proxy of another process's project are served alike.
//
// Events go to the advised sinks, called by name with by-reference cancel flags:
//   PreProcess(name, path, key, position, total, cancel&), Passed(... same ...),
//   Failed(name, path, key, message, position, total, cancel&).
// A sink that leaves cancel True stops the run.
class DataConverter final : public ModelObject<DataConverter> {
public:
    static constexpr const char16_t* kClassName = u"VlDataConverter.DataConverter";
    static constexpr int32_t kClassId = 24;

    void setProject(com::Ptr<com::Dispatchable> project);
    int32_t countDocuments();
    // A failure of the whole run (no project, a read-only project, a database failure) raises.
    void processDocuments();

    uint32_t advise(com::Ptr<com::Dispatchable> sink);
    void unadvise(uint32_t cookie);

    static const com::DispatchTable& dispatchTable();

private:
    com::Dispatchable& requireProject(const char* member) const;
    bool raise(const char* event, std::initializer_list<com::Variant> arguments);

    com::Ptr<com::Dispatchable> m_project;
    std::map<uint32_t, com::Ptr<com::Dispatchable>> m_sinks;
    uint32_t m_nextCookie = 1;
};

}  // namespace repository
