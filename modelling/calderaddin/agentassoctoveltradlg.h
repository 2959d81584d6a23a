#pragma once

namespace calderaddin {

struct AddinContext;

// The driver of the project association form: fills it from the element's association, checks
// it against the repository and hands the user's choices back. Built with the repository side.
class AgentAssocToVeltraDlg {
public:
    explicit AgentAssocToVeltraDlg(AddinContext& context) : m_context(context) {}

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
