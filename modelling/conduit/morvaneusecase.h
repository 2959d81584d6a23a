#pragma once

// MorvaneUseCase: a use case of an open model (handed out only by MorvaneUseCaseCollection).

#include "elementholder.h"

#include "vlmorvaneconduit/interfaces.h"

#include "com/dispatch.h"

namespace vlmorvaneconduit {

class MorvaneUseCase final : public com::AutomationObject<MorvaneUseCase, IMorvaneUseCase>,
                             public ElementHolder<tessik::TessikUseCase> {
public:
    QString GetUniqueID() override;
    QString Name() override;
    // Writes the name every time, also when it is unchanged.
    void setName(const QString& name) override;
    bool CreateProperty(PropertyName property, const QString& value) override;
    QString GetPropertyValue(PropertyName property) override;
    Ptr<IMorvaneExternalDocumentCol> ExternalDocuments() override;
    Ptr<IMorvaneExternalDocument> AddExternalDocument(const QString& pathName, const com::Variant& type) override;
    bool DeleteExternalDocument(const Ptr<IMorvaneExternalDocument>& document) override;
    QString Documentation() override;
    void setDocumentation(const QString& text) override;
    Ptr<IMorvanePkg> ParentPackage() override;
    Ptr<IMorvaneModel> model() override;

    static const com::DispatchTable& dispatchTable();
};

}  // namespace vlmorvaneconduit
