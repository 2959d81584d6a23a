#pragma once

namespace calderaddin {

struct AddinContext;

// The project association form: project file, path-map variable, document and requirement type.
// Built with the repository side.
class frmAssociateToVeltra {
public:
    explicit frmAssociateToVeltra(AddinContext& context) : m_context(context) {}

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
