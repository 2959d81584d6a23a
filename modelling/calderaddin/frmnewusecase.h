#pragma once

namespace calderaddin {

struct AddinContext;

// The new use case dialog. Built with the use-case requests.
class frmNewUseCase {
public:
    explicit frmNewUseCase(AddinContext& context) : m_context(context) {}

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
