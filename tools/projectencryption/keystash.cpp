/*
 * Has the cipher component test a key-database password and, once it is accepted, writes the
 * password enciphered to the stash file. The constructor obtains the secured service and loads the
 * key store settings from it, which store relies on for enciphering.
 */
#include "keystash.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"
#include "win/codepage.h"

#include <QSaveFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace projectencryption {
namespace {

constexpr int32_t kFileAccessError = 75;  // Path/File access error
constexpr const char16_t* kSecuredService = u"VlGeneralServices.Restricted";
constexpr const char16_t* kCipherComponent = u"SeftCipherCOM.SeftCipherCOM";

[[noreturn]] void fileFailure(const QString& path, const QString& reason) {
    throw com::Error(kFileAccessError, QString::fromUtf16(KeyStash::kDeliverable), path + u"\r\n"_s + reason);
}

}  // namespace

KeyStash::KeyStash()
    : m_securedService(com::createObject(QStringView(kSecuredService))),
      m_security(QString::fromUtf16(kDeliverable)) {
    // Must come before any encryptWithBuiltInKey call, which works with these settings.
    m_security.loadKeyStoreSettings(m_securedService);
}

QString KeyStash::keyDatabaseFileName() const {
    return com::getProperty(*m_securedService, "KeyDBFileName").toString();
}

QString KeyStash::stashFileName() const {
    return com::getProperty(*m_securedService, "keyDBStashFileName").toString();
}

void KeyStash::store(const QString& keyDatabase, const QString& password) {
    const com::Ptr<com::Dispatchable> cipher = com::createObject(QStringView(kCipherComponent));
    // Passed by reference below: the component writes its reason for a refusal here.
    com::Variant explanation{QString()};
    const int32_t result =
        com::callMethod(*cipher, "Brastel_TestKSPwd", keyDatabase, password, com::Variant::byRef(explanation)).toLong();
    // Only a positive result counts as accepted; 0 is a refusal just like a negative number.
    if (result <= 0)
        throw com::Error(kRefused, QString::fromUtf16(kCipherSource), explanation.toString());
    writeStashFile(stashFileName(), m_security.encryptWithBuiltInKey(password));
}

void KeyStash::writeStashFile(const QString& path, const QString& text) {
    // Writes go to a temporary file that replaces the target at commit. Leaving earlier through
    // fileFailure discards it and keeps the old stash.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fileFailure(path, file.errorString());
    // Owner-only before any byte of the secret is written.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0)
        fileFailure(path, QString::fromLocal8Bit(std::strerror(errno)));
    // The result needs no check here, because QSaveFile remembers a write error and makes commit
    // fail.
    file.write(win::toAnsi(text));
    if (!file.commit())
        fileFailure(path, file.errorString());
}

}  // namespace projectencryption
