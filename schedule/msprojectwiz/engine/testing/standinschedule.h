#pragma once

#include "com/latebound.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

namespace msprojectwiz::enginetesting {

// A schedule file's rows as (name, field 66); an empty name is a blank row.
using ScheduleRows = QList<std::pair<QString, QString>>;
QByteArray scheduleXml(const ScheduleRows& rows);

// The schedule application started in its own process (registered first), with its control
// object; ended again (killed after 10 s) when the object goes.
class StandInSchedule {
public:
    StandInSchedule();
    ~StandInSchedule();
    StandInSchedule(const StandInSchedule&) = delete;
    StandInSchedule& operator=(const StandInSchedule&) = delete;

    // Writes the rows to a new file in the test's folder and opens it; the file's path.
    QString open(const ScheduleRows& rows);
    com::LateBound task(int32_t row) const;
    void forgetProcess() { m_pid = 0; }

    com::LateBound app;
    com::LateBound control;
    int32_t pid() const { return m_pid; }

private:
    int32_t m_pid = 0;
    int m_files = 0;
    QString m_folder;
};

}  // namespace msprojectwiz::enginetesting
