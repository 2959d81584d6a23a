#pragma once

#include "usecaseassociation.h"

namespace morvaneaddin {

struct AddinContext;

// The use-case windows' calls handed to the repository mediator of the shared references; False
// (or "") while there is none.
class RepositoryAssociation final : public UseCaseAssociation {
public:
    explicit RepositoryAssociation(AddinContext& context) : m_context(context) {}

    bool AssociateReq(QString sProjPath, com::LateBound& oReq, const Item& oUseCase, bool bProjectMapping) override;
    bool AssociateUseCaseToDoc(const com::LateBound& oDocument, const Item& oUseCase, bool bCreateReq,
                               const com::LateBound& oReq) override;
    bool AssociateDocSilent(const QString& sProjectsFullPath, const Item& oUseCase, const com::LateBound& oReq) override;
    // The document and project the use case holds are untied; the mediator asks nothing, silent or not.
    bool disassociateDoc(const Item& oUseCase, bool bSilent, const com::LateBound& oProject) override;
    bool UnMappedReqsInDoc(const com::LateBound& oDocument) override;
    bool LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ListBox& oListBox) override;
    QString getMorvaneModelFromRePo(const com::LateBound& oProject) override;

private:
    AddinContext& m_context;
};

}  // namespace morvaneaddin
