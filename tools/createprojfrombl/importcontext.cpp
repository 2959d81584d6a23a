#include "importcontext.h"

namespace createprojfrombl {
namespace {
constexpr int32_t kErrorBox = 20083;
}

void ImportContext::showError(const QString& source, const QString& message) {
    showMessage(message + QStringLiteral(" (") + source + u')');
}

void ImportContext::showError(const QString& source, const com::Error& error, const QString& message) {
    showMessage(resourceText(kErrorBox, {source, QString::number(error.number()), error.description(), message}));
}

}  // namespace createprojfrombl
