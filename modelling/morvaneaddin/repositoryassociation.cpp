/*
 * Passes the use-case windows' calls on to the repository mediator held by the shared context. The
 * mediator is looked up anew at each call and not kept, so an object of this class can exist
 * before the mediator does. Most calls go straight through; untying a document first reads from
 * the model which project and document the use case holds.
 */
#include "repositoryassociation.h"

#include "addincontext.h"
#include "morvanemediator.h"
#include "veltramediator.h"

#include "com/error.h"

namespace morvaneaddin {

namespace mc = vlmorvaneconduit;

bool RepositoryAssociation::AssociateReq(QString sProjPath, com::LateBound& oReq, const Item& oUseCase,
                                         bool bProjectMapping) {
    // `&&` stops at a missing mediator, so the call behind it is made only when there is one.
    // `oReq` is passed on as a modifiable reference, so a change the mediator makes to it reaches
    // the caller.
    return m_context.g_oVeltraMediator &&
           m_context.g_oVeltraMediator->AssociateReq(std::move(sProjPath), oReq, oUseCase, bProjectMapping);
}

bool RepositoryAssociation::AssociateUseCaseToDoc(const com::LateBound& oDocument, const Item& oUseCase, bool bCreateReq,
                                                  const com::LateBound& oReq) {
    return m_context.g_oVeltraMediator &&
           m_context.g_oVeltraMediator->AssociateUseCaseToDoc(oDocument, oUseCase, bCreateReq, oReq);
}

bool RepositoryAssociation::AssociateDocSilent(const QString& sProjectsFullPath, const Item& oUseCase,
                                               const com::LateBound& oReq) {
    return m_context.g_oVeltraMediator &&
           m_context.g_oVeltraMediator->AssociateDocSilent(sProjectsFullPath, oUseCase, oReq);
}

bool RepositoryAssociation::disassociateDoc(const Item& oUseCase, bool, const com::LateBound& oProject) {
    // Needs both mediators, the model's for reading the properties and the repository's for the
    // untying, and a use case to read from.
    if (!m_context.g_oVeltraMediator || !m_context.g_oMorvaneMediator || !oUseCase)
        return false;
    MorvaneMediator& model = *m_context.g_oMorvaneMediator;
    QString path, guid, document;
    // All three values are read before anything is untied, so an error while reading returns False
    // with the repository mediator not yet called.
    try {
        model.getElementPropValue(oUseCase, mc::VeltraProjectPath, path);
        model.getElementPropValue(oUseCase, mc::VELTRAPROJECTGUID, guid);
        model.getElementPropValue(oUseCase, mc::VELTRADOCUMENTGUID, document);
    } catch (const com::Error&) {
        return false;
    }
    // The use case goes along with the values read from it, and the mediator's answer is returned
    // unchanged.
    return m_context.g_oVeltraMediator->disassociateDoc(path, guid, document, oUseCase, oProject);
}

bool RepositoryAssociation::UnMappedReqsInDoc(const com::LateBound& oDocument) {
    return m_context.g_oVeltraMediator && m_context.g_oVeltraMediator->UnMappedReqsInDoc(oDocument);
}

bool RepositoryAssociation::LoadUnMappedReqsInList(const com::LateBound& oDocument, ui::ListBox& oListBox) {
    return m_context.g_oVeltraMediator && m_context.g_oVeltraMediator->LoadUnMappedReqsInList(oDocument, oListBox);
}

QString RepositoryAssociation::getMorvaneModelFromRePo(const com::LateBound& oProject) {
    // An empty string is also the answer without a mediator, so callers cannot take it as proof
    // that the project was looked at.
    return m_context.g_oVeltraMediator ? m_context.g_oVeltraMediator->getMorvaneModelFromRePo(oProject) : QString();
}

}  // namespace morvaneaddin
