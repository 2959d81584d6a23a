#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace vlipos {

class ElementText;
class ViewBuilderData;

// The requirement object (type 3) of one row of the requirements statement, with its pairs and
// column nodes, written as the next child of `object`'s open element.
void createReqObject(ElementText& object, int row, const std::vector<int32_t>& viewPropertyList, bool isExternal,
                     const QString& extPrefix, const QString& extGUID, ViewBuilderData& data);

// The tag level of a long tag number: its length / 10 - 1, in locale-free digits ("0.5").
QString tagLevelText(const QString& longTagNumber);

}  // namespace vlipos
