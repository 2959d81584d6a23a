#pragma once

#include "calderobject.h"

#include <cstdint>

namespace calderaddin {

struct AddinContext;

// The context-menu commands; so far the opening of a use case's document, which the
// external-document event uses.
class AddinMenuController {
public:
    explicit AddinMenuController(AddinContext& context) : m_context(context) {}

    // Opens the use case's document in the desktop application at its requirement; the open's status.
    int16_t ProcessOpenDocument(const CalderObject& oCalderApp, const CalderObject& oUseCase);

private:
    AddinContext& m_context;
};

}  // namespace calderaddin
