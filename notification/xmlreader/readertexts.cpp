#include "notification/xmlreader/readertexts.h"

#include "notification/shared/resourcetexts.h"

namespace notification::reader {

namespace {

ResourceTexts& texts() {
    thread_local ResourceTexts instance(QStringLiteral("VlReqEmailXMLReaderRes.dll"), QStringLiteral("VlReqEmailXMLReader"));
    return instance;
}

}  // namespace

QString message(int32_t id, const QStringList& values) {
    return texts().message(id, values);
}

ServiceFailure serviceFailure(const char* progId) {
    return {message(10000, {QString::fromUtf8(progId)})};
}

void rethrowWrapped(const com::Error& error, int32_t id, const QStringList& before) {
    QStringList values = before;
    values.append(error.description());
    throw com::Error(error.number(), error.source(), message(id, values), error.helpFile(), error.helpContext());
}

void raiseMessage(int32_t id, const QString& source, const QStringList& values) {
    throw com::Error(id, source, message(id, values));
}

}  // namespace notification::reader
