/*
 * Draws editor rows and turns a finished edit into a RowInput for the row's own commit.
 * draw_editor_rows draws the label and hands the widget to draw_widget, which picks the drawing
 * code by the kind held in the variant. The widgets edit local copies of the row's values, so what
 * is stored changes only through the commit. An empty result means that nothing was finished in
 * this frame, and then no commit runs.
 */
#include "velk/window/shared_rows/editor_rows.h"

#include <imgui.h>

#include <string>
#include <vector>

#include "app/overloaded.h"
#include "ui/editor_widgets.h"
#include "ui/formula_field.h"
#include "ui/probe.h"
#include "ui/widgets.h"

namespace velk {

namespace {


// A string_view need not end in a null character, while ImGui and the formula field are given a C
// string. Callers keep the copy in a local, so that its c_str() stays valid through the call.
std::string key_text(std::string_view key) { return std::string(key); }

std::optional<RowInput> draw_number(const NumberRow& row) {
  double value = row.value;
  const std::string id = key_text(row.key);
  // The field writes into the local `value`; what is typed counts only once the field reports a
  // commit, and until then the row returns nothing.
  if (!ui::field_committed(ui::formula_field(id.c_str(), value, row.field))) return std::nullopt;
  return RowInput{value};
}

// One row with two widgets and two kinds of answer: a bool from the tick and a double from the
// centres field. The row's commit has to accept both.
std::optional<RowInput> draw_handle(const HandleRow& row) {
  const std::string id = key_text(row.key);
  // Both scopes carry the row's key, since "on" and "centres" alone would be the same for every
  // handle row; the probe then knows them as "handle/on" and "handle/centres".
  ImGui::PushID(id.c_str());
  ui::ProbeScope scope(id);
  std::optional<RowInput> input;
  bool ticked = row.centres.has_value();
  if (ui::checkbox("on", ticked)) input = RowInput{ticked};
  // Goes by the stored value, not by `ticked`, so the centres field comes or goes only once a
  // commit has changed the row and it is built again.
  if (row.centres) {
    ImGui::SameLine();
    double centres = *row.centres;
    // The field stands before the `!input` test, so it is drawn even in a frame where the tick
    // changed. If both report something, the tick wins.
    if (ui::field_committed(ui::formula_field("centres", centres, number_field(NumberField::HandleCentres))) && !input) input = RowInput{centres};
  }
  ImGui::PopID();
  return input;
}

// std::visit needs the same return type from every branch, hence the return types spelled out on
// the lambdas.
std::optional<RowInput> draw_widget(const RowWidget& widget, std::uint32_t object_id) {
  return std::visit(
      Overloaded{
          [&](const TextRow& row) -> std::optional<RowInput> {
            if (auto text = ui::inline_text_edit(ui::id_source(row.key, object_id), row.text)) return RowInput{*text};
            return std::nullopt;
          },
          [&](const NumberRow& row) { return draw_number(row); },
          [&](const CountRow& row) -> std::optional<RowInput> {
            std::uint32_t value = row.value;
            const std::string id = key_text(row.key);
            if (!ui::field_committed(ui::formula_field(id.c_str(), value, number_field(NumberField::DoorCount)))) return std::nullopt;
            return RowInput{std::uint64_t{value}};
          },
          [&](const CheckRow& row) -> std::optional<RowInput> {
            bool ticked = row.ticked;
            if (ui::checkbox(row.key, ticked)) return RowInput{ticked};
            return std::nullopt;
          },
          [&](const OptionalNumberRow& row) -> std::optional<RowInput> {
            const ui::OptionalNumberChoice choice = ui::optional_number_field(row.key, row.value, row.note);
            // Three outcomes: a number set, the number switched off, or no change. Off is a
            // RowInput holding an empty OptionalInput, which is committed; no change is nullopt,
            // which is not.
            if (const auto* set = std::get_if<ui::NumberSet>(&choice)) return RowInput{OptionalInput{set->value}};
            if (std::holds_alternative<ui::NumberOff>(choice)) return RowInput{OptionalInput{}};
            return std::nullopt;
          },
          [&](const PointRow& row) -> std::optional<RowInput> {
            if (auto point = ui::coordinate_row(row.key, row.point)) return RowInput{Point{(*point)[0], (*point)[1], (*point)[2]}};
            return std::nullopt;
          },
          [&](const NameRow& row) -> std::optional<RowInput> {
            const ui::NameChoice choice =
                ui::name_chooser(ui::id_source(row.key, object_id), row.current, row.names, row.allow_none, row.shown,
                                 row.standard_width ? ui::standard_chooser_width : ui::chooser_width);
            // As with the optional number, choosing "none" is an edit of its own and gives an
            // empty NameInput.
            if (const auto* set = std::get_if<ui::NameSet>(&choice)) return RowInput{NameInput{set->name}};
            if (std::holds_alternative<ui::NameSetNone>(choice)) return RowInput{NameInput{}};
            return std::nullopt;
          },
          [&](const ValueRow& row) -> std::optional<RowInput> {
            std::vector<ui::ValueEntry> entries;
            for (const ChoiceEntry& e : row.entries) entries.push_back({e.value, e.label});
            if (auto value = ui::value_chooser(ui::id_source(row.key, object_id), row.current, entries)) return RowInput{*value};
            return std::nullopt;
          },
          [&](const HandleRow& row) { return draw_handle(row); },
          [&](const LabelRow& row) -> std::optional<RowInput> {
            // Drawn unformatted, so a percent sign in the text stays as it is.
            ImGui::TextUnformatted(row.text.c_str());
            return std::nullopt;
          },
      },
      widget);
}

}  // namespace

void draw_editor_rows(std::span<const EditorRow> rows, std::uint32_t object_id, PendingEdits& pending) {
  for (const EditorRow& row : rows) {
    ui::field_label(row.label, row.hover);
    ImGui::SameLine();
    // The commit runs at once, in row order, while later rows are still to be drawn.
    if (std::optional<RowInput> input = draw_widget(row.widget, object_id)) row.commit(*input, pending);
  }
}

}  // namespace velk
