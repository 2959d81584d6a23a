/*
 * Polls a file until its size settles, then reads it whole and splits it into fields, with time
 * and pauses taken only from the caller's clock.
 */
#include "logfilewait.h"

#include "wizardclock.h"

#include "resultsfile.h"

#include <QFile>

namespace setupwizard {
namespace {

constexpr qint64 kQuietMs = 3000;
constexpr qint64 kLimitMs = 30000;

}  // namespace

std::optional<QStringList> waitForLogFile(const QString& path, WizardClock& clock, const std::function<bool()>& stop) {
    const qint64 start = clock.elapsedMs();
    std::optional<qint64> lastSize;
    qint64 lastChange = start;
    bool opened = false;
    bool complete = false;
    while (!complete && clock.elapsedMs() - start < kLimitMs) {
        QFile file(path);
        opened = file.open(QIODevice::ReadOnly);
        if (opened) {
            const qint64 size = file.size();
            if (lastSize == size && clock.elapsedMs() - lastChange >= kQuietMs)
                complete = true;
            else if (lastSize != size) {
                // The first look lands here too, as an empty optional equals no size, so even an
                // empty file must stay unchanged for the quiet time.
                lastSize = size;
                lastChange = clock.elapsedMs();
            }
        }
        // Asked after the look, so an immediate stop still returns an existing file's fields.
        if (complete || (stop && stop()))
            break;
        clock.pause();
    }
    QFile file(path);
    if (!opened || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return common::resultsfile::fields(file.readAll());
}

}  // namespace setupwizard
