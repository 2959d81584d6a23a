#pragma once

#include <QString>

namespace ui {

// Shows a document file with the desktop's program for its kind.
class DocumentOpenService {
public:
    virtual ~DocumentOpenService() = default;
    // False when no program could be started for it.
    virtual bool open(const QString& path) = 0;
};

}  // namespace ui
