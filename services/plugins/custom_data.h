// The block in which the clipboard keeps a plug-in's custom formats: a count,
// then a UTF-16 name and a byte string for each, laid out as a pickle (a
// 32-bit payload size, then fields aligned to 4 bytes).

#pragma once

#include <map>
#include <optional>
#include <string>

namespace plugins {

// Entries in the order of their names.
std::optional<std::string> WriteCustomDataBlock(
    const std::map<std::u16string, std::string>& entries);

// Whether the block has an entry of that name. A block that is no pickle has
// none.
bool FindFormatInCustomData(const std::string& block,
                            const std::u16string& name);
// The entry's bytes; nothing if it is absent or they cannot be read.
std::optional<std::string> ReadCustomDataEntry(const std::string& block,
                                               const std::u16string& name);

}  // namespace plugins
