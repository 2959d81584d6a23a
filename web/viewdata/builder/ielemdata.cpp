#include "builder/ielemdata.h"

#include "com/error.h"
#include "com/hresult.h"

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
    return QString::number(projectKey) + QLatin1Char('.') + QString::number(key);
}

}  // namespace vlipos
