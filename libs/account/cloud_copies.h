#pragma once
// Local copies of cloud projects: the folder they live in, their file names, and the side file
// beside each project file that names its server copy and version.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "core/json/json.h"
#include "core/util/result.h"

namespace velk {

struct CloudCopyInfo {
  std::int64_t id = 0;
  std::int64_t version = 0;
  bool operator==(const CloudCopyInfo&) const = default;
};

// HOME (else USERPROFILE)/Documents/VELK/Cloud, created on every call. Errors: "no home folder",
// "{folder}: {text}".
Result<std::filesystem::path> cloud_folder();

// A project name as a file stem: letters, digits, space, "-" and "_" stay, every other character
// becomes "_", white space is trimmed at both ends; a name without a letter or digit gives
// "project". Cut at a
// character boundary so that the stem and ".cloud.json" fit a 255-byte file name.
std::string cloud_file_stem(std::string_view name);

// P.velk → P.cloud.json; a name without an extension gets ".cloud.json" appended.
std::filesystem::path cloud_side_file(const std::filesystem::path& project_file);

// None when the side file is missing or is not exactly {"id", "version"} as 64-bit integers.
std::optional<CloudCopyInfo> load_cloud_copy_info(const std::filesystem::path& project_file);
// Writes {"id":…,"version":…} atomically; errors "{side file}: {text}".
Status save_cloud_copy_info(const std::filesystem::path& project_file, std::int64_t id, std::int64_t version);

// A whole number of a server's answer: a JSON number without a fraction that fits a signed
// 64-bit integer, negative ones too; none for anything else or a missing value.
std::optional<std::int64_t> answer_whole_number(const json::Value* value);

// Where the copy of cloud project `id` goes in `folder`: "{stem}.velk", or the first of
// "{stem} (2).velk", "{stem} (3).velk", … that is not another cloud project's copy.
std::filesystem::path free_cloud_copy_path(const std::filesystem::path& folder, std::string_view name,
                                           std::int64_t id);

// Stores a downloaded cloud project (the answer of GET /api/projects/{id}) in the cloud folder
// under the project's name and records its id and version beside it; gives the file's path. A
// "project" that is not an object is refused before anything is written; a file that belongs to
// another cloud project is not overwritten: "{stem} (2).velk", "{stem} (3).velk", … is taken.
Result<std::filesystem::path> store_cloud_download(const std::filesystem::path& folder, std::string_view name,
                                                   std::int64_t id, const json::Value& answer);

}  // namespace velk

VELK_JSON_EXTERN_RECORD(velk::CloudCopyInfo);
