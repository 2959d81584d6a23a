#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace ui {
class ComboBox;
}

namespace calderaddin {

struct AddinContext;

// The package list of the new-use-case dialogs: the two root categories and every category
// beneath them, each row's item data the slot of its package's unique id.
class PackageChoice {
public:
    PackageChoice(AddinContext& context, ui::ComboBox& list) : m_context(context), m_list(list) {}

    // Fills the list with the packages a use case of the project may go into (a package holding
    // use cases linked to another project is left out); the package of `preselectId` is chosen and
    // `preselected` called. With no row: message 1035 and False. A failure ends the filling.
    bool fill(const QString& projectGuid, const QString& preselectId, const std::function<void()>& preselected);
    // The unique id of the chosen row's package; "" when no row is chosen.
    QString chosenId() const;
    // Whether the package may take the project's use case: one linked to another project only
    // after Yes to question 1040 (its link then cleared).
    bool mayUse(const QString& packageId, const QString& projectGuid, const QString& title);

private:
    AddinContext& m_context;
    ui::ComboBox& m_list;
    std::vector<QString> m_ids;
};

}  // namespace calderaddin
