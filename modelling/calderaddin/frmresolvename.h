#pragma once

namespace calderaddin {

struct AddinContext;

// The name-conflict window: the use case's name, the requirement's text or another text for both.
// Built with the name-conflict resolution.
class frmResolveName {
public:
    explicit frmResolveName(AddinContext& context) : m_context(context) {}

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
