#pragma once

#include <QString>

namespace msprojectwiz {

// The last repository user name of a run: one shared instance, made by `Init` (or its first
// use), which starts from the last login id, "Wizard User" when that is empty or "ERR". The
// logon sets it; nothing reads it back, and it is never written to the settings (no end of the
// program releases it).
class clsRegistry {
public:
    static void Init();
    static clsRegistry& shared();

    QString LastUserName() const { return m_lastUserName; }
    void setLastUserName(const QString& name) { m_lastUserName = name; }

private:
    clsRegistry();

    QString m_lastUserName;
};

}  // namespace msprojectwiz
