#pragma once

#include <memory>

namespace setupwizard {

class DVIAction;

// The association grid as the administration interface uses it: rows 0 and 1 are headings,
// rows 2 to rows() - 1 carry their actions; new rows go to the end. The grid implements it.
class AssociationRows {
public:
    static constexpr int kFirstRow = 2;

    virtual ~AssociationRows() = default;
    // The number of rows, the heading rows included.
    virtual int rows() const = 0;
    // The row's action; none for heading rows and rows without one.
    virtual DVIAction* action(int row) const = 0;
    // Appends a row for the action and draws it (the administration interface passes atTop false).
    virtual void addAction(std::unique_ptr<DVIAction> action, bool atTop = false) = 0;
    // Draws the row again from its action (after its type changed).
    virtual void fillActionRow(int row) = 0;
};

}  // namespace setupwizard
