#include "transaction.h"

#include "modproxy.h"

namespace vlmorvaneconduit {

namespace {

constexpr int32_t kReadMode = 1;
constexpr int32_t kWriteMode = 2;

}  // namespace

Transaction::Transaction(Tx mode, const QString& name) {
    if (mode == Tx::None) {
        return;
    }
    if (mode == Tx::ReadJoining) {
        const tessik::Ptr<tessik::TessikClient> client = ModProxy::GetClient();
        if (!client) {
            throw com::Error(com::kErrObjectNotSet);
        }
        if (client->isInTransaction(kReadMode) || client->isInTransaction(kWriteMode)) {
            return;
        }
        mode = Tx::Read;
    }
    try {
        if (const tessik::Ptr<tessik::TessikClient> client = ModProxy::GetClient()) {
            client->beginTransaction(static_cast<int32_t>(mode), name, true);
            m_begun = true;
        }
    } catch (...) {
    }
}

Transaction::~Transaction() {
    if (!m_begun) {
        return;
    }
    try {
        if (const tessik::Ptr<tessik::TessikClient> client = ModProxy::GetClient()) {
            client->endTransaction();
        }
    } catch (...) {
    }
}

}  // namespace vlmorvaneconduit
