#pragma once
// The account window's intents: each a record with its `apply_intent`, held by an `Intent`.
#include <cstdint>
#include <string>

#include "app/account/account_window.h"

namespace velk {

struct App;

namespace intent {
// The account window's fields, its buttons, a cloud row's Open and the terms page (opening and
// closing the window are the App's, in window_intents.h).
struct EditAccountField {
  AccountField field = AccountField::Email;
  std::string text;
  bool operator==(const EditAccountField&) const = default;
};
struct AcceptTerms {
  bool accepted = false;
  bool operator==(const AcceptTerms&) const = default;
};
struct RunAccountAction {
  AccountAction action = AccountAction::Login;
  bool operator==(const RunAccountAction&) const = default;
};
struct OpenCloudProject {
  std::int64_t id = 0;
  std::string name;
  bool operator==(const OpenCloudProject&) const = default;
};
struct OpenTermsPage {
  bool operator==(const OpenTermsPage&) const = default;
};

// What `apply` does with each kind (account_intents.cpp).
void apply_intent(App& app, const EditAccountField& intent);
void apply_intent(App& app, const AcceptTerms& intent);
void apply_intent(App& app, const RunAccountAction& intent);
void apply_intent(App& app, const OpenCloudProject& intent);
void apply_intent(App& app, const OpenTermsPage& intent);
}  // namespace intent

}  // namespace velk
