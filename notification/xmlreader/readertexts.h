#pragma once

#include "notification/shared/generalservices.h"

#include "com/error.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace notification::reader {

// The settings library's resource texts (VlReqEmailXMLReaderRes.dll,
// set "VlReqEmailXMLReader"), one service per thread.
QString message(int32_t id, const QStringList& values = {});

// The 10000 failure of an outside service that cannot be made.
ServiceFailure serviceFailure(const char* progId);

// The error again with number, source, help file and context kept and the
// description replaced by message `id` around the old description.
[[noreturn]] void rethrowWrapped(const com::Error& error, int32_t id, const QStringList& before = {});
// A failure of the library's own: number `id`, message `id` with its values.
[[noreturn]] void raiseMessage(int32_t id, const QString& source, const QStringList& values = {});

}  // namespace notification::reader
