#pragma once

#include "vlmorvaneconduit/interfaces.h"

#include "com/latebound.h"

#include <QString>

namespace ui {
class ListBox;
}

namespace morvaneaddin {

// What the use-case windows ask of the repository side: the requirement's and the document's
// associations, a document's requirements without a use case, the model a project lists, and a
// use case's document association taken off.
class UseCaseAssociation {
public:
    using Item = vlmorvaneconduit::Ptr<vlmorvaneconduit::IMorvaneItem>;

    virtual ~UseCaseAssociation() = default;

    virtual bool AssociateReq(QString sProjPath, com::LateBound& oReq, const Item& oUseCase, bool bProjectMapping) = 0;
    virtual bool AssociateUseCaseToDoc(const com::LateBound& oDocument, const Item& oUseCase, bool bCreateReq,
                                       const com::LateBound& oReq) = 0;
    virtual bool AssociateDocSilent(const QString& sProjectsFullPath, const Item& oUseCase, const com::LateBound& oReq) = 0;
    // The use case's document association removed, without questions when silent.
    virtual bool disassociateDoc(const Item& oUseCase, bool bSilent, const com::LateBound& oProject) = 0;
    virtual bool UnMappedReqsInDoc(const com::LateBound& oDocument) = 0;
    virtual bool LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ListBox& oListBox) = 0;
    virtual QString getMorvaneModelFromRePo(const com::LateBound& oProject) = 0;
};

}  // namespace morvaneaddin
