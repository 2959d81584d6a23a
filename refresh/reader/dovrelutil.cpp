#include "refresh/reader/dovrelutil.h"

#include "refresh/reader/readermodule.h"

#include "notification/shared/logentry.h"

#include "common/dovrelutil.h"

#include "ui/services.h"

namespace refresh::reader::dovrelutil {

bool checkDVCodePage(const com::Ptr<com::Dispatchable>& session, bool interactive, const QString& logFile) {
    return guarded(QStringLiteral("CheckDVCodePage"), [&] {
        if (!session)
            throw com::Error(com::kErrObjectNotSet);
        if (com::callMethod(*session, u"IsClientCodePageCompatibleWithDVDataCodePage").toBool())
            return true;
        const QString dataCodePage = com::callMethod(*session, u"GetDVDataCodePage").toString();
        const QString clientCodePage = com::callMethod(*session, u"GetClientCodePage").toString();
        const com::Ptr<com::Dispatchable> resource = ReaderModule::resource();
        const QString text = common::dovrelutil::codePageMessage(resource, dataCodePage, clientCodePage);
        if (interactive)
            ui::Services::current().messageBoxes().show(text, 64, common::resourceText(resource, 22041));
        else if (!logFile.isEmpty())
            notification::writeLog(text, logFile);
        return false;
    });
}

bool testDVDatabaseCompliance(const com::Ptr<com::Dispatchable>& session) {
    // The engine's rule: each package's own revision, one without a point reading as 0.0.
    return guarded(qualified("VeltraUtil", "TestDVDatabaseCompliance"), [&] {
        QString version;
        return common::dovrelutil::isCompliant(session, version);
    });
}

}  // namespace refresh::reader::dovrelutil
