/*
 * Sets up the App's state, gives access to its active document and closes the link channel when
 * its inbox goes.
 */
#include "app/app.h"

#include <utility>

#include "app/parts.h"
#include "app/platform/platform.h"

namespace velk {

LinkInbox& LinkInbox::operator=(LinkInbox&& other) noexcept {
  if (this != &other) {
    // Closed before the pointer is replaced, so that whoever waits on the old channel learns of
    // it; a moved-from inbox holds none.
    if (channel_) channel_->close();
    channel_ = std::move(other.channel_);
  }
  return *this;
}

LinkInbox::~LinkInbox() {
  if (channel_) channel_->close();
}

App make_app_state(std::shared_ptr<Platform> platform) {
  App app;
  app.platform = std::move(platform);
  app.last_autosave = app.platform->now();
  app.new_items = initial_new_item_values();
  refresh_parts(app);
  return app;
}

// The index is not range-checked, and the reference dangles once the vector reallocates.
Document& active_document(App& app) { return app.documents[app.active_index]; }
const Document& active_document(const App& app) { return app.documents[app.active_index]; }

std::uint64_t active_document_serial(App& app) {
  Document& d = active_document(app);
  // Zero means none given yet; incrementing first makes the first serial 1.
  if (d.serial == 0) d.serial = ++app.last_document_serial;
  return d.serial;
}

const Project* active_project(const App& app) {
  const Document& d = active_document(app);
  return d.history ? &d.history->project : nullptr;
}

bool screenshot_pending(const App& app) { return app.screenshot_path.has_value(); }

}  // namespace velk
