#include "uniqueidreader.h"

#include "modcommon.h"
#include "modproxy.h"

namespace vlmorvaneconduit {

namespace {

constexpr int32_t kAlternativeIdProfileText = 912;
constexpr int32_t kAlternativeIdTagText = 914;

}  // namespace

UniqueIdReader::UniqueIdReader()
    : m_profile(sharedUiString(kAlternativeIdProfileText)), m_tag(sharedUiString(kAlternativeIdTagText)) {}

QString UniqueIdReader::of(const tessik::Ptr<com::Unknown>& element) const {
    if (!m_profile.isEmpty() && !m_tag.isEmpty()) {
        const QString alternative = ModProxy::GetPropValueByExtElement(m_profile, m_tag, element);
        if (!alternative.isEmpty() && alternative != QLatin1String("0")) {
            return alternative;
        }
    }
    return as<tessik::TessikElementReference>(element)->uniqueID();
}

}  // namespace vlmorvaneconduit
