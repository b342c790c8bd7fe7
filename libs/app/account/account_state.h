#pragma once
// The account window's state on the interface thread, and the one reply each of its workers sends
// back over a channel of its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "account/stored_login.h"
#include "core/json/value.h"
#include "core/model/project.h"
#include "core/util/channel.h"
#include "core/util/file_stamp.h"
#include "core/util/result.h"

namespace velk {

namespace account_reply {
struct LoggedIn {
  Login login;
  bool code_sent = false;
  bool operator==(const LoggedIn&) const = default;
};
struct Confirmed {
  json::Value answer;
  bool operator==(const Confirmed&) const = default;
};
struct CodeSent {
  bool operator==(const CodeSent&) const = default;
};
struct ProjectList {
  json::Array projects;
  bool operator==(const ProjectList&) const = default;
};
struct Downloaded {
  std::filesystem::path path;
  bool operator==(const Downloaded&) const = default;
};
struct Uploaded {
  std::filesystem::path path;
  std::int64_t id = 0;
  std::int64_t version = 0;
  // The copy as this upload wrote it, so that the document's next save over it is not refused.
  std::optional<FileStamp> stamp;
  bool operator==(const Uploaded&) const = default;
};
}  // namespace account_reply

// One kind per request, each its success value or an error text ready to show.
using AccountReply =
    std::variant<Result<account_reply::LoggedIn>, Result<account_reply::Confirmed>, Result<account_reply::CodeSent>,
                 Result<account_reply::ProjectList>, Result<account_reply::Downloaded>,
                 Result<account_reply::Uploaded>>;

using AccountChannel = Channel<AccountReply>;

// The document an upload was started from and its project as sent: the reply marks that document
// saved only while it still holds exactly that project.
struct UploadOrigin {
  std::uint64_t document_serial = 0;
  Project project;
};

struct AccountState {
  bool login_loaded = false;  // the stored login is read on the first frame
  Login login;                // its e-mail is what the form's Email field edits
  // The one worker whose reply is awaited; the window is busy while it is set.
  std::shared_ptr<AccountChannel> pending;
  std::optional<UploadOrigin> upload;  // with a pending upload
  std::string password;
  std::string code;
  json::Array cloud_projects;  // as the server sent them, in its order
  bool email_unconfirmed = false;
  std::optional<std::string> error;  // translated, shown in red
  std::optional<std::string> info;   // translated
  bool reset_mode = false;           // the form sets a new password with an emailed code
  bool terms_accepted = false;
};

}  // namespace velk
