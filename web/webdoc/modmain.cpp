#include "modmain.h"

#include "com/activation.h"
#include "com/dispatch.h"
#include "com/error.h"

#include <limits>

namespace vlwebdoc::modMain {

namespace {

struct ThreadState {
    bool started = false;
    com::Ptr<com::Dispatchable> resource;  // g_oResource
};

ThreadState& state() {
    thread_local ThreadState s;
    return s;
}

QString resourceText(int32_t id, const auto& call) {
    const com::Ptr<com::Dispatchable>& resource = state().resource;
    if (!resource)
        return QStringLiteral("Internal error: Resource services object not created.");
    try {
        return call(*resource);
    } catch (const com::Error& e) {
        if (e.number() > 0)
            return QStringLiteral("Unknown resource ID: %1, %2").arg(id).arg(e.description());
        return QString();
    } catch (const std::exception& e) {
        return QStringLiteral("Unknown resource ID: %1, %2").arg(id).arg(QString::fromLocal8Bit(e.what()));
    }
}

[[noreturn]] void raise(const QString& source, int32_t id, const QString& text, const QString& detail) {
    constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
    const int64_t number = int64_t(com::kObjectErrorBase) + id;
    if (number < kLowest)
        throw com::Error(com::kErrOverflow);
    QString description = text;
    if (!detail.isEmpty())
        description += QStringLiteral("\r\n<br>") + detail;
    throw com::Error(int32_t(number), source, description);
}

}  // namespace

void Main() {
    ThreadState& s = state();
    if (s.started)
        return;
    s.started = true;
    s.resource = nullptr;
    try {
        s.resource = com::createObject(u"VlResourceServices.Resource");
        if (s.resource)
            com::callMethod(*s.resource, "LoadResources", QStringLiteral("VlWebComRes.dll"), QStringLiteral("VlWebDoc"));
    } catch (...) {
    }
}

QString getResourceString(int32_t id) {
    return resourceText(id, [&](com::Dispatchable& r) { return com::callMethod(r, "ResourceString", id, 0).toString(); });
}

QString getResourceStringWithParams(int32_t id, const QString& params) {
    return resourceText(id, [&](com::Dispatchable& r) {
        return com::callMethod(r, "ResourceStringS", id, params, QStringLiteral(","), 0).toString();
    });
}

void raiseResourceError(const QString& source, int32_t id, const QString& detail) {
    raise(source, id, getResourceString(id), detail);
}

void raiseTextError(const QString& source, int32_t id, const QString& text, const QString& detail) {
    raise(source, id, text, detail);
}

QString currentDescription(std::exception_ptr error) {
    if (!error)
        return QString();
    try {
        std::rethrow_exception(error);
    } catch (const com::Error& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

void resetForTesting() {
    state() = ThreadState{};
    state().started = true;
}

}  // namespace vlwebdoc::modMain
