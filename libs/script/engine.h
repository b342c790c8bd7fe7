#pragma once
// A small adapter over the ECMAScript engine: one context with its own global, its limits, native
// functions, per-type host data, evaluation, the pending jobs, error texts and an interrupt. The
// engine's own headers are seen by engine.cpp only. A context is used only on the thread that made
// it; contexts of several threads may live in one process at once, one per thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "core/util/result.h"

namespace velk {

struct EngineLimits {
  // Script time of all evaluations together, the time of native calls counted at half its
  // length; past it the running evaluation ends, uncatchably. The time is the processor time of
  // the evaluating thread, so a busy machine does not shorten a script's run.
  std::chrono::milliseconds time_budget{10'000};
  // The engine's heap with the memory its strings and arrays hold.
  std::size_t heap_bytes = std::size_t{512} << 20;
};

// The texts a stopped evaluation reports.
std::string_view loop_limit_error();
std::string_view recursion_limit_error();
std::string_view stack_limit_error();
std::string_view memory_limit_error();

class JsContext;

// A native function gets the first arguments (at most its `max_args`) converted to strings by the
// language's ToString; it answers a string value or an error text, which is thrown into the
// script as a string.
using NativeFunction = std::function<Result<std::string>(JsContext&, std::span<const std::string>)>;

class JsContext {
 public:
  // A fresh context with the standard built-ins and nothing else: no I/O, no processes, no modules.
  // Its global is new, the engine under it the thread's warm one. Fails while another context of
  // the calling thread lives.
  static Result<std::unique_ptr<JsContext>> create(const EngineLimits& limits);
  // Makes the calling thread's warm engine ready, with the program's own text compiled, so that a
  // run started later pays only for its global; does nothing while a context of the thread lives.
  // `compiled`, when given, is that text as the build compiled it (see evaluate_own).
  static void prepare(std::string_view own_text, std::span<const std::uint8_t> compiled = {});
  // Starts the engine for the process, to be called while the process has no other thread: the
  // engine then starts without one of its own. Elsewhere the first context starts it. False when
  // the engine cannot start.
  static bool start_alone();
  ~JsContext();
  JsContext(const JsContext&) = delete;
  JsContext& operator=(const JsContext&) = delete;

  // A global function with the declared length, defined on the global when the script first
  // reaches its name.
  Status define_function(std::string_view name, unsigned length, unsigned max_args, NativeFunction fn);

  // Evaluates source text as a script without a source name. A string result comes back as its
  // text, any other result as none; a failure as its rendered text (a thrown string in double
  // quotes, an error object as "Name: message", a limit as its limit text).
  Result<std::optional<std::string>> evaluate(std::string_view source);

  // Evaluates the program's own text (the prelude) as evaluate does. Its functions run on the
  // script's behalf: an error raised in them is reported at the line of the script's call.
  // `compiled`, when given, is the text as the build compiled it with this engine's library: it is
  // decoded instead of compiling the text, which is compiled where the bytes do not decode.
  Result<std::optional<std::string>> evaluate_own(std::string_view source, std::span<const std::uint8_t> compiled = {});

  // Leaves the program's own text to run where the script first reaches a global it defines (or
  // lists the global's names), in this run's global, its time not counted as the script's; a run
  // that reaches none never runs it. The text's first run in an engine runs it at once, as
  // evaluate_own does, to learn the globals it defines.
  Status evaluate_own_on_demand(std::string_view source, std::span<const std::uint8_t> compiled = {});
  // Whether the program's own text has run in this context.
  bool own_text_ran() const;

  // The time each later evaluation may take.
  void set_time_budget(std::chrono::milliseconds budget);

  // Runs promise reactions and other pending jobs until none is left.
  Status run_jobs();

  // Ends the running evaluation at the next safe point; callable from any thread.
  void interrupt();

  // Host data, one slot per type.
  template <class T>
  void set_host(std::shared_ptr<T> data) { host_[std::type_index(typeid(T))] = std::move(data); }
  template <class T>
  T* host() const {
    const auto it = host_.find(std::type_index(typeid(T)));
    return it == host_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  struct Impl;

 private:
  explicit JsContext(std::unique_ptr<Impl> impl);
  static Result<std::unique_ptr<Impl>> start_engine();
  Result<std::optional<std::string>> evaluate_as(std::string_view source, const char* file);
  std::unique_ptr<Impl> impl_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> host_;
};

}  // namespace velk
