/*
 * Supplies an import context that works without a window, taking its texts from one resource table
 * shared by the whole process and loaded at the first request.
 */
#include "plainimportcontext.h"

#include "repository/resources/resourceservices.h"

#include "com/module.h"

#include <QFileInfo>

namespace createprojfrombl {
namespace {

const repository::ResourceServices& resources() {
    static const com::Ptr<repository::ResourceServices> texts = [] {
        // Its address tells libraryPath which module to locate, and the resource library is looked
        // for in that module's folder.
        static const char anchor = 0;
        auto loaded = com::makeObject<repository::ResourceServices>();
        loaded->load(repository::ComponentName{QStringLiteral("VlCreateProjFromBL")},
                     repository::LibraryPath{QFileInfo(com::module::libraryPath(&anchor)).absolutePath() +
                                             QStringLiteral("\\VlCreateProjFromBLRes.dll")});
        return loaded;
    }();
    return *texts;
}

}  // namespace

PlainImportContext::PlainImportContext() = default;

QString PlainImportContext::resourceText(int32_t id, const QStringList& values) const {
    return programText(id, values);
}

QString PlainImportContext::programText(int32_t id, const QStringList& values) {
    return resources().text(id, values);
}

QString PlainImportContext::programFontName() {
    try {
        // A failed load also ends up here as an empty name, whereas programText lets the same
        // error through.
        return resources().getFontName();
    } catch (const com::Error&) {
        return {};
    }
}

}  // namespace createprojfrombl
