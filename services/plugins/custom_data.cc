#include "services/plugins/custom_data.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace plugins {
namespace {

constexpr size_t kAlignment = 4;

size_t Aligned(size_t size) {
  return (size + kAlignment - 1) / kAlignment * kAlignment;
}

class PickleWriter {
 public:
  void WriteUint32(uint32_t value) { Append(&value, sizeof value); }
  void WriteBytes(const void* data, size_t size) {
    Append(data, size);
    payload_.resize(Aligned(payload_.size()));
  }

  std::optional<std::string> Take() {
    if (payload_.size() > std::numeric_limits<uint32_t>::max())
      return std::nullopt;
    const uint32_t size = static_cast<uint32_t>(payload_.size());
    std::string pickle(reinterpret_cast<const char*>(&size), sizeof size);
    return pickle + payload_;
  }

 private:
  void Append(const void* data, size_t size) {
    payload_.append(static_cast<const char*>(data), size);
  }

  std::string payload_;
};

class PickleReader {
 public:
  // A block whose header does not fit reads as empty.
  explicit PickleReader(std::string_view pickle) {
    uint32_t size;
    if (pickle.size() < sizeof size) return;
    std::memcpy(&size, pickle.data(), sizeof size);
    if (size > pickle.size() - sizeof size) return;
    payload_ = pickle.substr(sizeof size, size);
  }

  bool ReadUint32(uint32_t* value) {
    const auto bytes = Consume(sizeof *value);
    if (!bytes) return false;
    std::memcpy(value, bytes->data(), sizeof *value);
    return true;
  }

  bool ReadLength(int32_t* length) {
    uint32_t value;
    if (!ReadUint32(&value)) return false;
    *length = static_cast<int32_t>(value);
    return *length >= 0;
  }

  bool ReadString16(std::u16string* text) {
    int32_t length;
    if (!ReadLength(&length)) return false;
    const auto bytes = Consume(size_t(length) * sizeof(char16_t));
    if (!bytes) return false;
    text->resize(length);
    std::memcpy(text->data(), bytes->data(), bytes->size());
    return true;
  }

  bool ReadString(std::string* data) {
    int32_t length;
    if (!ReadLength(&length)) return false;
    const auto bytes = Consume(length);
    if (!bytes) return false;
    *data = *bytes;
    return true;
  }

  bool Skip(int32_t length) { return Consume(length).has_value(); }

 private:
  std::optional<std::string_view> Consume(size_t size) {
    if (size > payload_.size()) return std::nullopt;
    const std::string_view bytes = payload_.substr(0, size);
    payload_.remove_prefix(std::min(Aligned(size), payload_.size()));
    return bytes;
  }

  std::string_view payload_;
};

// Leaves `reader` at the entry's data.
bool SeekEntry(PickleReader& reader, const std::u16string& name) {
  uint32_t count;
  if (!reader.ReadUint32(&count)) return false;
  for (; count > 0; --count) {
    std::u16string entry;
    if (!reader.ReadString16(&entry)) return false;
    if (entry == name) return true;
    int32_t length;
    if (!reader.ReadLength(&length) || !reader.Skip(length)) return false;
  }
  return false;
}

}  // namespace

std::optional<std::string> WriteCustomDataBlock(
    const std::map<std::u16string, std::string>& entries) {
  PickleWriter writer;
  writer.WriteUint32(static_cast<uint32_t>(entries.size()));
  for (const auto& [name, data] : entries) {
    writer.WriteUint32(static_cast<uint32_t>(name.size()));
    writer.WriteBytes(name.data(), name.size() * sizeof(char16_t));
    writer.WriteUint32(static_cast<uint32_t>(data.size()));
    writer.WriteBytes(data.data(), data.size());
  }
  return writer.Take();
}

bool FindFormatInCustomData(const std::string& block,
                            const std::u16string& name) {
  PickleReader reader(block);
  return SeekEntry(reader, name);
}

std::optional<std::string> ReadCustomDataEntry(const std::string& block,
                                               const std::u16string& name) {
  PickleReader reader(block);
  std::string data;
  if (!SeekEntry(reader, name) || !reader.ReadString(&data))
    return std::nullopt;
  return data;
}

}  // namespace plugins
