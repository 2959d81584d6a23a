#include "com/elfsymbols_p.h"

#include <QFile>

#include <elf.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace com::detail {
namespace {

struct Function {
    uintptr_t start = 0;
    uintptr_t size = 0;
    QByteArray name;
};

// The functions of a file's symbol table, by start.
using FunctionTable = std::vector<Function>;

template <class T>
const T* at(const QByteArray& image, uint64_t offset, uint64_t count = 1) {
    if (offset > uint64_t(image.size()) || count > (uint64_t(image.size()) - offset) / sizeof(T))
        return nullptr;
    return reinterpret_cast<const T*>(image.constData() + offset);
}

FunctionTable readFunctions(const QString& path) {
    FunctionTable functions;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return functions;
    const QByteArray image = file.readAll();
    const Elf64_Ehdr* header = at<Elf64_Ehdr>(image, 0);
    if (!header || image.left(SELFMAG) != QByteArray(ELFMAG, SELFMAG) || header->e_ident[EI_CLASS] != ELFCLASS64)
        return functions;
    const Elf64_Shdr* sections = at<Elf64_Shdr>(image, header->e_shoff, header->e_shnum);
    if (!sections)
        return functions;
    for (int i = 0; i < header->e_shnum; ++i) {
        const Elf64_Shdr& table = sections[i];
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum)
            continue;
        const Elf64_Shdr& names = sections[table.sh_link];
        const uint64_t count = table.sh_entsize ? table.sh_size / table.sh_entsize : 0;
        const Elf64_Sym* symbols = at<Elf64_Sym>(image, table.sh_offset, count);
        if (!symbols)
            continue;
        for (uint64_t s = 0; s < count; ++s) {
            const Elf64_Sym& symbol = symbols[s];
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_value == 0 || symbol.st_name >= names.sh_size)
                continue;
            const uint64_t nameAt = names.sh_offset + symbol.st_name;
            if (nameAt >= uint64_t(image.size()))
                continue;
            functions.push_back({uintptr_t(symbol.st_value), uintptr_t(symbol.st_size),
                                 QByteArray(image.constData() + nameAt)});
        }
    }
    std::sort(functions.begin(), functions.end(), [](const Function& a, const Function& b) { return a.start < b.start; });
    return functions;
}

}  // namespace

QByteArray functionAt(const QString& file, uintptr_t offset) {
    static std::mutex mutex;
    static std::map<QString, FunctionTable> tables;
    const std::lock_guard lock(mutex);
    auto it = tables.find(file);
    if (it == tables.end())
        it = tables.emplace(file, readFunctions(file)).first;
    const FunctionTable& functions = it->second;
    auto after = std::upper_bound(functions.begin(), functions.end(), offset,
                                  [](uintptr_t value, const Function& f) { return value < f.start; });
    if (after == functions.begin())
        return {};
    const Function& function = *std::prev(after);
    return offset < function.start + std::max<uintptr_t>(function.size, 1) ? function.name : QByteArray();
}

}  // namespace com::detail
