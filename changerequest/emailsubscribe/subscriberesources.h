#pragma once

#include "com/dispatch.h"
#include "ui/textsource.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace ui {
class Form;
}

namespace vlreqemailsubscribe {

// The text every lookup gives while the resource service cannot be reached.
inline const QString kNoResourceService =
    QStringLiteral("Failed to retrieve resource string.  Please locate and register VlResourceServices.dll");

// The library's resource object ("VlReqEMailSubscribeRes.dll" in the library's folder, set
// "VlReqEMailSubscribe"), made on first use and kept; none when the service cannot be started
// or bound.
com::Ptr<com::Dispatchable> resourceObject();
// The text of `id`: the fixed message without a resource object, "" when the lookup fails.
QString resourceString(int32_t id);
// The same with "%1".."%n" filled with the values.
QString resourceStringV(int32_t id, const QStringList& values);

// The form's captions from the resource texts of their numeric tags.
class SubscribeTexts final : public ui::TextSource {
public:
    QString text(qint32 id) const override { return resourceString(id); }
};

// The resource font on the form and its controls at 9 points; nothing changes without one.
// The system is not NT here, so no character set is changed.
void setFormFont(ui::Form& form);

// Help topic `contextId` of the product's help file in "<library folder>/../help", asked of the
// general service; nothing when that service cannot be started.
void showHelp(int32_t contextId, qint32 hwnd);

}  // namespace vlreqemailsubscribe
