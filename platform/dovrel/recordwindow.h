#pragma once

#include "ui/form.h"

#include <utility>
#include <vector>

namespace dovrel {

// The tracker's record form (frmDovrelRecord): a record's fields and values, read only.
class RecordWindow : public ui::Form {
    Q_OBJECT
public:
    RecordWindow(const QString& caption, const std::vector<std::pair<QString, QString>>& fields);
};

}  // namespace dovrel
