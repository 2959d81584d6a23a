#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/discussionstore.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"

#include <vector>

namespace repository {

class Project;
class Response;

// Veltra40.Responses: the direct responses of a discussion or response, in the order written.
class Responses final : public ModelObject<Responses, IResponses> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Responses";
    static constexpr int32_t kClassId = 22;

    Responses(com::Ptr<Project> project, ThreadPtr thread, int32_t parentKey);

    int32_t count() const { return int32_t(m_keys.size()); }
    // Item(x[, k]): k 1 key, 2 (or omitted) position from 1.
    com::Ptr<Response> item(const com::Variant& value, std::optional<int32_t> kind);
    com::SafeArray newEnum();

    // The members the bridges reach (responsesedits.cpp). A response is stored by its Reply,
    // so the list holds nothing unsaved: IsModified is False.
    com::Variant enumerator();
    com::Ptr<Application> application() const;
    com::Ptr<Project> project() const { return m_project; }
    bool isModified() const { return false; }

    static const com::DispatchTable& dispatchTable();

private:
    std::vector<com::Variant> entries();

    com::Ptr<Project> m_project;
    ThreadPtr m_thread;
    std::vector<int32_t> m_keys;
};

}  // namespace repository
