#pragma once

#include "outside/outside.h"

#include <QString>

namespace vlipos {

class IPOS;

// The settings of a view property string as nested obj elements of a vlipos_stream:
// dictionaries "d", collections "c", scalars by their letter with the value as display text.
class ViewPropertyDataBuilder {
public:
    QString getViewPropertiesData(IPOS* ipos, const QString& viewPropertyString);

private:
    void buildViewPropertyXMLFromDictionary_(IPOS* ipos, const Outside& dictionary, const Outside& buffer, const QString& key);
    void buildViewPropertyXMLFromCollection_(IPOS* ipos, const Outside& collection, const Outside& buffer, const QString& key);
    void buildViewPropertyXMLFromViewPropertyObject_(IPOS* ipos, const Outside& value, const Outside& buffer, const QString& key);
    // The element of one entry of a dictionary or collection.
    void buildEntry_(IPOS* ipos, const Outside& value, const Outside& buffer, const QString& key);
};

}  // namespace vlipos
