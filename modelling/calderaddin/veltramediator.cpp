#include "veltramediator.h"

#include "com/activation.h"

namespace calderaddin {

bool VeltraMediator::initCom() {
    if (m_veltraApp)
        return true;
    try {
        m_veltraApp = com::LateBound(com::createObject(u"Veltra40.Application"));
        return bool(m_veltraApp);
    } catch (const com::Error&) {
        return false;
    }
}

}  // namespace calderaddin
