#pragma once

#include "repository/project/newproject.h"

#include <QDateTime>
#include <QString>

namespace repository {

// Version numbers of requirements: "1.0000" at creation, then one ten-thousandth more per
// saved version ("1.0001", ..., "1.9999", "2.0000").
QString firstVersionNumber();
QString followingVersionNumber(const QString& current);

// A stored time as the user's locale writes a date and time ("3/15/2005 2:30:00 PM").
QString localeDateTimeText(const QDateTime& stored);

}  // namespace repository
