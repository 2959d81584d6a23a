#pragma once

namespace calderaddin {

struct AddinContext;

// The class the modeller creates as "VlCalderAddin.AddinController" for its add-in "Veltra": activation,
// the context menus, the model events and the desktop application's requests. Built with the
// controller; until then tests make and release the AddinContext themselves.
class AddinController {
public:
    explicit AddinController(AddinContext& context) : m_context(context) {}

private:
    [[maybe_unused]] AddinContext& m_context;
};

}  // namespace calderaddin
