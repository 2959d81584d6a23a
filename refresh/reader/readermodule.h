#pragma once

#include "errorclass.h"

#include "com/dispatch.h"
#include "com/error.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace refresh::reader {

// The settings library's copy of the error class: newest procedure first, no
// kept trace (a procedure name replaces the source), generic texts
// 22001/22002, objects numbered; texts from "VlReqRefreshReaderRes.dll", set
// "VlReqRefreshReader", in the library's folder.
struct ReaderModule {
    static constexpr const char* kName = "VlReqRefreshReader";
    static constexpr int32_t kGenericMessageId = 22001;
    static constexpr int32_t kGenericInfoId = 22002;
    static constexpr bool kCountsInstances = true;

    static common::TraceSwitches traceSwitches() { return {true, false}; }
    static int32_t nextInstanceNumber();
    static com::Ptr<com::Dispatchable> resource();
    // The folder the library's code was loaded from.
    static QString folder();
};

using Error = common::BasicError<ReaderModule>;

// "VlReqRefreshReader.<unit>.<member>".
QString qualified(const char* unit, const char* member);

template <class Body>
decltype(auto) guarded(const QString& procName, Body&& body) {
    return common::guarded<ReaderModule>(procName, std::forward<Body>(body));
}

// Resource message `id` filled with `values` (each kept whole).
QString message(int32_t id, const QStringList& values = {});

// Resource message `id` filled from `values` split at `separator`.
QString messageS(int32_t id, const QString& values, const QString& separator);

// A failure of the library's own: number id | 0x80040000, the message as description.
[[noreturn]] void raiseMessage(int32_t id, const QString& source, const QStringList& values = {});
// The error again with number, source, help file and context kept and the
// description replaced by message `id` around `before` and the old description.
[[noreturn]] void rethrowWrapped(const com::Error& error, int32_t id, const QStringList& before = {});

// Runs `body`; an error leaves with message `id` around its description.
template <class Body>
auto wrapped(int32_t id, Body body, const QStringList& before = {}) {
    try {
        return body();
    } catch (const com::Error& e) {
        rethrowWrapped(e, id, before);
    }
}

}  // namespace refresh::reader
