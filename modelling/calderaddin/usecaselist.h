#pragma once

#include "modelling/shared/usecasetree.h"

#include "com/latebound.h"

// The shared members of the use-case association list dialog; its tree's conventions are shared.
namespace calderaddin {

namespace usecasetree = modelling::usecasetree;

// What a use-case request hands the list dialog and what its children hand back. An empty
// m_oDocument is the one test of requirement mode.
struct UseCaseListState {
    com::LateBound m_oRequirement;
    com::LateBound m_oDocument;
    // Cleared before a child dialog opens; set by the child on success; the list dialog then closes.
    bool m_bCloseMe = false;
    bool m_bLaunchedCalder = false;
};

}  // namespace calderaddin
