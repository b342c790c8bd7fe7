/*
 * Carries the account window's intents to the functions that act on them; the accepted terms are
 * written straight to the state, where the Register button and its action read them.
 */
#include "app/account/account_intents.h"

#include "app/account/account_state.h"
#include "app/app.h"

namespace velk::intent {

void apply_intent(App& app, const EditAccountField& e) {
  edit_account_field(app, e.field, e.text);
}

void apply_intent(App& app, const AcceptTerms& t) {
  app.account->terms_accepted = t.accepted;
}

void apply_intent(App& app, const RunAccountAction& a) {
  run_account_action(app, a.action);
}

void apply_intent(App& app, const OpenCloudProject& o) {
  open_cloud_project(app, o.id, o.name);
}

void apply_intent(App& app, const OpenTermsPage&) {
  open_terms_page(app);
}

}  // namespace velk::intent
