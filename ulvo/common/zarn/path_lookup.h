// One walk through an archive's table of contents. It lives on the stack and
// refers to the table and to the path that it was given.

#pragma once

#include <string_view>
#include <vector>

#include "platform/base/value.h"

namespace zarn {

// The children of `node` by name; null unless it is a directory.
const base::Value* GetFilesNode(const base::Value* node);

class PathLookup {
 public:
  explicit PathLookup(const base::Value& root) : root_(root) {}

  // The node at `path`, which may be a link, or null.
  const base::Value* GetNodeFromPath(std::string_view path);
  // The same, but a link at the end is followed too.
  const base::Value* Follow(std::string_view path);

  // The names that lead from the root to the node found, through no link.
  const std::vector<std::string_view>& trail() const { return trail_; }

 private:
  const base::Value* FollowLink(const base::Value* node);

  const base::Value& root_;
  std::vector<std::string_view> trail_;
  // For the whole walk, which bounds its time as well as its depth.
  int links_left_ = 40;
};

}  // namespace zarn
