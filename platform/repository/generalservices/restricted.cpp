/*
 * Converts document files between plain and secured form in place, reads the key database
 * settings, and checks stored passwords. Both conversions run through convert(), which holds the
 * file, reads it, leaves it alone if it already has the wanted form, and only then loads the key,
 * transforms the content and replaces the file. Conversion failures come back as false with a
 * text, while the key database properties raise a com::Error when the settings cannot be loaded.
 * The password members pass their work on to the password form functions.
 */
#include "repository/generalservices/restricted.h"

#include "com/error.h"
#include "repository/generalservices/keysettings.h"
#include "repository/generalservices/securedform.h"
#include "repository/model/passwordform.h"
#include "win/filelock.h"
#include "win/path.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace repository {

namespace {

std::optional<QByteArray> readAll(const win::ExclusiveFile& file) {
    QFile reader;
    // The descriptor belongs to the ExclusiveFile; without DontCloseHandle the reader would close
    // it on leaving this function, while convert() still needs the file held.
    if (!reader.open(file.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    const QByteArray content = reader.readAll();
    // readAll() has no failure result of its own, so the error state is what separates a failed
    // read from an empty file, which is valid content.
    if (reader.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

// Writes beside the file and renames over it, with the file's permissions.
bool replace(const QString& path, const QByteArray& content) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.setPermissions(QFileInfo(path).permissions());
    // Without commit() the QSaveFile discards its temporary file, so a short write leaves the
    // original as it was.
    return out.write(content) == content.size() && out.commit();
}

}  // namespace

bool Restricted::convert(const QString& path, int32_t mode, QString& errorText, com::Variant& success, bool toSecured) {
    const QString file = win::Path::normalize(path);
    // Single exit for every outcome: it clears the error text on success, and sets the optional
    // flag only if the caller passed one, so flag and return value agree.
    const auto answer = [&](bool ok, const QString& text = {}) {
        errorText = text;
        if (!success.isMissing())
            success.assign(com::Variant(ok));
        return ok;
    };
    if (!toSecured && FaultPlan::current().unSecureFails())
        return answer(false, QStringLiteral("The secured file %1 cannot be opened.").arg(file));
    // Checked before the file is opened, so a wrong mode fails the same way whether or not the
    // file exists.
    if (mode != kModeDocument)
        return answer(false, QStringLiteral("Mode %1 is not a mode of secured files.").arg(mode));
    // Stays in scope until the function returns, so reading, converting and replacing all happen
    // while the file is held.
    const win::ExclusiveFile held(file);
    if (!held)
        return answer(false, win::systemErrorText(held.error()) + QStringLiteral(" (") + file + u')');
    const std::optional<QByteArray> content = readAll(held);
    if (!content)
        return answer(false, QStringLiteral("The file %1 cannot be read.").arg(file));
    // Equal means nothing to do: a plain file to be unsecured gives false == false and succeeds.
    // This comes before the key is loaded, so such a file needs no usable key settings.
    if (securedform::isSecured(*content) == toSecured)
        return answer(true);

    QString error;
    std::optional<KeySettings> settings = KeySettings::load(error);
    // The flag is true only when securing, the direction in which a key may be made on first use.
    // A new key could not open a file that is already secured.
    const std::optional<QByteArray> key = settings ? settings->securedFileKey(toSecured, error) : std::nullopt;
    if (!key)
        return answer(false, error);
    // Both directions work in memory and give nothing on failure, so the file on disk is untouched
    // until replace().
    const std::optional<QByteArray> converted = toSecured ? securedform::secure(*content, *key)
                                                          : securedform::open(*content, *key);
    if (!converted)
        return answer(false, toSecured ? QStringLiteral("The file %1 cannot be secured.").arg(file)
                                       : QStringLiteral("The secured file %1 is damaged or was secured under another key.").arg(file));
    if (!replace(file, *converted))
        return answer(false, QStringLiteral("The file %1 cannot be written.").arg(file));
    return answer(true);
}

bool Restricted::unSecureFile(const QString& path, int32_t mode, QString& errorText, com::Variant& success) {
    return convert(path, mode, errorText, success, false);
}

bool Restricted::secureFile(const QString& path, int32_t mode, QString& errorText, com::Variant& success) {
    return convert(path, mode, errorText, success, true);
}

QString Restricted::keyDatabaseText(const QString& key) const {
    QString error;
    const std::optional<KeySettings> settings = KeySettings::load(error);
    // A property has no error text argument as the conversions do, so the reason for the failed
    // load travels in the raised error.
    if (!settings)
        throw com::Error(int32_t(0x80070005), progId(), error);
    return settings->text(QStringLiteral("Key Database"), key);
}

QString Restricted::keyDbFileName() const {
    return keyDatabaseText(QStringLiteral("FileName"));
}

QString Restricted::keyDbPassword() const {
    return keyDatabaseText(QStringLiteral("Password"));
}

QString Restricted::keyLabel() const {
    return keyDatabaseText(QStringLiteral("Label"));
}

QString Restricted::keyDbStashFileName() const {
    return keyDatabaseText(QStringLiteral("StashFileName"));
}

// The parameter is unnamed because it is not used: the call raises for any input, and the error
// text contains nothing of the stored password.
QString Restricted::decodePassword(const QString&) const {
    throw com::Error(5, progId(),
                     QStringLiteral("Stored passwords are verifiers and cannot be decoded; use VerifyPassword."));
}

bool Restricted::verifyPassword(const QString& stored, const QString& typed) const {
    return verifyStoredPassword(stored, typed);
}

QString Restricted::makePasswordVerifier(const QString& plain) const {
    return makeStoredPassword(plain);
}

bool Restricted::isPasswordVerifier(const QString& stored) const {
    return isStoredPasswordVerifier(stored);
}

const com::DispatchTable& Restricted::dispatchTable() {
    // Late-bound callers reach members by these names, so renaming an entry breaks them even
    // though the C++ code still builds. The static is built once, on the first call.
    static const auto table = serviceTable<Restricted>()
        .method("UnSecureFile", &Restricted::unSecureFile)
        .method("SecureFile", &Restricted::secureFile)
        .get("KeyDBFileName", &Restricted::keyDbFileName)
        .get("KeyDBPassword", &Restricted::keyDbPassword)
        .get("KeyLabel", &Restricted::keyLabel)
        .get("keyDBStashFileName", &Restricted::keyDbStashFileName)
        .method("DecodePassword", &Restricted::decodePassword)
        .method("VerifyPassword", &Restricted::verifyPassword)
        .method("MakePasswordVerifier", &Restricted::makePasswordVerifier)
        .method("IsPasswordVerifier", &Restricted::isPasswordVerifier);
    return table;
}

}  // namespace repository
