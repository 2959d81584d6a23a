#pragma once

#include <cstdint>
#include <memory>

namespace setupwizard {

class DVIAction;

// The association grid as the administration interface uses it: rows 0 and 1 are headings,
// rows 2 to rows() - 1 carry their actions; new rows go to the end.
class AssociationRows {
public:
    static constexpr int32_t kFirstRow = 2;

    virtual ~AssociationRows() = default;
    // The number of rows, the heading rows included.
    virtual int32_t rows() const = 0;
    // The row's action; none for a row without one.
    virtual DVIAction* rowAction(int32_t row) const = 0;
    // Appends a row for the action (the administration interface passes atTop false).
    virtual void addAction(std::unique_ptr<DVIAction> action, bool atTop) = 0;
};

}  // namespace setupwizard
