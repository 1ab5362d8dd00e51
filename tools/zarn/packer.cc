#include "packer.h"

#include <fnmatch.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace zarn {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

[[noreturn]] void Fail(const fs::path& path, const std::string& reason) {
  throw std::runtime_error(path.native() + ": " + reason);
}

fs::path GetSideFolder(const fs::path& archive) {
  return archive.native() + ".unpacked";
}

// The table of contents of a folder, and the files that it names.
class Contents {
 public:
  struct File {
    fs::path path;  // In the folder.
    uintmax_t size;
  };

  // `archive` may lie in `folder`, and is left out. Both are canonical.
  Contents(fs::path folder, fs::path archive, std::vector<std::string> globs)
      : folder_(std::move(folder)),
        archive_(std::move(archive)),
        unpack_globs_(std::move(globs)),
        table_(DescribeDirectory(folder_, /*unpack=*/false)) {}

  const fs::path& folder() const { return folder_; }
  const json& table() const { return table_; }
  const std::vector<File>& packed() const { return packed_; }
  const std::vector<File>& unpacked() const { return unpacked_; }

 private:
  json Describe(const fs::path& path, bool unpack) {
    switch (fs::symlink_status(path).type()) {
      case fs::file_type::directory:
        return DescribeDirectory(path, unpack);
      case fs::file_type::symlink:
        return DescribeLink(path);
      case fs::file_type::regular:
        return DescribeFile(path, unpack);
      default:
        Fail(path, "neither a file, a folder nor a link");
    }
  }

  json DescribeDirectory(const fs::path& path, bool unpack) {
    const std::set<fs::path> sorted(fs::directory_iterator(path), {});
    json files = json::object();
    for (const fs::path& child : sorted) {
      if (child == archive_ || child == GetSideFolder(archive_)) continue;
      CheckName(child);
      files[child.filename().native()] =
          Describe(child, unpack || IsUnpacked(child));
    }
    return {{"files", std::move(files)}};
  }

  json DescribeLink(const fs::path& path) const {
    const fs::path target = GetInnerPath(
        fs::weakly_canonical(path.parent_path() / fs::read_symlink(path)));
    if (*target.begin() == "..") Fail(path, "links to outside the folder");
    return {{"link", target == "." ? "" : target.native()}};
  }

  json DescribeFile(const fs::path& path, bool unpack) {
    const uintmax_t size = fs::file_size(path);
    if (size > INT32_MAX) Fail(path, "a member must be smaller than 2 GiB");
    (unpack ? unpacked_ : packed_).push_back({GetInnerPath(path), size});
    if (unpack) return {{"size", size}, {"unpacked", true}};

    json node = {{"size", size}, {"offset", std::to_string(packed_size_)}};
    packed_size_ += size;
    if ((fs::status(path).permissions() & fs::perms::owner_exec) !=
        fs::perms::none) {
      node["executable"] = true;
    }
    return node;
  }

  static void CheckName(const fs::path& path) {
    const std::string name = path.filename();
    if (name.find('\\') != name.npos) {
      Fail(path, "a backslash in a name would be read as a separator");
    }
    try {
      json(name).dump();
    } catch (const json::type_error&) {
      Fail(path, "the name is not UTF-8");
    }
  }

  bool IsUnpacked(const fs::path& path) const {
    const fs::path inner = GetInnerPath(path);
    // The last form lets "**/name" match at the top as well.
    for (const fs::path& form : {inner.filename(), inner, "/" / inner}) {
      for (const std::string& glob : unpack_globs_) {
        if (fnmatch(glob.c_str(), form.c_str(), 0) == 0) return true;
      }
    }
    return false;
  }

  fs::path GetInnerPath(const fs::path& path) const {
    return path.lexically_relative(folder_);
  }

  const fs::path folder_;
  const fs::path archive_;
  const std::vector<std::string> unpack_globs_;
  std::vector<File> packed_;
  std::vector<File> unpacked_;
  uintmax_t packed_size_ = 0;
  const json table_;
};

// A folder beside the archive, in which the output is made.
class StagingFolder {
 public:
  explicit StagingFolder(const fs::path& archive)
      : path_(archive.native() + ".XXXXXX") {
    fs::create_directories(archive.parent_path());
    if (!mkdtemp(path_.data())) Fail(archive, std::strerror(errno));
  }
  StagingFolder(const StagingFolder&) = delete;
  ~StagingFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

  fs::path path() const { return path_; }

 private:
  std::string path_;
};

void WriteHeader(std::ostream& out, std::string table) {
  const uint32_t length = table.size();
  const uint32_t padded = (length + 3) / 4 * 4;
  for (uint32_t word : {4u, padded + 8, padded + 4, length}) {
    for (int shift : {0, 8, 16, 24}) out.put(static_cast<char>(word >> shift));
  }
  table.resize(padded);
  out << table;
}

void WriteArchive(const Contents& contents, const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  WriteHeader(out, contents.table().dump());
  for (const auto& [inner, size] : contents.packed()) {
    if (size == 0) continue;
    const fs::path source = contents.folder() / inner;
    std::ifstream in(source, std::ios::binary);
    if (!in) Fail(source, std::strerror(errno));
    const std::streampos end = out.tellp() + static_cast<std::streamoff>(size);
    if (!(out << in.rdbuf()).flush()) Fail(path, std::strerror(errno));
    if (out.tellp() != end) Fail(source, "changed while it was being packed");
  }
  out.close();
  if (!out) Fail(path, std::strerror(errno));
}

void WriteSideFolder(const Contents& contents, const fs::path& path) {
  for (const auto& [inner, size] : contents.unpacked()) {
    fs::create_directories((path / inner).parent_path());
    fs::copy_file(contents.folder() / inner, path / inner);
  }
}

}  // namespace

void Pack(const fs::path& folder, const fs::path& archive,
          const std::vector<std::string>& unpack_globs) {
  const fs::path target = fs::weakly_canonical(fs::absolute(archive));
  if (!fs::is_directory(folder)) Fail(folder, "no such folder");
  if (fs::is_directory(target)) Fail(archive, "is a folder");
  const Contents contents(fs::canonical(folder), target, unpack_globs);

  const StagingFolder staging(target);
  const fs::path draft = staging.path() / "draft";
  WriteArchive(contents, draft);
  if (!contents.unpacked().empty()) {
    WriteSideFolder(contents, GetSideFolder(draft));
    fs::remove_all(GetSideFolder(target));
    fs::rename(GetSideFolder(draft), GetSideFolder(target));
  }
  fs::rename(draft, target);
}

}  // namespace zarn
