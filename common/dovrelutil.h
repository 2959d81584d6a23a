#pragma once

#include "errorclass.h"
#include "veltrautil.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "ui/services.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Checks of a change-request database before the engine works in it.
namespace common::dovrelutil {

// AppendLine: `text` gets CR LF when both texts hold more than blanks; then `line`, after
// `tabs` tabs, unless it is blank.
QString appendLine(QString& text, const QString& line, std::optional<int16_t> tabs = std::nullopt);

// A package's revision text as the compliance tests read it: up to and including its first
// blank; the parts before and after its first point, at most three parts when the rest is
// split again at the decimal separator. No point: no parts.
QStringList revisionParts(const QString& revision, const QString& decimalSeparator);

// The user's decimal separator (GeneralUtilities, locale item 14).
QString decimalSeparator();

// IsV2Package: whether the proxy records of the newer generation are in use: `packageVersion`
// split at the user's decimal separator (at most three parts) has a minor of 8 or more or a
// major above 1; a part that is not numeric counts 0.
bool isV2Package(const QString& packageVersion);

// The rule of this system's engine: a "Repository" package needs a major revision of at least
// 1, a "Veltra" package a major above 1 or a minor of at least 6. `packageVersion` becomes
// "<major><separator><minor>" of the "Veltra" package.
bool isCompliant(const com::Ptr<com::Dispatchable>& session, QString& packageVersion);

// The code-page message of an incompatible session (texts 22034 to 22040).
QString codePageMessage(const com::Ptr<com::Dispatchable>& resource, const QString& dataCodePage,
                        const QString& clientCodePage);

// GetDovrelInfos: the login name of the record's session; the password is always empty.
template <class Module>
bool getDovrelInfos(const com::Ptr<com::Dispatchable>& entity, QString& userName, QString& password) {
    return guarded<Module>(veltrautil::qualified<Module>("DovrelUtil", "GetDovrelInfos"), [&] {
        if (!entity)
            throw com::Error(com::kErrObjectNotSet);
        const com::Ptr<com::Dispatchable> session = com::callMethod(*entity, u"GetSession").toObject();
        userName = com::callMethod(*session, u"GetUserLoginName").toString();
        password.clear();
        return true;
    });
}

// CheckDVCodePage: True for compatible code pages; otherwise raises 22034 with the message
// when `raise`, else shows it (information box, title 22041) and answers False.
template <class Module>
bool checkDVCodePage(const com::Ptr<com::Dispatchable>& session, bool& raise) {
    const QString name = QStringLiteral("CheckDVCodePage");
    return guarded<Module>(name, [&] {
        if (!session)
            throw com::Error(com::kErrObjectNotSet);
        if (com::callMethod(*session, u"IsClientCodePageCompatibleWithDVDataCodePage").toBool())
            return true;
        const com::Ptr<com::Dispatchable> resource = Module::resource();
        const QString message = codePageMessage(resource, com::callMethod(*session, u"GetDVDataCodePage").toString(),
                                                com::callMethod(*session, u"GetClientCodePage").toString());
        if (raise)
            throw com::Error(22034, name, message);
        ui::Services::current().messageBoxes().show(message, 64, resourceText(resource, 22041));
        return false;
    });
}

// TestDVDatabaseCompliance.
template <class Module>
bool testDVDatabaseCompliance(const com::Ptr<com::Dispatchable>& session, QString& packageVersion) {
    return guarded<Module>(veltrautil::qualified<Module>("DovrelUtil", "TestDVDatabaseCompliance"),
                           [&] { return isCompliant(session, packageVersion); });
}

}  // namespace common::dovrelutil
