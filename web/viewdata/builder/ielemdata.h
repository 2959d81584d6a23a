#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace vlipos {

class ViewBuilderData;

// What requirement, relationship and project records share: their keys, the derived
// key that identifies them across projects, and the build state they belong to.
// Called on a bare IElemData, each operation raises E_NOTIMPL.
class IElemData {
public:
    virtual ~IElemData() = default;

    virtual int32_t getKey() const;
    virtual void setKey(int32_t key);
    virtual int32_t getExtProjKey() const;
    virtual void setExtProjKey(int32_t key);
    virtual int32_t getColExtProjKey() const;
    virtual void setColExtProjKey(int32_t key);
    virtual QString getDerivedKey() const;
    virtual ViewBuilderData* getBuilderData() const;
    virtual void setBuilderData(ViewBuilderData* data);
};

// The keys and build state every record keeps, as plain accessors.
class ElemDataBase : public IElemData {
public:
    int32_t getKey() const override { return m_key; }
    void setKey(int32_t key) override { m_key = key; }
    int32_t getExtProjKey() const override { return m_extProjKey; }
    void setExtProjKey(int32_t key) override { m_extProjKey = key; }
    int32_t getColExtProjKey() const override { return m_colExtProjKey; }
    void setColExtProjKey(int32_t key) override { m_colExtProjKey = key; }
    QString getDerivedKey() const override;
    ViewBuilderData* getBuilderData() const override { return m_builderData; }
    void setBuilderData(ViewBuilderData* data) override { m_builderData = data; }

protected:
    void clearKeys() {
        m_builderData = nullptr;
        m_key = m_extProjKey = m_colExtProjKey = 0;
    }

    ViewBuilderData* m_builderData = nullptr;
    int32_t m_key = 0;
    int32_t m_extProjKey = 0;
    int32_t m_colExtProjKey = 0;
};

// "<extProjKey>.<key>" (empty for no element); the column form uses colExtProjKey.
QString buildDerivedKey(const IElemData* element);
QString buildColDerivedKey(const IElemData* element);
// The same of a project key and a key.
QString derivedKeyOf(int32_t projectKey, int32_t key);
// A derived key as one number, for lookups that need no text.
uint64_t derivedKeyNumber(int32_t projectKey, int32_t key);
// The number of a text that derivedKeyOf writes; nothing for any other text.
std::optional<uint64_t> derivedKeyNumber(const QString& text);

}  // namespace vlipos
