#pragma once

namespace calderaddin {

struct AddinContext;

// The use-case association list dialog over the tree CalderMediator fills; its shared members
// are AddinContext::useCaseList. Built with the use-case requests.
class frmUseCaseList {
public:
    explicit frmUseCaseList(AddinContext& context) : m_context(context) {}

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
