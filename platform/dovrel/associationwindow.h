#pragma once

#include "ui/form.h"

#include <optional>
#include <vector>

namespace ui {
class CommandButton;
class ListBox;
}  // namespace ui

namespace dovrel {

// The tracker's association dialog (frmDovrelAssociate): the records that may be associated,
// those associated now selected, several selectable. OK gives the selected rows; Cancel nothing;
// Help shows the given topic.
class AssociationWindow : public ui::Form {
    Q_OBJECT
public:
    AssociationWindow(const QString& title, const QStringList& entries, const std::vector<int>& selected,
                      const QString& helpFile, int32_t helpId);

    std::optional<std::vector<int>> run();

private:
    ui::ListBox* m_records;
    std::optional<std::vector<int>> m_chosen;
};

}  // namespace dovrel
