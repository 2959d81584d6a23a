#include "modcommon.h"

#include "modproxy.h"

#include "vlmorvaneconduit/identifiers.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"

#include <exception>

namespace vlmorvaneconduit {

void ModCommon::RaiseError(const QString& source, const QString& message, const QString& description) {
    QString text = message;
    if (!description.isEmpty()) {
        text += QStringLiteral("\r\n") + description;
    }
    throw com::Error(kConduitError, source, text);
}

QString sourceOf(const char* owner, const char* member) {
    return QStringLiteral("VlMorvaneConduit.") + QLatin1String(owner) + u'.' + QLatin1String(member);
}

namespace {

constexpr char kResourceProgId[] = "VlResourceServices.Resource";
constexpr char kResourceApplication[] = "vlMorvaneConduit";

QString textOf(const com::Ptr<com::Dispatchable>& texts, int32_t id, const QString* value) {
    if (texts) {
        try {
            return value ? com::callMethod(*texts, u"ResourceStringS", id, *value).toString()
                         : com::callMethod(*texts, u"ResourceString", id).toString();
        } catch (const com::Error&) {
        }
    }
    return QString();
}

}  // namespace

QString resourceString(int32_t id) {
    const QString text = textOf(ModProxy::GetConduitTexts(), id, nullptr);
    return text.isEmpty() ? QStringLiteral("VlMorvaneConduit message %1").arg(id) : text;
}

QString resourceStringS(int32_t id, const QString& value) {
    const QString text = textOf(ModProxy::GetConduitTexts(), id, &value);
    return text.isEmpty() ? QStringLiteral("VlMorvaneConduit message %1: %2").arg(id).arg(value) : text;
}

QString sharedUiString(int32_t id) { return textOf(ModProxy::GetSharedUiTexts(), id, nullptr); }

// The resource libraries' texts, made when missing (or always, replacing what was there).
void loadResourceTexts(bool replace) {
    const QString folder = ModProxy::ProgramFolder();
    const QString application = QString::fromLatin1(kResourceApplication);
    if (replace || !ModProxy::GetConduitTexts()) {
        ModProxy::SetConduitTexts({});
        const Ptr<com::Dispatchable> texts = com::createObject(QString::fromLatin1(kResourceProgId));
        ModProxy::SetConduitTexts(texts);
        com::callMethod(*texts, u"LoadResources", application, folder + QStringLiteral("/vlMorvaneConduitRes.dll"));
    }
    if (replace || !ModProxy::GetSharedUiTexts()) {
        ModProxy::SetSharedUiTexts({});
        const Ptr<com::Dispatchable> texts = com::createObject(QString::fromLatin1(kResourceProgId));
        ModProxy::SetSharedUiTexts(texts);
        com::callMethod(*texts, u"LoadResources", application, folder + QStringLiteral("/VeltraUI.dll"));
    }
}

QString describeCurrentFailure() {
    try {
        throw;
    } catch (const com::Error& error) {
        return error.description();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return com::standardErrorText(com::kErrAutomationError);
    }
}

}  // namespace vlmorvaneconduit
