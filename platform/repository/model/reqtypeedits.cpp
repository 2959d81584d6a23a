#include "repository/model/application.h"
#include "repository/model/reqtype.h"
#include "repository/model/typecatalog.h"

namespace repository {

com::Ptr<Application> ReqType::application() const { return m_project->application(); }

void ReqType::revert(bool) { m_edits = {}; }

bool ReqType::isModified() const {
    const Edits& e = m_edits;
    return e.name || e.prefix || e.description || e.mustContain || e.color || e.style || e.initialNumber || e.allowExternalReferences;
}

int32_t ReqType::lastReqNumber() const { return def().lastNumber; }

int32_t ReqType::initReqNumber() const { return m_edits.initialNumber.value_or(def().initialNumber); }

}  // namespace repository
