#include "ulvo/common/zarn/path_lookup.h"

#include <algorithm>

namespace zarn {
namespace {

// The entry `name` of `parent`, if that entry is an object.
const base::Value* GetChildNode(const base::Value* parent,
                                std::string_view name) {
  if (!parent) return nullptr;
  const auto child = parent->find(name);
  return child != parent->end() && child->is_object() ? &*child : nullptr;
}

}  // namespace

const base::Value* GetFilesNode(const base::Value* node) {
  return GetChildNode(node, "files");
}

const base::Value* PathLookup::GetNodeFromPath(std::string_view path) {
  trail_.clear();
  const base::Value* root = root_.is_object() ? &root_ : nullptr;
  const base::Value* node = root;
  if (path.empty()) return node;
  // Every component, the empty ones of "/a", "a//b" and "a/" too.
  for (bool more = true; node && more;) {
    const size_t end = path.find_first_of("/\\");
    const std::string_view name = path.substr(0, end);
    more = end != std::string_view::npos;
    if (more) path.remove_prefix(end + 1);
    if (name.empty()) {
      // An empty component starts again at the root, wherever it stands.
      node = root;
      trail_.clear();
      continue;
    }
    node = GetChildNode(GetFilesNode(FollowLink(node)), name);
    trail_.push_back(name);
  }
  return node;
}

const base::Value* PathLookup::Follow(std::string_view path) {
  const base::Value* node = GetNodeFromPath(path);
  return node ? FollowLink(node) : nullptr;
}

const base::Value* PathLookup::FollowLink(const base::Value* node) {
  const auto target = node->find("link");
  if (target == node->end() || !target->is_string()) return node;
  if (--links_left_ < 0) return nullptr;
  return Follow(target->get_ref<const std::string&>());
}

}  // namespace zarn
