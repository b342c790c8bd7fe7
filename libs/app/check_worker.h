#pragma once
// The model check of the window's active document, run on a worker: the answer names the
// document it was made for, so that a check finished after a change of tab is dropped.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/io/reply_records.h"
#include "core/util/channel.h"
#include "core/util/result.h"

namespace velk {

struct ModelCheckAnswer {
  std::uint64_t serial = 0;  // the document's (Document::serial)
  Result<std::vector<Issue>> findings;
};
using ModelCheckChannel = Channel<ModelCheckAnswer>;

}  // namespace velk
