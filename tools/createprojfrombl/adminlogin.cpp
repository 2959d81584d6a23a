/*
 * Decides whether the user may go on with a baseline, by asking for an administrator's login when
 * the project is secured. CheckAdminLogin loops over the dialog, looks the name up in the
 * baseline's user list and leaves the password to passwordMatches, which handles both stored
 * forms. A refused login shows a message and asks again, while a cancel or an unreadable file ends
 * the check with false. The user and password members are filled only by an accepted login.
 */
#include "adminlogin.h"

#include "baselinefiles.h"
#include "blprojinfo.h"
#include "insgroupinfo.h"
#include "password.h"

#include "repository/generalservices/restricted.h"
#include "xml/nodelist.h"

#include "vb/conversions.h"

namespace createprojfrombl {
namespace {

constexpr int32_t kWrongLogin = 20011;
constexpr int32_t kNotActiveAdministrator = 20012;
const QString kAdministrators = QStringLiteral("Administrators");

bool sameInConstantTime(const QString& a, const QString& b) {
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    // Unequal lengths already set a bit here, for example 3 ^ 2 = 1, so the padding with 0 below
    // cannot make a shorter text equal. The loop has no early exit, so its length does not tell
    // where the first difference lies.
    unsigned difference = unsigned(x.size() ^ y.size());
    for (qsizetype i = 0; i < x.size(); ++i)
        difference |= unsigned(uchar(x[i]) ^ uchar(i < y.size() ? y[i] : 0));
    return difference == 0;
}

QString attributeText(xml::Node& e, const QString& name) {
    const com::Variant v = e.getAttribute(name);
    return v.isNull() ? QString() : v.toString();
}

// A missing or unreadable Boolean counts as False: no login passes on it.
bool booleanAttribute(xml::Node& e, const QString& name) {
    const com::Variant value = e.getAttribute(name);
    if (value.isNull())
        return false;
    try {
        return vb::cBool(com::Variant(value.toString()));
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace

bool AdminLoginCheck::passwordMatches(const QString& encodedStored, const QString& typed) const {
    const QString stored = InsGroupInfo(m_info).CongealPWD(encodedStored);
    if (stored.isEmpty())
        return false;
    const com::Ptr<repository::Restricted> verifiers = com::makeObject<repository::Restricted>();
    if (verifiers->isPasswordVerifier(stored))
        return verifiers->verifyPassword(stored, typed);
    Password password(&m_info);
    QString form = stored;
    const QString plain = password.Decrypt40(form);
    // The marker for an undecodable password is a plain text too; without this test, typing that
    // text would match.
    if (plain.isEmpty() || plain == password.InvalidPasswordString())
        return false;
    return sameInConstantTime(plain, typed);
}

bool AdminLoginCheck::CheckAdminLogin() {
    const com::Ptr<xml::Node> project = baselinefiles::rootElement(m_info, QStringLiteral("Project.xml"), QStringLiteral("Project"));
    if (!project)
        return false;
    m_secured = booleanAttribute(*project, QStringLiteral("SecurityEnabled"));
    // An unsecured project passes without the dialog, and adminUser and adminPassword stay empty.
    if (!m_secured)
        return true;
    for (;;) {
        const std::optional<TypedLogin> typed = m_ask();
        if (!typed)
            return false;
        const QString user = typed->user.trimmed();
        const QString password = typed->password.trimmed();
        // Read anew for each attempt, so a change to the user list counts from the next try.
        const com::Ptr<xml::Node> root =
            baselinefiles::rootElement(m_info, QStringLiteral("ProjectUserGroups.XML"), QStringLiteral("PROJECT"));
        if (!root)
            return false;
        const com::Ptr<xml::NodeList> users = root->getElementsByTagName(QStringLiteral("User"));
        com::Ptr<xml::Node> found;
        // Stops at the first match, so a later user with the same login name is not considered.
        for (int32_t i = 0; i < users->length() && !found; ++i)
            if (attributeText(*users->item(i), QStringLiteral("LoginName")) == user)
                found = users->item(i);
        if (!found) {
            m_info.showMessage(m_info.resourceText(kWrongLogin));
            continue;
        }
        if (attributeText(*found, QStringLiteral("GroupName")) != kAdministrators || !booleanAttribute(*found, QStringLiteral("Active"))) {
            m_info.showMessage(m_info.resourceText(kNotActiveAdministrator));
            continue;
        }
        if (!passwordMatches(attributeText(*found, QStringLiteral("Password")), password)) {
            m_info.showMessage(m_info.resourceText(kWrongLogin));
            continue;
        }
        m_user = user;
        m_password = password;
        return true;
    }
}

}  // namespace createprojfrombl
