#pragma once

#include "repository/generalservices/serviceobject.h"

namespace repository {

// VlGeneralServices.Restricted: secured document files (securedform.h) and where the key
// database is (keysettings.h). A conversion holds the file exclusively (win::ExclusiveFile)
// and replaces it atomically; a file in the wanted form already is left unchanged.
// Stored passwords are salted verifiers: DecodePassword cannot give a password back and
// raises; VerifyPassword tells whether a typed password matches a stored one.
class Restricted final : public ServiceObject<Restricted> {
public:
    static constexpr const char16_t* kProgId = u"VlGeneralServices.Restricted";
    static constexpr int32_t kModeDocument = 1;

    // The secured file becomes plain in place. False with the reason in `errorText` when the
    // file is held by another opener, damaged, secured under another key, or cannot be
    // written; `success` (optional) receives the same truth value.
    bool unSecureFile(const QString& path, int32_t mode, QString& errorText, com::Variant& success);
    // Back to the secured form (a key is made on first use).
    bool secureFile(const QString& path, int32_t mode, QString& errorText, com::Variant& success);

    QString keyDbFileName() const;
    QString keyDbPassword() const;
    QString keyLabel() const;
    QString keyDbStashFileName() const;

    QString decodePassword(const QString& stored) const;
    bool verifyPassword(const QString& stored, const QString& typed) const;
    // A new salted verifier of a password (the form the model stores), and whether a stored
    // form is one.
    QString makePasswordVerifier(const QString& plain) const;
    bool isPasswordVerifier(const QString& stored) const;

    static const com::DispatchTable& dispatchTable();

private:
    bool convert(const QString& path, int32_t mode, QString& errorText, com::Variant& success, bool toSecured);
    QString keyDatabaseText(const QString& key) const;
};

}  // namespace repository
