#pragma once

#include "basecomp/interfaces.h"
#include "basecomp/wrappedobject.h"

namespace basecomp {

// VlBaseComp.ExternalProject: a related project context of the repository, read-only. It
// wraps only a RelatedProjectContext.
class ExternalProject final : public com::AutomationObject<ExternalProject, IExternalProject>, public WrappedObject {
public:
    ExternalProject() : WrappedObject(QStringLiteral("RelatedProjectContext")) {}

    // The context's Key text as a whole number.
    int32_t key() const { return read(u"Key").changeType(com::VarType::Long).toLong(); }
    QString guid() const { return readText(u"GUID"); }
    QString filePath() const { return readText(u"FullPath"); }
    QString path() const { return readText(u"FileDirectory"); }
    QString name() const { return readText(u"Name"); }

    static const com::DispatchTable& dispatchTable();
};

}  // namespace basecomp
