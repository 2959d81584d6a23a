/*
 * Looks up one named field in a process's /proc status text and converts its kB count to bytes,
 * and resets the peak through a second /proc file.
 */
#include "processmemory.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vltest {

namespace {

constexpr int64_t kBytesPerKiB = 1024;

// A "<field>:   <n> kB" line of /proc/<pid>/status in bytes.
int64_t statusBytes(pid_t pid, QByteArrayView field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon must follow directly, or a field would also match a longer name that begins
        // with it; the size test keeps that index in range.
        if (!line.startsWith(field) || line.size() <= field.size() || line[field.size()] != ':')
            continue;
        bool ok = false;
        // "VmRSS:   2048 kB" leaves "2048 kB", then "2048", and returns 2097152.
        const qint64 kiB = line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kiB * kBytesPerKiB : -1;
    }
    return -1;
}

}  // namespace

int64_t residentBytes(pid_t pid) { return statusBytes(pid, "VmRSS"); }
int64_t peakResidentBytes(pid_t pid) { return statusBytes(pid, "VmHWM"); }

bool resetPeakResident(pid_t pid) {
    // "5" resets the peak resident size (proc(5), clear_refs).
    QFile clearRefs(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

}  // namespace vltest
