#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/model/project.h"
#include "repository/model/reqtype.h"
#include "repository/model/rowvalues.h"
#include "repository/model/typecatalog.h"

namespace repository {

com::Ptr<Application> ReqType::application() const { return m_project->application(); }

void ReqType::revert(bool) { m_edits = {}; }

bool ReqType::isModified() const {
    const Edits& e = m_edits;
    return e.name || e.prefix || e.description || e.mustContain || e.color || e.style || e.initialNumber || e.allowExternalReferences;
}

// Read from the database: every new requirement raises it, and the catalogue is kept while no
// type changes.
int32_t ReqType::lastReqNumber() const {
    return toInt32(m_project->database().scalar(QStringLiteral("SELECT LASTREQNUMBER FROM VLREQUIREMENTTYPES WHERE ID = ?"),
                                                {m_key}));
}

int32_t ReqType::initReqNumber() const { return m_edits.initialNumber.value_or(def().initialNumber); }

}  // namespace repository
