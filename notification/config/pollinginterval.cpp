/*
 * Turns the project list's polling text into a timer interval. readPollingIntervalMs fetches the
 * text and hands it to pollingIntervalMs, which parses it and applies the default and the upper
 * bound. Products and sums are formed in 64 bits and narrowed by fitting() after each step, so an
 * overflow shows up as no value instead of a wrapped number.
 */
#include "notification/config/pollinginterval.h"

#include "notification/xmlreader/application.h"

#include "com/error.h"
#include "vb/conversions.h"

#include <limits>
#include <optional>

namespace notification::config {

namespace {

// CLng of a part; a text that is not a number or beyond 32 bits counts 0.
int64_t part(const QString& text) {
    try {
        return vb::cLng(com::Variant(text));
    } catch (const com::Error&) {
        return 0;
    }
}

std::optional<int32_t> fitting(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return int32_t(value);
}

// The milliseconds of the text; nothing when a step leaves 32 bits.
std::optional<int32_t> milliseconds(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return fitting(part(text) * 1000);
    const auto seconds = fitting(part(text.mid(colon + 1)) * 1000);
    const auto minutes = fitting(part(text.left(colon)) * 60 * 1000);
    if (!seconds || !minutes)
        return std::nullopt;
    // Two parts that fit can still add up to too much: "35791:30" gives 2147460000 + 30000, which
    // is beyond 2147483647.
    return fitting(int64_t(*seconds) + *minutes);
}

}  // namespace

int32_t pollingIntervalMs(const QString& text) {
    const int32_t result = text.isEmpty() ? 0 : milliseconds(text).value_or(0);
    if (result <= 0)
        return kDefaultPollingMs;
    return std::min(result, kLongestPollingMs);
}

int32_t readPollingIntervalMs(const QString& configFolder) {
    QString text;
    // A failed read leaves the text empty, which becomes the default below.
    try {
        reader::Application application(configFolder);
        text = application.getProjects()->pollingInterval();
    } catch (const com::Error&) {
    }
    return pollingIntervalMs(text);
}

}  // namespace notification::config
