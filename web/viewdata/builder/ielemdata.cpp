#include "builder/ielemdata.h"

#include "com/error.h"
#include "com/hresult.h"

#include <charconv>

namespace vlipos {

namespace {
[[noreturn]] void notImplemented() {
    throw com::Error(com::E_NOTIMPL);
}
}  // namespace

int32_t IElemData::getKey() const { notImplemented(); }
void IElemData::setKey(int32_t) { notImplemented(); }
int32_t IElemData::getExtProjKey() const { notImplemented(); }
void IElemData::setExtProjKey(int32_t) { notImplemented(); }
int32_t IElemData::getColExtProjKey() const { notImplemented(); }
void IElemData::setColExtProjKey(int32_t) { notImplemented(); }
QString IElemData::getDerivedKey() const { notImplemented(); }
ViewBuilderData* IElemData::getBuilderData() const { notImplemented(); }
void IElemData::setBuilderData(ViewBuilderData*) { notImplemented(); }

QString ElemDataBase::getDerivedKey() const {
    return buildDerivedKey(this);
}

QString buildDerivedKey(const IElemData* element) {
    if (!element)
        return QString();
    return derivedKeyOf(element->getExtProjKey(), element->getKey());
}

QString buildColDerivedKey(const IElemData* element) {
    if (!element)
        return QString();
    return derivedKeyOf(element->getColExtProjKey(), element->getKey());
}

QString derivedKeyOf(int32_t projectKey, int32_t key) {
    // Each number in at most 11 characters; the text is made in one allocation.
    char project[12];
    char number[12];
    const char* projectEnd = std::to_chars(project, project + sizeof project, projectKey).ptr;
    const char* numberEnd = std::to_chars(number, number + sizeof number, key).ptr;
    return QLatin1StringView(project, projectEnd) + QLatin1Char('.') + QLatin1StringView(number, numberEnd);
}

uint64_t derivedKeyNumber(int32_t projectKey, int32_t key) {
    return (uint64_t(uint32_t(projectKey)) << 32) | uint32_t(key);
}

std::optional<uint64_t> derivedKeyNumber(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    bool projectRead = false;
    bool keyRead = false;
    const int32_t projectKey = QStringView(text).left(dot).toInt(&projectRead);
    const int32_t key = QStringView(text).mid(dot + 1).toInt(&keyRead);
    if (!projectRead || !keyRead || derivedKeyOf(projectKey, key) != text)
        return std::nullopt;
    return derivedKeyNumber(projectKey, key);
}

}  // namespace vlipos
