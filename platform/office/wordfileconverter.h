/*
 * Carries one converter's class name and save format as its own values, set in the constructor and
 * only read afterwards, so an object keeps the same answers for as long as it lives.
 */
#pragma once

// One of the application's file converters: ClassName and SaveFormat.

#include "office/wordobject.h"

namespace office {

class WordFileConverter final : public WordObject<WordFileConverter> {
public:
    WordFileConverter(std::shared_ptr<WordSession> session, QString className, int32_t saveFormat)
        : WordObject(std::move(session)), m_className(std::move(className)), m_saveFormat(saveFormat) {}
    QString className() const { return m_className; }
    int32_t saveFormat() const { return m_saveFormat; }
    static const com::DispatchTable& dispatchTable();

private:
    QString m_className;
    int32_t m_saveFormat;
};

}  // namespace office
