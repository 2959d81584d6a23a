#pragma once

#include <QDir>
#include <QString>

// The benchmarks' baseline folders, written from counts: a structure of five attributes and one
// requirement type, a package list, and requirements spread over the packages, each with its
// attribute values, revisions and traces to others of its package.
namespace createprojfrombl::benchmarkbaseline {

constexpr int kPackages = 200;
constexpr int kValues = 5;
constexpr int kRevisions = 3;
constexpr int kTracesPerRequirement = 3;

// A GUID text of a kind and a number.
QString guid(int kind, int n);
// Writes the file whole; ends the process when it cannot.
void writeFile(const QDir& dir, const QString& name, const QString& text);
// The structure, the package list and one file per package; `packages` of them hold requirements.
void writeBaseline(const QDir& dir, int requirements, int packages, int tracesPerRequirement = 0);
// The descriptor files and the project-wide files a creation run reads besides the structure
// and the packages: no users, no rights, no query definitions, no external projects.
void writeRunFiles(const QDir& dir);

}  // namespace createprojfrombl::benchmarkbaseline
