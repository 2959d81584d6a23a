#pragma once

namespace calderaddin {

struct AddinContext;

// The use case to requirement association dialog. Built with the use-case requests.
class frmUseCaseAsso {
public:
    explicit frmUseCaseAsso(AddinContext& context) : m_context(context) {}

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
