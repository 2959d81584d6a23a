#pragma once

// Model files: a model (".mdx") and each of its controllable units (".mdu") in a file of its
// own beside it, XML written and read with libxml2; a foreign model (".mdl") in the same form
// under another root element. No DTD or external entity is read; every file is replaced
// atomically. The form is described in README.md.

#include "morvane/model.h"

#include "win/filelock.h"

#include <QString>

#include <memory>
#include <vector>

namespace morvane {

inline constexpr char kModelSuffix[] = "mdx";
inline constexpr char kForeignModelSuffix[] = "mdl";
inline constexpr char kForeignModelSuffixRealTime[] = "rtmdl";
inline constexpr char kUnitSuffix[] = "mdu";
inline constexpr int kModelFileVersion = 1;
// The deepest a model's elements nest, its root at level 1, across its units: deeper files are
// refused when read and not written.
inline constexpr int kMaxModelDepth = 4096;
// The deepest XML elements nest in one file: libxml2's default limit, which the reader keeps
// with its other limits; a save that would go deeper is refused, so every file written reads back.
inline constexpr int kMaxFileDepth = 256;

// Reads a model and the units whose files are there; a unit whose file is missing is left
// not loaded. Raises modelFileError naming the file for a file that is missing, not a
// file, damaged, of an unknown version or holding a document type.
std::unique_ptr<Model> readModelFile(const QString& path);

// Writes the model to path (empty: its own file; a foreign model's first save writes the
// ".mdx" beside the ".mdl"), in the foreign form when the path ends ".mdl" or ".rtmdl", and each loaded unit that is modified or new to that folder.
// Nothing is replaced when a file cannot be written; the model then keeps its file name. A model
// held elsewhere is written only to another folder; a model nesting deeper than its files can
// be read back is not written.
void writeModelFile(Model& model, const QString& path = {});
// Writes one unit's file.
void writeUnitFile(Model& model, ControllableUnit& unit);

// Reads a unit that was not loaded (its file missing when the model was read) into the model.
void loadUnit(Model& model, ControllableUnit& unit);

// Makes element (below the root) the root of a new unit stored in fileName.
ControllableUnit& addUnit(Model& model, Element& element, const QString& fileName);

// Adds to a diagram a view of subject (not recorded for undo: views are the diagram's layout).
void addView(Model& model, Element& diagram, const Element& subject);

// Holds for writing the model's own file and every unit file the model may write (not read-only,
// not held by another process when its states were read), so that other processes open the
// model read-only and read those units as held (State 2). A model another process holds is held
// by none of its files here. A file found held meanwhile is marked so. The holds last as long as
// the files returned.
std::vector<win::ExclusiveFile> holdWritableFiles(Model& model);

// Sets the model's and each unit's held-elsewhere flag, and each unit's read-only flag, from
// their files as they are now.
void refreshUnitStates(Model& model);

}  // namespace morvane
