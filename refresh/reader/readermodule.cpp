/*
 * Supplies the instance numbers, folder and resource module that ReaderModule declares, and builds
 * errors from numbered messages. raiseMessage and rethrowWrapped both get their description
 * through message, which reads the calling thread's own text object.
 */
#include "refresh/reader/readermodule.h"

#include "notification/shared/resourcetexts.h"
#include "resourcemodule.h"

#include <QFileInfo>

#include <atomic>

#include <dlfcn.h>

namespace refresh::reader {

namespace {

// Built on a thread's first call and kept until that thread ends, so the reference must not be
// handed to another thread.
notification::ResourceTexts& texts() {
    thread_local notification::ResourceTexts instance(QStringLiteral("VlReqRefreshReaderRes.dll"),
                                                      QStringLiteral("VlReqRefreshReader"));
    return instance;
}

}  // namespace

int32_t ReaderModule::nextInstanceNumber() {
    static std::atomic<int32_t> last{0};
    // The first call answers 1; the atomic increment keeps two threads from getting the same
    // number.
    return ++last;
}

QString ReaderModule::folder() {
    Dl_info info{};
    // dladdr answers 0 when no loaded object holds the address; the folder is then an empty
    // string.
    if (dladdr(reinterpret_cast<const void*>(&ReaderModule::folder), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

com::Ptr<com::Dispatchable> ReaderModule::resource() {
    thread_local common::ResourceModule module(folder(), QStringLiteral("VlReqRefreshReaderRes.dll"),
                                               QStringLiteral("VlReqRefreshReader"));
    return module.get();
}

QString qualified(const char* unit, const char* member) {
    return QStringLiteral("VlReqRefreshReader.") + QLatin1String(unit) + QLatin1Char('.') + QLatin1String(member);
}

QString message(int32_t id, const QStringList& values) {
    return texts().message(id, values);
}

QString messageS(int32_t id, const QString& values, const QString& separator) {
    return texts().text(id, values, separator);
}

void raiseMessage(int32_t id, const QString& source, const QStringList& values) {
    // The OR keeps the message id in the low bits: 10011 (0x271B) leaves as 0x8004271B.
    throw com::Error(id | com::kObjectErrorBase, source, message(id, values));
}

void rethrowWrapped(const com::Error& error, int32_t id, const QStringList& before) {
    QStringList values = before;
    // The old description goes in last: with one entry in `before` it is the message's second
    // value.
    values.append(error.description());
    throw com::Error(error.number(), error.source(), message(id, values), error.helpFile(), error.helpContext());
}

}  // namespace refresh::reader
