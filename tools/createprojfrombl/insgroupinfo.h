#pragma once

#include "importcontext.h"

#include "repository/dataservices/dataservices.h"

#include "com/dispatch.h"

#include <QString>

namespace createprojfrombl {

// The first two steps of an import: the user groups (made through the project's Groups) and
// the users (rows of vlUsers) of "ProjectUserGroups.XML", each mapped old GUID to new GUID.
class InsGroupInfo {
public:
    explicit InsGroupInfo(ImportContext& context) : m_context(context) {}

    bool CopyXMLGroupInfo(repository::DataServices& data, com::Dispatchable& project);
    bool CopyXMLUserInfo(repository::DataServices& data, com::Dispatchable& project);
    // The stored password text of a baseline's Password attribute: a character per decimal code
    // (in the system's single-byte code page) before each ";".
    QString CongealPWD(const QString& encoded);
    // What the import stores for a baseline's stored password: a verifier unchanged, an empty
    // text unchanged, any other text taken as a 4.0 form and stored as a verifier of its plain
    // text.
    QString StoredPassword(const QString& stored);

private:
    ImportContext& m_context;
};

}  // namespace createprojfrombl
