#pragma once

#include <QString>

namespace modelling {

// The project path of the first administration project (Kadminserver.AdminServer) whose items
// list the model's name, letter case aside; "" when none does or on a failure, which the add-ins'
// log names.
QString administrationProjectOf(const QString& modelName);

}  // namespace modelling
