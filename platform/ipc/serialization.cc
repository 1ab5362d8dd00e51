#include "platform/ipc/serialization.h"

namespace ipc {
namespace {

using Type = base::Value::value_t;

// Reading recurses. Trees made from script values are at most 100 deep.
constexpr int kMaxDepth = 128;

}  // namespace

void Writer::Write(const base::Size& size) {
  Write(size.width);
  Write(size.height);
}

void Writer::Write(const base::Rect& rect) {
  for (int field : {rect.x, rect.y, rect.width, rect.height}) Write(field);
}

void Writer::Write(const base::Value& value) {
  Write(static_cast<uint8_t>(value.type()));
  switch (value.type()) {
    case Type::null:
    case Type::discarded:
      return;
    case Type::boolean:
      return Write(value.get<bool>());
    case Type::number_integer:
      return Write(value.get<int64_t>());
    case Type::number_unsigned:
      return Write(value.get<uint64_t>());
    case Type::number_float:
      return Write(value.get<double>());
    case Type::string:
      return Write(value.get_ref<const std::string&>());
    case Type::binary:
      return WriteArray(value.get_binary());
    case Type::array:
      return Write(value.get_ref<const base::ListValue&>());
    case Type::object:
      Write(static_cast<uint32_t>(value.size()));
      for (const auto& [key, child] :
           value.get_ref<const base::DictionaryValue&>()) {
        Write(key);
        Write(child);
      }
  }
}

bool Reader::Read(bool* flag) {
  int32_t number;
  if (!Read(&number)) return false;
  *flag = number == 1;
  return number == 0 || number == 1;
}

bool Reader::Read(base::Size* size) {
  return Read(&size->width) && Read(&size->height) && size->width >= 0 &&
         size->height >= 0;
}

bool Reader::Read(base::Rect* rect) {
  return Read(&rect->x) && Read(&rect->y) && Read(&rect->width) &&
         Read(&rect->height) && rect->width >= 0 && rect->height >= 0;
}

bool Reader::Read(base::Value* value) {
  uint8_t type;
  if (depth_ == kMaxDepth || !Read(&type) ||
      type > static_cast<uint8_t>(Type::binary))
    return false;
  ++depth_;
  const bool ok = ReadValueOfType(static_cast<Type>(type), value);
  --depth_;
  return ok;
}

bool Reader::Consume(void* data, size_t size) {
  if (size > bytes_.size()) return false;
  bytes_.remove_prefix(bytes_.copy(static_cast<char*>(data), size));
  return true;
}

bool Reader::ReadValueOfType(Type type, base::Value* value) {
  *value = base::Value(type);
  switch (type) {
    case Type::boolean:
      return Read(value->get_ptr<bool*>());
    case Type::number_integer:
      return Read(value->get_ptr<int64_t*>());
    case Type::number_unsigned:
      return Read(value->get_ptr<uint64_t*>());
    case Type::number_float:
      return Read(value->get_ptr<double*>());
    case Type::string:
      return Read(value->get_ptr<std::string*>());
    case Type::binary:
      return ReadArray(&value->get_binary());
    case Type::array:
      return Read(value->get_ptr<base::ListValue*>());
    case Type::object:
      return ReadDictionary(value->get_ptr<base::DictionaryValue*>());
    default:
      return type == Type::null;
  }
}

bool Reader::ReadDictionary(base::DictionaryValue* dictionary) {
  uint32_t count;
  if (!Read(&count)) return false;
  for (std::string key; count > 0; --count) {
    if (!CountValue() || !Read(&key) || !Read(&(*dictionary)[key]))
      return false;
  }
  return true;
}

}  // namespace ipc
