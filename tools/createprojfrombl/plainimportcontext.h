#pragma once

#include "importcontext.h"

#include <QStringList>

namespace createprojfrombl {

// An import context without a window: texts from the program's resource table, messages and
// results lines kept in order.
class PlainImportContext final : public ImportContext {
public:
    PlainImportContext();

    QStringList messages;
    QStringList resultsLines;

    void addTextResultsLine(const QString& text) override { resultsLines.append(text); }
    void showMessage(const QString& text) override { messages.append(text); }
    QString resourceText(int32_t id, const QStringList& values = {}) const override;

    // The program's text `id` with its placeholders filled.
    static QString programText(int32_t id, const QStringList& values = {});
    // The font the program's texts name; empty for none.
    static QString programFontName();
};

}  // namespace createprojfrombl
