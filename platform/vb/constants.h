#pragma once

// The run time's named constants, as the language functions take them.
namespace vb {

enum CompareMethod : int { vbBinaryCompare = 0, vbTextCompare = 1, vbDatabaseCompare = 2 };

enum FirstDayOfWeek : int {
    vbUseSystemDayOfWeek = 0,
    vbSunday = 1,
    vbMonday = 2,
    vbTuesday = 3,
    vbWednesday = 4,
    vbThursday = 5,
    vbFriday = 6,
    vbSaturday = 7,
};

enum FirstWeekOfYear : int { vbUseSystem = 0, vbFirstJan1 = 1, vbFirstFourDays = 2, vbFirstFullWeek = 3 };

}  // namespace vb
