/*
 * Turns the variants a caller passes in into the bytes and the project pointer a Resource holds.
 * Initialize and the property puts share these conversions, so both refuse the same values with a
 * type mismatch. The puts change memory only.
 */
#include "repository/dataservices/variantvalues.h"
#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/resource.h"

namespace repository {

namespace {
constexpr const char* kClass = "Resource";
}

QByteArray Resource::bytesOf(const com::Variant& content, const char* member) {
    const com::Variant& bytes = content.value();
    // An array of another element type, such as Long, fails this test and ends in the throw below,
    // as it is not empty either.
    if (bytes.isArray() && bytes.toArray().elementType() == com::VarType::Byte)
        return toDbValue(bytes).toByteArray();
    if (!bytes.isEmpty() && !bytes.isNull() && !bytes.isMissing())
        throw com::Error(com::kErrTypeMismatch, errorSource(kClass, member),
                         QStringLiteral("The content of a resource is an array of bytes."));
    return {};
}

com::Ptr<Project> Resource::projectOf(const com::Variant& project, const char* member) {
    com::Ptr<Project> owner;
    if (project.value().isObject())
        owner = project.value().toObject().query<Project>();
    // Covers both a value that is no object and an object that yields no Project.
    if (!owner)
        throw com::Error(com::kErrTypeMismatch, errorSource(kClass, member),
                         QStringLiteral("The project of a resource is a Veltra40.Project."));
    return owner;
}

void Resource::setProject(const com::Variant& project) { m_project = projectOf(project, "Project"); }

void Resource::setContent(const com::Variant& content) { m_row.content = bytesOf(content, "Content"); }

}  // namespace repository
