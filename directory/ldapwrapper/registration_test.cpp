/*
 * Registers the wrapper library before each test and then looks at it from outside. The first test
 * compares the registry entries with the library's constants and checks that unregistering removes
 * them; the second creates live objects by ProgID and drives them late bound against the shared
 * directory server. SetUp registers again for each test, so the unregistration at the end of the
 * first does not affect the second. The second needs the server's connection file, which ctest
 * names in the environment.
 */
#include "ldapwrapper/veltraldapwrapper.h"

#include "ldapwrapper/testing/directoryserver.h"

#include "com/activation.h"
#include "com/latebound.h"
#include "com/registration.h"
#include "com/supporterrorinfo.h"
#include "repository/resources/resourcecatalog.h"
#include "testing/regsvr.h"
#include "win/registry.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace ldapwrapper {
namespace {

// Canonical, because the checks below compare it as text with the path in the registry. It is
// empty if the library file does not exist.
const QString kLibrary = QFileInfo(QStringLiteral(VL_LDAP_WRAPPER_LIBRARY)).canonicalFilePath();
const QString kClassKey = QStringLiteral("CLSID\\") + kClsidVeltraLdapObject.toString();

QString registryText(const QString& key, const QString& name = QString()) {
    return win::readString(win::HKEY_CLASSES_ROOT, key, name).value_or(QStringLiteral("<none>"));
}

// The assertion in SetUp is fatal: when the registration fails, the test body does not run.
class WrapperRegistration : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(testing_env::regsvr({kLibrary}), 0); }
};

TEST_F(WrapperRegistration, WritesTheClassAndItsTypeLibrary) {
    const QString progId = QString::fromLatin1(kProgId);
    const QString plain = QString::fromLatin1(kVersionIndependentProgId);
    EXPECT_EQ(registryText(progId), u"Veltra_LDAP_Object Class");
    EXPECT_EQ(registryText(progId + QStringLiteral("\\CLSID")), kClsidVeltraLdapObject.toString());
    EXPECT_EQ(registryText(plain), u"Veltra_LDAP_Object Class");
    // The identifiers refer to each other: CurVer leads from the version-independent ProgID to the
    // versioned one, and the class key below names both.
    EXPECT_EQ(registryText(plain + QStringLiteral("\\CurVer")), progId);
    EXPECT_EQ(registryText(kClassKey), u"Veltra_LDAP_Object Class");
    EXPECT_EQ(registryText(kClassKey + QStringLiteral("\\ProgID")), progId);
    EXPECT_EQ(registryText(kClassKey + QStringLiteral("\\VersionIndependentProgID")), plain);
    EXPECT_TRUE(win::keyExists(win::HKEY_CLASSES_ROOT, kClassKey + QStringLiteral("\\Programmable")));
    EXPECT_EQ(registryText(kClassKey + QStringLiteral("\\InprocServer32")), kLibrary);
    EXPECT_EQ(registryText(kClassKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel")), u"Apartment");
    EXPECT_EQ(registryText(kClassKey + QStringLiteral("\\TypeLib")), kLibidVeltraLdapWrapper.toString());

    const std::optional<com::TypeLibRegistration> library = com::findTypeLibRegistration(kLibidVeltraLdapWrapper, 1, 0);
    // Must be fatal, as the lines below dereference the optional.
    ASSERT_TRUE(library);
    EXPECT_EQ(library->helpText, u"Veltra_LDAP_Wrapper 1.0 Type Library");
    EXPECT_EQ(library->locale, 0x409u);
    EXPECT_EQ(library->path, kLibrary);
    // The locale's key name is hexadecimal without a prefix: 0x409 is the key "409".
    EXPECT_EQ(registryText(QStringLiteral("TypeLib\\%1\\1.0\\409\\win32").arg(kLibidVeltraLdapWrapper.toString())), kLibrary);

    const std::optional<repository::ResourceCatalog> texts =
        repository::ResourceCatalog::load(repository::findResourceCatalog(QString::fromLatin1(kModuleName)));
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->text(kModuleNameResource), QString::fromLatin1(kModuleName));

    // Unregistering has to undo all of it. The last check asks for the whole TypeLib key and not
    // just version 1.0, so an empty parent key left behind fails too.
    ASSERT_EQ(testing_env::regsvr({QStringLiteral("-u"), kLibrary}), 0);
    EXPECT_FALSE(com::findClassRegistration(u"Veltra_LDAP_Wrapper.Veltra_LDAP_Object"));
    EXPECT_FALSE(com::findClassRegistration(kClsidVeltraLdapObject));
    EXPECT_FALSE(com::findTypeLibRegistration(kLibidVeltraLdapWrapper, 1, 0));
    EXPECT_FALSE(win::keyExists(win::HKEY_CLASSES_ROOT, QStringLiteral("TypeLib\\") + kLibidVeltraLdapWrapper.toString()));
}

TEST_F(WrapperRegistration, CreatedByBothIdentifiersAndCalledLateBound) {
    const auto& server = testing::DirectoryServer::current();
    // Both ProgIDs must lead to a working object, so the whole course runs once for each, on a new
    // object with its own connection.
    for (const char* progId : {kProgId, kVersionIndependentProgId}) {
        SCOPED_TRACE(progId);
        const com::Ptr<com::Dispatchable> object = com::createObject(QString::fromLatin1(progId));
        ASSERT_TRUE(object);
        com::callMethod(*object, u"veltra_ldap_init", server.host(), int32_t(server.port()), int16_t(1));
        // By dispatch id: the single-entry search, then the DN and the values.
        std::vector<com::Variant> search{com::Variant(QStringLiteral("ou=people,dc=veltra,dc=test")),
                                         com::Variant(int32_t(2)), com::Variant(QStringLiteral("(uid=alice)")),
                                         com::Variant(QString()), com::Variant(int32_t(0))};
        // The arguments stand in the declared order of veltra_ldap_search_s: base, scope, filter,
        // attributes, attrsonly. No bind comes before it, so the test relies on the server
        // answering a search without one.
        object->invoke(kDispSearch, com::InvokeKind::Method, search);
        EXPECT_EQ(object->invoke(kDispGetDn, com::InvokeKind::Method, {}).toString(),
                  u"uid=alice,ou=people,dc=veltra,dc=test");
        EXPECT_EQ(com::getProperty(*object, u"veltra_ldap_errno").toLong(), 0);
        std::vector<com::Variant> attribute{com::Variant(QStringLiteral("title"))};
        // Reads from the entry the search above has kept, so it must come before the search that
        // finds nobody.
        const com::Variant values = object->invoke(kDispGetValues, com::InvokeKind::Method, attribute);
        EXPECT_EQ(values.toArray().at(0).toString(), u"Analyst");
        // A success code other than S_OK answers as success: the number tells.
        com::callMethod(*object, u"veltra_ldap_search_s", QStringLiteral("ou=people,dc=veltra,dc=test"), int32_t(2),
                        QStringLiteral("(uid=nobody)"), QString(), int32_t(0));
        // No entry matches, which the object reports as kNoResultsReturned, here 94.
        EXPECT_EQ(object->invoke(kDispErrno, com::InvokeKind::PropertyGet, {}).toLong(), 94);
        EXPECT_EQ(com::callMethod(*object, u"veltra_ldap_err2string", int32_t(94)).toString(), u"No results returned");

        const com::Ptr<com::ISupportErrorInfo> errorInfo = object.query<com::ISupportErrorInfo>();
        ASSERT_TRUE(errorInfo);
        // Error details are promised for the object's own interface alone, so IDispatch gets
        // S_FALSE. The last query shows that the same object offers that interface beside late
        // binding.
        EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(IVeltra_LDAP_Object::kIid), com::S_OK);
        EXPECT_EQ(errorInfo->InterfaceSupportsErrorInfo(com::kIidDispatch), com::S_FALSE);
        EXPECT_TRUE(object.query<IVeltra_LDAP_Object>());
    }
}

}  // namespace
}  // namespace ldapwrapper
