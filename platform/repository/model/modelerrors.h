#pragma once

#include "com/error.h"

#include <QString>

#include <cstdint>

namespace repository {

// Numbers the automation object model raises; callers branch on them. Object errors are
// com::objectError(id) = 0x80040000 + id.
namespace modelerr {
inline constexpr int32_t ValueNotConvertible = com::objectError(13);     // 0x8004000D: a text that is not of the data type
inline constexpr int32_t ValueOutOfRange = com::objectError(11530);      // 0x80042D0A: out of range, or not a list entry
inline constexpr int32_t WriteRefused = com::objectError(1000);          // 0x800403E8: no right, read-only project
inline constexpr int32_t NotFound = com::objectError(1012);              // 0x800403F4: no such element, query text invalid
inline constexpr int32_t Stale = com::objectError(1146);                 // 0x8004047A: changed in another session
inline constexpr int32_t RemovalRefused = com::objectError(1149);        // 0x8004047D: relationship removal refused
inline constexpr int32_t CannotCreate = com::objectError(1150);          // 0x8004047E: requirement cannot be created
inline constexpr int32_t AlreadyExists = com::objectError(1170);         // 0x80040492: already linked / exists
inline constexpr int32_t LinkRefused = com::objectError(2113);           // 0x80040841: requirement cannot be linked
inline constexpr int32_t MailNotSent = com::objectError(2038);           // 0x800407F6: stored, notification not sent
inline constexpr int32_t NameRuleRefused = com::objectError(2221);       // 0x800408AD: refused by a type rule (name)
inline constexpr int32_t TextRuleRefused = com::objectError(2229);       // 0x800408B5: refused by a type rule (text)
inline constexpr int32_t ObjectDeleted = com::objectError(75);           // 0x8004004B: the object was deleted
inline constexpr int32_t LogonRefused = com::objectError(2187);          // 0x8004088B
inline constexpr int32_t ProjectCannotOpen = com::objectError(1067);     // 0x8004042B: missing file, not a project
inline constexpr int32_t UserInactive = com::objectError(1025);          // 0x80040401
inline constexpr int32_t LogonExpired = com::objectError(26004);        // 0x80046594: logon refused, password expired
inline constexpr int32_t ApplicationGone = com::objectError(2048);       // 0x80040800: ended by ForceToDie/CloseServer
inline constexpr int32_t ProjectLocked = com::objectError(1154);         // 0x80040482: held by other sessions
inline constexpr int32_t OpenedExclusively = com::objectError(1156);     // 0x80040484: another session holds it exclusively
inline constexpr int32_t ViewProjectClosed = com::objectError(1160);     // 0x80040488: the view's project is not open
inline constexpr int32_t Unspecified = com::objectError(0);              // 0x80040000
}  // namespace modelerr

// "Veltra40.<className>.<member>", the source of every error the model raises.
QString errorSource(const char* className, const char* member);

[[noreturn]] void raiseModelError(int32_t number, const char* className, const char* member, const QString& description);

// Run-time error 5 for a lookup kind the collection does not take.
[[noreturn]] void raiseBadLookupKind(const char* className, const char* member, int32_t kind);

}  // namespace repository
