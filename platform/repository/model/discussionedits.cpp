#include "repository/model/application.h"
#include "repository/model/discussion.h"
#include "repository/model/modelerrors.h"
#include "repository/model/response.h"
#include "repository/model/users.h"

#include <array>

namespace repository {

namespace {
// The text of a code from 1, error 5 for any other.
template <size_t N>
QString codeText(const std::array<const char*, N>& texts, int32_t value, const char* member) {
    if (value < 1 || size_t(value) > N)
        throw com::Error(com::kErrInvalidProcedureCall, errorSource("Discussion", member),
                         QStringLiteral("%1 is not a valid value.").arg(value));
    return QString::fromLatin1(texts[size_t(value - 1)]);
}
}  // namespace

com::Ptr<Response> Discussion::response(const com::Variant& value, int32_t kind) const {
    return m_message.response(value, kind, "Discussion");
}

com::Ptr<Application> Discussion::application() const { return project()->application(); }

com::Ptr<Users> Discussion::usersWhoHaveReadDiscussion() const { return m_message.readers(); }

void Discussion::refresh(bool) {
    m_message.refresh();
    revert();
}

QString Discussion::restrictedText(int32_t value) const {
    return codeText(std::array{"Restricted", "Open"}, value, "RestrictedText");
}

QString Discussion::priorityText(int32_t value) const {
    return codeText(std::array{"High", "Medium", "Low"}, value, "PriorityText");
}

QString Discussion::statusText(int32_t value) const { return codeText(std::array{"Open", "Closed"}, value, "StatusText"); }

}  // namespace repository
