#pragma once

namespace calderaddin {

struct AddinContext;

// The new use cases from requirements dialog. Built with the use-case requests.
class frmNewUCByReq {
public:
    explicit frmNewUCByReq(AddinContext& context) : m_context(context) {}

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
