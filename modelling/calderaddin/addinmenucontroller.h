#pragma once

namespace calderaddin {

struct AddinContext;

// The context-menu commands: built with the add-in controller.
class AddinMenuController {
public:
    explicit AddinMenuController(AddinContext& context) : m_context(context) {}

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
