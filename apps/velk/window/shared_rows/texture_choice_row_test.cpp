/*
 * Draws the row with and without a texture and in two languages, then clicks its button and checks
 * the one intent queued.
 */
#include "velk/window/shared_rows/texture_choice_row.h"

#include <gtest/gtest.h>

#include "app/intent.h"
#include "app/texture_library.h"
#include "core/i18n/language.h"
#include "ui/testing/harness.h"

namespace velk {
namespace {

TEST(TextureChoiceRow, ShowsTheNameOrNoneAndOpensThePickerForTheForm) {
  ui::test::Harness ui;
  Outbox out;
  std::optional<std::string> texture;
  const auto body = [&] { texture_choice_row(texture, out); };
  ui.frame(body);
  EXPECT_EQ(ui.widget("texture").value, "none");
  set_language("ru");
  ui.frame(body);
  EXPECT_EQ(ui.widget("texture").value, "нет");
  // The language is global, so it is put back for whatever runs next.
  set_language("en");
  texture = "/tex/d(U1234)1.jpg";
  ui.frame(body);
  ui.move_to(ui.widget("Choose…"));
  ui.press();
  ui.frame(body);
  ui.release();
  ui.frame(body);
  EXPECT_EQ(ui.widget("texture").value, "U1234");
  // Several frames were drawn, but only the click queued something.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], Intent(intent::Texture{texture_action::SetTarget{TexturePickTarget::new_material()}}));
}

}  // namespace
}  // namespace velk
