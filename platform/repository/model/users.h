#pragma once

#include "repository/model/modelobject.h"
#include "repository/model/userdirectory.h"

#include <memory>

namespace repository {

class User;

// Veltra40.Users: the users of a project, in key order.
class Users final : public ModelObject<Users> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Users";
    static constexpr int32_t kClassId = 20;

    explicit Users(std::shared_ptr<const UserDirectory> directory) : m_directory(std::move(directory)) {}

    int32_t count() const { return int32_t(m_directory->users().size()); }
    // Item(x, k): k 1 key, 2 login name (without regard to case); Nothing when absent.
    com::Ptr<User> item(const com::Variant& value, std::optional<int32_t> kind);
    com::SafeArray newEnum();

    static const com::DispatchTable& dispatchTable();

private:
    std::shared_ptr<const UserDirectory> m_directory;
};

}  // namespace repository
