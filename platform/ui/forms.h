#pragma once

#include <QList>
#include <QString>

namespace ui {

class Form;

// The run time's Forms collection: the forms of the process that are loaded.
class Forms {
public:
    static QList<Form*> loaded();
    static Form* find(const QString& name);
    static bool isLoaded(const QString& name) { return find(name) != nullptr; }
    // Unloads every loaded form (except `keep`); forms whose QueryUnload keeps
    // them stay loaded. Returns the number unloaded.
    static int unloadAll(const Form* keep = nullptr);
};

}  // namespace ui
