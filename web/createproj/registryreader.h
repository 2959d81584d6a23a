#pragma once

#include "com/latebound.h"

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace vlwebcreateproj {

inline constexpr int32_t kHkeyLocalMachine = int32_t(0x80000002u);
inline constexpr int32_t kAccessRead = 0x20000;

// Registry reads through the outside VlGeneralServices.RegUtil and RegValue objects.
class RegistryReader {
public:
    RegistryReader();

    // One value as text; "" when it is missing or anything fails.
    QString value(int32_t hive, const QString& key, const QString& valueName, int32_t access);
    // Every value of a key (name, data as text), in the key's order; a new list for each key.
    std::vector<std::pair<QString, QString>> values(int32_t hive, const QString& key, int32_t access);

private:
    void open(int32_t hive, const QString& key, int32_t access);

    com::LateBound m_regUtil;
};

}  // namespace vlwebcreateproj
