/*
 * Checks through whole frames of the app logic that the installed account step reads the
 * platform's stored login once.
 */
#include "app/account/account_install.h"

#include <gtest/gtest.h>

#include "app/account/account_state.h"
#include "app/frame_logic.h"
#include "app/testing/fake_platform.h"

namespace velk {
namespace {

WindowRequests frame(test::FakeApp& f) {
  return app_logic(f.app, {.now = f.platform->clock});
}

TEST(AppLogic, ReadsTheStoredLoginOnTheFirstFrameOnly) {
  test::FakeApp f;
  install_account(f.app);
  f.platform->login = {.server = "https://velk.example", .email = "a@b", .token = "t"};
  frame(f);
  EXPECT_TRUE(f.app.account->login_loaded);
  EXPECT_EQ(f.app.account->login.email, "a@b");
  // A second load would now blank the email, so the old address proves none happened.
  f.platform->login = {};
  frame(f);
  EXPECT_EQ(f.app.account->login.email, "a@b");
}

}  // namespace
}  // namespace velk
