#pragma once

#include "outside/outside.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vlipos {

class ViewBuilderData;

// The readers of a parsed view property string (a VeltraToolsResult, or Nothing). `missing`
// becomes true when the setting is absent or has another type letter; the readers never raise.
bool getBooleanOption(const Outside& settings, const QString& name, bool& missing);
QString getTextOption(const Outside& settings, const QString& name, bool& missing);

bool getDisplayHierarchy(const Outside& settings, int32_t queryLocation);
// "to" 4, "from" 8, anything else 12.
int32_t getDisplayDirections(const Outside& settings);
bool getShowIndirect(const Outside& settings);
bool getForward(const Outside& settings, bool& missing);
bool getWebDispDiscInd(const Outside& settings, bool& missing);
bool getShowName(const Outside& settings, bool& missing);
bool getShowIncludeName(const Outside& settings, bool& missing);
bool getShowRichText(const Outside& settings, bool& missing);
bool getShowText(const Outside& settings, bool& missing);

// The attribute codes of "attributeKeys" (user-defined keys, negative system codes whose bits
// are added to `systemAttributes`); {0} without them.
std::vector<int32_t> buildViewPropertyList(ViewBuilderData& data, const Outside& settings, int32_t& systemAttributes);

// The typed value of a setting; Nothing when absent.
Outside settingOf(const Outside& settings, const QString& name);

}  // namespace vlipos
