/*
 * Opens a project through the repository model for as long as a session object lives, and lists
 * the requirement types that have text attributes. A ProjectSession holds the application and the
 * project together, because the project is closed through the application that opened it.
 * readAttributeRows works on a project that is already open and keeps nothing between calls.
 */
#include "projectsession.h"

#include "com/error.h"
#include "repository/model/application.h"
#include "repository/model/attr.h"
#include "repository/model/attrs.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/reqtypes.h"

namespace reqnameconv {
namespace {

constexpr int32_t kByPath = 1;
constexpr int32_t kNormalOpen = 0;
constexpr int32_t kMarkedRelated = 3;
constexpr int32_t kByGuid = 3;
constexpr int32_t kByPosition = 3;
constexpr int32_t kTextType = 1;
// An attribute the model cannot read (another user changed the type): left out.
constexpr int32_t kUnreadable = int32_t(0x800403F4);

}  // namespace

// The application must be initialised first because the second initialiser calls it. If
// openProject throws, the destructor does not run and the exception reaches the caller.
ProjectSession::ProjectSession(const QString& projectFilePath, const QString& user, const QString& password)
    : m_application(com::makeObject<repository::Application>()),
      m_project(m_application->openProject(com::Variant(projectFilePath), kByPath, user, password, kNormalOpen, kMarkedRelated)) {}

ProjectSession::~ProjectSession() {
    // The guid and the close call can both raise model errors, and an exception leaving a
    // destructor would terminate the program.
    try {
        if (m_project)
            m_application->closeProject(com::Variant(m_project->guid()), kByGuid);
    } catch (...) {
        // Closing is best effort.
    }
}

std::vector<AttributeRow> readAttributeRows(repository::Project& project) {
    std::vector<AttributeRow> rows;
    const auto types = project.reqTypes();
    if (!types)
        return rows;
    const int32_t typeCount = types->count();
    // Positions in the model's collections start at 1, so the last valid one equals the count.
    for (int32_t t = 1; t <= typeCount; ++t) {
        const auto type = types->item(com::Variant(t), kByPosition);
        if (!type)
            continue;
        AttributeRow row{type->key(), type->name(), {}};
        const auto attrs = type->attrs();
        const int32_t attrCount = attrs ? attrs->count() : 0;
        for (int32_t a = 1; a <= attrCount; ++a) {
            try {
                const auto attr = attrs->item(com::Variant(a), kByPosition);
                if (attr && attr->dataType() == kTextType)
                    row.attributes.push_back({attr->key(), attr->label()});
            } catch (const com::Error& e) {
                // Any other error ends the whole listing, and the rows gathered so far are lost.
                if (e.number() != kUnreadable)
                    throw;
            }
        }
        if (!row.attributes.empty())
            rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace reqnameconv
