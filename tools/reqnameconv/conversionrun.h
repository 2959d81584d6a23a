#pragma once

#include "namecopy.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace reqnameconv {

// A requirement type whose names take the values of one of its text attributes.
struct ChosenAttribute {
    int32_t typeKey = 0;
    QString typeName;
    int32_t attributeKey = 0;
    QString attributeLabel;
};

// What a conversion run tells and asks while it runs.
struct ConversionObserver {
    std::function<void(const ChosenAttribute&)> typeStarted;
    NameQuestion ask;
    RowVisited rowVisited;
    // The revision reason of a changed requirement.
    std::function<QString(const QString& attributeLabel)> versionReason;
    // Asked after each row: true stops the run with none of its names saved (an interruption).
    std::function<bool()> stopRequested;
};

// Raised by convertNames when the observer asked it to stop: the run's saves are taken back.
struct ConversionStopped {};

// Where the run works: the project file, its database connection and the login to open it.
struct ConversionTarget {
    QString projectFilePath;
    QString connection;
    QString user;
    QString password;
};

// The rows the run visits for all chosen types. Raises object error 23509 when they pass the
// 32-bit range.
int32_t countWork(const QString& connection, const std::vector<ChosenAttribute>& chosen);

// Converts the chosen types in order, each through copyAttributeToNames. The database and the
// project are closed on every path; an error ends the run with the names already saved kept,
// a stop (ConversionStopped) with none of them.
CopyCounts convertNames(const ConversionTarget& target, const std::vector<ChosenAttribute>& chosen,
                        const ConversionObserver& observer);

}  // namespace reqnameconv
