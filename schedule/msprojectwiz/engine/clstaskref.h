#pragma once

#include <QString>

#include <cstdint>

namespace msprojectwiz {

// A task of the active schedule, by unique id (the name where the caller needs it).
struct clsTaskRef {
    int32_t m_UID = 0;
    QString m_name;
};

}  // namespace msprojectwiz
