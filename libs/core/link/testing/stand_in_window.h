#pragma once
// A headless window for the link's tests: it owns one document (a project with its undo history,
// a file path, a changed flag) and answers requests on its own "interface thread" as the real
// window's logic step does.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "core/design/command_list.h"
#include "core/design/executor.h"
#include "core/io/project_files/project_file.h"
#include "core/io/project_files/project_path.h"
#include "core/json/text_source.h"
#include "core/json/writer.h"
#include "core/link/window_requests.h"
#include "core/parts/expand/load_project.h"
#include "core/util/atomic_write.h"

namespace velk::test {

class StandInWindow {
 public:
  explicit StandInWindow(Project project = new_project("Stand-in"), std::optional<std::string> path = std::nullopt)
      : path_(std::move(path)) {
    history_.project = std::move(project);
    thread_ = std::thread([this] { run(); });
  }
  ~StandInWindow() { close(); }

  // The window goes away: its end of the channel is released and nothing more is answered.
  void close() {
    if (!thread_.joinable()) return;
    channel_->close();
    stop_ = true;
    thread_.join();
    while (channel_->try_receive()) {
    }
  }

  RequestSender sender() const { return channel_; }
  RedrawHandle redraw() const {
    return [frames = frames_] { frames->fetch_add(1); };
  }
  int redraws() const { return frames_->load(); }

  // A modal dialog: requests wait in the channel while it is open.
  void block(bool blocked) { blocked_ = blocked; }
  void show_bazis_model(bool read_only) {
    std::lock_guard lock(mutex_);
    bazis_model_ = read_only;
  }
  // An edit made in the window itself; from a hook, on the interface thread, without the lock.
  void edit(const std::string& command, const json::Value& params) { (void)run_command(history_, command, params); }

  Project project() const {
    std::lock_guard lock(mutex_);
    return history_.project;
  }
  std::optional<std::string> path() const {
    std::lock_guard lock(mutex_);
    return path_;
  }
  bool dirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
  }
  // Runs on the interface thread before each request is served (an edit made in the window meanwhile).
  void before_serving(std::function<void(const std::string& command)> hook) {
    std::lock_guard lock(mutex_);
    hook_ = std::move(hook);
  }

  // Every request served, as "command params" in compact JSON.
  std::vector<std::string> served() const {
    std::lock_guard lock(mutex_);
    return served_;
  }

 private:
  void run() {
    while (!stop_) {
      if (blocked_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      std::optional<WindowRequest> request = channel_->receive(std::chrono::milliseconds(20));
      if (!request) continue;
      // A dialog opened while the request was on its way holds it too.
      while (blocked_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      // Its requester has answered its caller with the time-out already.
      if (std::chrono::steady_clock::now() > request->deadline) continue;
      LinkAnswer answer = serve(request->command, request->params);
      request->reply.send(std::move(answer));
    }
  }

  LinkAnswer serve(const std::string& command, const json::Value& params) {
    std::lock_guard lock(mutex_);
    if (hook_) hook_(command);
    served_.push_back(command + " " + json::to_compact(params));
    if (command == "window.info") {
      json::Object info;
      info.insert("dirty", json::Value(dirty_));
      info.insert("editable", json::Value(!bazis_model_));
      info.insert("name", json::Value(history_.project.name));
      info.insert("path", path_ ? json::Value(*path_) : json::Value(nullptr));
      return json::Value(std::move(info));
    }
    if (bazis_model_) return fail("the window shows a Bazis model, read-only — press “Make editable”");
    if (command == "save") return save(params);
    if (command == "project.get") return project_value();
    if (command == "project.replace") return replace(params);
    CommandReply reply = run_command(history_, command, params);
    if (!reply) return fail(reply.error().empty() ? fmt::format("command {} failed", command) : reply.error());
    if (!command_only_reads(command)) dirty_ = true;
    return reply;
  }

  LinkAnswer project_value() const {
    const std::string text = VELK_TRY(save_project(history_.project));
    return json::parse(text);
  }

  LinkAnswer save(const json::Value& params) {
    std::string target;
    if (const json::Value* p = params.find("path"); p != nullptr && p->is_string()) {
      if (!is_project_path(p->as_string())) return fail("a project is saved to a .velk file");
      target = p->as_string();
    } else if (path_ && is_project_path(*path_)) {
      target = *path_;
    } else {
      return fail("the project has no file yet: give a path or save it in the window (Ctrl+S)");
    }
    const std::string text = VELK_TRY(save_project(history_.project));
    VELK_TRY(write_atomically(target, text));
    path_ = target;
    dirty_ = false;
    return json::Value(target);
  }

  LinkAnswer replace(const json::Value& params) {
    const json::Value* text = params.find("project");
    if (text == nullptr || !text->is_string()) return fail("the “project” parameter is required");
    const json::Value current = VELK_TRY(project_value());
    const json::Value* base = params.find("base");
    if (base == nullptr || *base != current)
      return fail("the project in the window changed while the script ran (an edit or another tab) — run the script again");
    Project loaded = VELK_TRY(load_project(text->as_string()));
    VELK_TRY(replace_project(history_, std::move(loaded)));
    dirty_ = true;
    return json::Value(nullptr);
  }

  RequestSender channel_ = std::make_shared<RequestChannel>();
  std::shared_ptr<std::atomic<int>> frames_ = std::make_shared<std::atomic<int>>(0);
  mutable std::mutex mutex_;
  ProjectHistory history_;
  std::optional<std::string> path_;
  bool dirty_ = false;
  bool bazis_model_ = false;
  std::vector<std::string> served_;
  std::function<void(const std::string&)> hook_;
  std::atomic<bool> blocked_ = false, stop_ = false;
  std::thread thread_;
};

}  // namespace velk::test
