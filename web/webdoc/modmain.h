#pragma once

// The library's module procedures: the per-thread resource service, its
// texts, and the errors every member raises with them (number
// 0x80040000 + id, description = text, then CR LF, "<br>" and the detail).

#include <QString>

#include <cstdint>
#include <exception>

namespace vlwebdoc::modMain {

// Starts the thread's resource service once, before the thread's first object.
void Main();
// The thread's text of `id`, or the failure text that stands for it.
QString getResourceString(int32_t id);
QString getResourceStringWithParams(int32_t id, const QString& params);
[[noreturn]] void raiseResourceError(const QString& source, int32_t id, const QString& detail);
[[noreturn]] void raiseTextError(const QString& source, int32_t id, const QString& text, const QString& detail);
// The description of the exception being handled (a com::Error's, else what()).
QString currentDescription(std::exception_ptr error = std::current_exception());

// Drops the thread's resource service (tests of the failure texts).
void resetForTesting();

}  // namespace vlwebdoc::modMain
