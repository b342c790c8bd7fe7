/*
 * Collects widget records into the probe set for the current thread, each under a path built from
 * the scopes open at that moment. A ProbeScope adds its name when constructed and takes it off
 * when destroyed, so scopes must end in reverse order of their start.
 */
#include "ui/probe.h"

namespace velk::ui {

namespace {
thread_local WidgetProbe* probe_of_thread = nullptr;
}  // namespace

const WidgetRecord* WidgetProbe::find(std::string_view path) const {
  for (const WidgetRecord& w : widgets_)
    if (w.path == path) return &w;
  return nullptr;
}

void WidgetProbe::record(WidgetRecord record) { widgets_.push_back(std::move(record)); }

std::string WidgetProbe::path_of(std::string_view label) const {
  std::string path;
  for (const std::string& scope : scopes_) path += scope + "/";
  path += shown_label(label);
  return path;
}

WidgetProbe* current_probe() { return probe_of_thread; }
void set_probe(WidgetProbe* probe) { probe_of_thread = probe; }

// Without "##", find gives npos and substr keeps the whole label.
std::string_view shown_label(std::string_view label) { return label.substr(0, label.find("##")); }

// The probe is kept so that the destructor pops the one pushed to here, even if set_probe ran in
// between.
ProbeScope::ProbeScope(std::string_view name) : probe_(current_probe()) {
  if (probe_) probe_->push_scope(shown_label(name));
}

ProbeScope::~ProbeScope() {
  if (probe_) probe_->pop_scope();
}

}  // namespace velk::ui
