#pragma once
// What our widgets report of themselves each frame, for tests to read back: Debian's ImGui has no
// test-engine hooks. The window installs no probe, so recording costs one pointer test.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/panels.h"

namespace velk::ui {

struct WidgetRecord {
  std::string path;  // the scopes and the label: "Close project/Save"
  Rect rect;
  bool enabled = true;
  bool clicked = false;
  bool changed = false;                  // the value changed in this frame
  std::optional<std::string> value;      // a field's text after this frame
  std::optional<std::string> committed;  // a field's text when Enter or leaving it ended the edit
  std::string tooltip;
  std::string hint;  // a text field's grey text while it is empty
};

class WidgetProbe {
 public:
  void start_frame() { widgets_.clear(); }
  const std::vector<WidgetRecord>& widgets() const { return widgets_; }
  // The widget of that path in the last frame; none when it was not drawn.
  const WidgetRecord* find(std::string_view path) const;

  void record(WidgetRecord record);
  std::string path_of(std::string_view label) const;
  void push_scope(std::string_view name) { scopes_.emplace_back(name); }
  void pop_scope() { scopes_.pop_back(); }

 private:
  std::vector<WidgetRecord> widgets_;
  std::vector<std::string> scopes_;
};

// The probe of the current thread's frames; null in the window.
WidgetProbe* current_probe();
void set_probe(WidgetProbe* probe);

// The shown part of an ImGui label: "Save##close" and "Save###close" are "Save".
std::string_view shown_label(std::string_view label);

// Names the widgets drawn while it lives after a scope ("Close project").
class ProbeScope {
 public:
  explicit ProbeScope(std::string_view name);
  ~ProbeScope();
  ProbeScope(const ProbeScope&) = delete;
  ProbeScope& operator=(const ProbeScope&) = delete;

 private:
  WidgetProbe* probe_;
};

}  // namespace velk::ui
