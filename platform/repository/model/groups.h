#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/userdirectory.h"

#include <memory>

namespace repository {

class Group;

// Veltra40.Groups: the groups of a project, in key order.
class Groups final : public ModelObject<Groups> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Groups";
    static constexpr int32_t kClassId = 21;

    explicit Groups(std::shared_ptr<const UserDirectory> directory) : m_directory(std::move(directory)) {}

    int32_t count() const { return int32_t(m_directory->groups().size()); }
    // Item(x, k): k 1 key, 2 name (without regard to case); Nothing when absent.
    com::Ptr<Group> item(const com::Variant& value, std::optional<int32_t> kind);
    com::SafeArray newEnum();

    static const com::DispatchTable& dispatchTable();

private:
    std::shared_ptr<const UserDirectory> m_directory;
};

}  // namespace repository
