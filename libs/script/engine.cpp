#include "script/engine.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

#include <js/BuildId.h>
#include <js/CompilationAndEvaluation.h>
#include <js/Conversions.h>
#include <js/ErrorReport.h>
#include <js/HelperThreadAPI.h>
#include <js/Exception.h>
#include <js/experimental/JSStencil.h>
#include <js/Initialization.h>
#include <js/SavedFrameAPI.h>
#include <js/SourceText.h>
#include <js/Transcoding.h>
#include <js/friend/ErrorMessages.h>
#include <jsapi.h>
#include <jsfriendapi.h>

#include "core/i18n/message.h"
#include "core/util/heap_growth.h"
#include "core/json/writer.h"
#include "script/engine_build_id.h"
#include "script/own_text_options.h"
#include "script/self_hosted_cache.h"
#include "script/utf16.h"

namespace velk {

std::string_view loop_limit_error() {
  return "RuntimeLimitError: reached the maximum number of iteration loops on this execution";
}
std::string_view recursion_limit_error() {
  return "RuntimeLimitError: reached the maximum number of recursive calls on this execution";
}
std::string_view stack_limit_error() { return "RuntimeLimitError: reached the maximum stack size on this execution"; }
std::string_view memory_limit_error() { return msg("out of memory: the script used more than 512 MiB"); }

namespace {

// Code the engine compiled carries the build id of its library, so that the engine refuses code
// another build compiled.
bool library_build_id(JS::BuildIdCharVector* out) {
  static const std::string id = engine_build_id();
  return out->append(id.data(), id.size());
}

// The engine's background work (sweeping, freeing, off-thread compiles) runs on threads started
// when the first such task comes: a short run, a `velk script` process above all, never pays for
// starting the engine's own pool of one thread per processor.
class HelperThreads {
 public:
  static void dispatch(JS::DispatchReason) { pool().add_task(); }
  static std::size_t thread_count() { return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8); }
  static constexpr std::size_t stack_size = std::size_t{2} << 20;

 private:
  static HelperThreads& pool() {
    static HelperThreads* threads = new HelperThreads;  // never destroyed: its threads outlive main
    return *threads;
  }

  void add_task() {
    std::unique_lock lock(mutex_);
    ++pending_;
    if (idle_ == 0 && started_ < thread_count() && start_thread()) ++started_;
    lock.unlock();
    wake_.notify_one();
  }

  bool start_thread() {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setstacksize(&attr, stack_size);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread{};
    const bool made = pthread_create(&thread, &attr, &HelperThreads::work, this) == 0;
    pthread_attr_destroy(&attr);
    return made;
  }

  static void* work(void* self) {
    auto& pool = *static_cast<HelperThreads*>(self);
    std::unique_lock lock(pool.mutex_);
    for (;;) {
      ++pool.idle_;
      pool.wake_.wait(lock, [&] { return pool.pending_ > 0; });
      --pool.idle_;
      --pool.pending_;
      lock.unlock();
      JS::RunHelperThreadTask();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::size_t pending_ = 0;
  std::size_t idle_ = 0;
  std::size_t started_ = 0;
};

// The engine is started once per process and never shut down: contexts come and go on any thread.
// `alone` says that the process has no other thread yet.
bool engine_started(bool alone = false) {
  static const bool started = [alone] {
    // The engine's start asks for the process's creation time, a figure only its statistics use,
    // through a thread it starts to read /proc; a process that says it was restarted is spared the
    // thread. The environment is changed only while no other thread could be reading it.
    constexpr const char* restarted = "MOZ_APP_RESTART";
    const bool spared = alone && std::getenv(restarted) == nullptr && ::setenv(restarted, "1", 0) == 0;
    const bool initialised = JS_Init();
    if (spared) ::unsetenv(restarted);
    if (!initialised) return false;
    JS::SetHelperThreadTaskCallback(&HelperThreads::dispatch, HelperThreads::thread_count(), HelperThreads::stack_size);
    JS::SetProcessBuildIdOp(library_build_id);
    // The engine's helper threads must stop before its own static objects go.
    std::atexit([] { JS_ShutDown(); });
    return true;
  }();
  return started;
}

JSClass global_class = {"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};

bool resolve_run_global(JSContext* cx, JS::HandleObject obj, JS::HandleId id, bool* resolved);
bool enumerate_run_global(JSContext* cx, JS::HandleObject obj, JS::MutableHandleIdVector properties, bool enumerable_only);

// A run's global defines its native functions and runs the program's own text only when the script
// first reaches one of their names or lists the global's names: a run that uses none of them (an
// empty script) pays for neither. What is defined then is what an eager definition would have made.
bool may_resolve_run_global(const JSAtomState& names, jsid id, JSObject* maybe) {
  return id.isString() || JS_MayResolveStandardClass(names, id, maybe);
}

const JSClassOps run_global_ops = {nullptr, nullptr, nullptr, &enumerate_run_global, &resolve_run_global,
                                   &may_resolve_run_global, nullptr, nullptr, nullptr, JS_GlobalObjectTraceHook};
JSClass run_global_class = {"global", JSCLASS_GLOBAL_FLAGS, &run_global_ops};


// The watchdog asks every running context this often to look at its clock and its memory.
constexpr auto tick = std::chrono::milliseconds(10);
// Stack kept back from the engine for the native code it calls (bridge commands build parts).
constexpr std::size_t native_stack_reserve = std::size_t{1} << 20;

std::size_t thread_stack_size() {
  pthread_attr_t attr;
  std::size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* addr = nullptr;
    pthread_attr_getstack(&attr, &addr, &size);
    pthread_attr_destroy(&attr);
  }
  return std::clamp<std::size_t>(size, std::size_t{2} << 20, std::size_t{1} << 30);
}

// The process's resident memory; 0 when the system does not say.
std::size_t resident_bytes() {
  static const long page = ::sysconf(_SC_PAGESIZE);
  // Read with one system call into a buffer of the stack, from a file opened once: a stream would
  // allocate its own buffer each time, and opening the file again costs three calls for one.
  static const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128];
  const ssize_t got = ::pread(fd, text, sizeof text, 0);
  if (got <= 0) return 0;
  const char* end = text + got;
  const char* at = std::find(static_cast<const char*>(text), end, ' ');
  unsigned long resident = 0;
  if (at == end || std::from_chars(at + 1, end, resident).ec != std::errc()) return 0;
  return static_cast<std::size_t>(resident) * static_cast<std::size_t>(page);
}

// The processor time of the calling thread: the script's clock counts the work of its own thread,
// not the time a busy machine gave to other programs.
std::chrono::nanoseconds thread_time() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

std::string string_text(JSContext* cx, JSString* str) {
  const std::size_t length = JS_GetStringLength(str);
  std::vector<char16_t> units(length);
  if (!JS_CopyStringChars(cx, mozilla::Range<char16_t>(units.data(), length), str)) return {};
  return utf16_to_utf8(units);
}

}  // namespace

// One engine context with its watchdog, kept warm across runs on its thread: a run gets a fresh
// global (its own realm and compartment, its own built-ins), so no run sees another's state, and
// the program's own text is compiled once per engine and only instantiated in each run's global.
struct JsContext::Impl {
  JSContext* cx = nullptr;
  // The program's own texts compiled once, by their text.
  std::vector<std::pair<std::string, RefPtr<JS::Stencil>>> own_scripts;
  // A global no script sees, made with the engine: each run's global is a compartment of its own
  // in this global's zone, so that a run reuses the memory and the engine's per-zone code of the
  // runs before it instead of setting up a zone each time. Compartments share no object.
  std::unique_ptr<JS::PersistentRootedObject> home;

  // The run's state.
  std::unique_ptr<JS::PersistentRootedObject> global;
  JS::Realm* old_realm = nullptr;
  EngineLimits limits;
  struct Function {
    NativeFunction fn;
    unsigned max_args = 0;
    std::string name;
    unsigned length = 0;
    JSString* atom = nullptr;  // pinned: lives as long as the engine
    bool defined = false;
  };
  std::vector<Function> functions;
  // The program's own text waiting for the script to reach a global it defines, and whether it ran
  // in this run.
  struct OwnText {
    std::string_view source;
    std::span<const std::uint8_t> compiled;
    const std::unordered_set<JSString*>* names = nullptr;
  };
  std::optional<OwnText> own_pending;
  bool own_ran = false;
  std::atomic<bool> own_running{false};  // the script's clock stands still meanwhile
  // The globals each own text defines, by its text, learned at its first run in this engine.
  std::deque<std::pair<std::string, std::unordered_set<JSString*>>> own_names;  // a deque: pending texts point into it
  JsContext* owner = nullptr;
  // The engine's heap after the last collection between runs: what lies above it is mostly the
  // globals of the runs since.
  std::uint32_t heap_after_collection = 0;
  // A run stopped by a limit or out of memory may leave the engine part-way through its own work;
  // its engine is not kept for the next run.
  bool spoiled = false;

  // Watchdog state.
  std::mutex mutex;
  std::condition_variable wake;
  bool closing = false;
  std::atomic<bool> running{false};
  std::atomic<bool> interrupt_requested{false};
  std::chrono::nanoseconds started{};  // on the evaluating thread's processor clock
  std::chrono::steady_clock::duration host_time{};  // in the host's functions since then
  enum class StopReason { None, Time, Memory, Interrupt };
  StopReason stop = StopReason::None;
  std::thread watchdog;

  // The program's own text compiled once, by its text, or decoded from what the build compiled;
  // null with the engine's error pending.
  JS::Stencil* own_stencil(std::string_view source, const JS::CompileOptions& options,
                           std::span<const std::uint8_t> compiled) {
    auto known = std::find_if(own_scripts.begin(), own_scripts.end(), [&](const auto& s) { return s.first == source; });
    if (known != own_scripts.end()) return known->second.get();
    if (!compiled.empty()) {
      JS::Stencil* decoded = nullptr;
      const JS::TranscodeRange range(compiled.data(), compiled.size());
      if (JS::DecodeStencil(cx, JS::DecodeOptions(options), range, &decoded) == JS::TranscodeResult::Ok && decoded) {
        own_scripts.emplace_back(std::string(source), already_AddRefed<JS::Stencil>(decoded));
        return own_scripts.back().second.get();
      }
      JS_ClearPendingException(cx);
    }
    JS::SourceText<mozilla::Utf8Unit> text;
    if (!text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) return nullptr;
    RefPtr<JS::Stencil> stencil = JS::CompileGlobalScriptToStencil(cx, options, text);
    if (!stencil) return nullptr;
    own_scripts.emplace_back(std::string(source), std::move(stencil));
    return own_scripts.back().second.get();
  }

  // Defines a native function on the run's global now; false with the engine's error pending.
  bool define_native(std::size_t index) {
    Function& f = functions[index];
    if (f.defined) return true;
    f.defined = true;
    JS::RootedObject on(cx, *global);
    JSFunction* made = js::DefineFunctionWithReserved(cx, on, f.name.c_str(), &Impl::call_native, f.length, 0);
    if (!made) return false;
    js::SetFunctionNativeReserved(JS_GetFunctionObject(made), 0, JS::Int32Value(static_cast<int>(index)));
    return true;
  }

  // Instantiates and runs the program's own text in the run's global; false with the engine's
  // error pending.
  bool run_own(std::string_view source, std::span<const std::uint8_t> compiled, JS::MutableHandleValue value) {
    own_ran = true;
    JS::CompileOptions options(cx);
    set_own_options(options);
    JS::Stencil* stencil = own_stencil(source, options, compiled);
    if (stencil == nullptr) return false;
    JS::RootedScript script(cx, JS::InstantiateGlobalStencil(cx, JS::InstantiateOptions(options), stencil));
    return script && JS_ExecuteScript(cx, script, value);
  }

  // The pending own text, run where the script first needs it. Its time is the program's, not the
  // script's: the script's clock starts again after it.
  bool run_own_pending() {
    const OwnText own = *own_pending;
    own_pending.reset();
    const std::chrono::nanoseconds before = thread_time();
    JS::RootedValue ignored(cx);
    own_running = true;
    const bool ok = run_own(own.source, own.compiled, &ignored);
    own_running = false;
    started += thread_time() - before;
    return ok;
  }

  // The run's global is asked for a name it does not hold.
  bool resolve(JS::HandleObject obj, JS::HandleId id, bool* resolved) {
    if (!global || obj != *global || !id.isString()) return true;
    JSString* name = id.toString();
    for (std::size_t i = 0; i < functions.size(); ++i) {
      if (functions[i].atom != name || functions[i].defined) continue;
      if (!define_native(i)) return false;
      *resolved = true;
      return true;
    }
    if (!own_pending || !own_pending->names->contains(name)) return true;
    if (!run_own_pending()) return false;
    *resolved = true;
    return true;
  }

  // Everything the global would hold is made before its names are listed.
  bool complete(JS::HandleObject obj) {
    if (!global || obj != *global) return true;
    for (std::size_t i = 0; i < functions.size(); ++i)
      if (!define_native(i)) return false;
    return !own_pending || run_own_pending();
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      closing = true;
    }
    wake.notify_all();
    if (watchdog.joinable()) watchdog.join();
    if (cx) {
      end_run();
      memory_info.reset();
      home.reset();
      own_scripts.clear();
      JS_DestroyContext(cx);
    }
  }

  // Leaves the run's global for the collector; the engine stays ready for another run.
  void end_run() {
    if (global) JS::LeaveRealm(cx, old_realm);
    global.reset();
    functions.clear();
    own_pending.reset();
    own_ran = false;
    owner = nullptr;
    JS_ClearPendingException(cx);
  }

  // Idle once no evaluation started for a while: a warm engine between runs costs no wake-ups.
  // Only an idle watchdog is woken for an evaluation; a ticking one finds the next evaluation of a
  // run itself, so that runs that follow each other closely (an agent's scripts) wake no thread.
  static constexpr int quiet_ticks_before_idle = 50;
  bool idle = false;
  std::uint64_t evaluations = 0;  // started so far, counted under the lock
  void watch() {
    std::unique_lock lock(mutex);
    int quiet_ticks = 0;
    std::uint64_t seen = evaluations;
    while (!closing) {
      if (running.load() || evaluations != seen) {
        quiet_ticks = 0;
        seen = evaluations;
      } else if (++quiet_ticks > quiet_ticks_before_idle) {
        idle = true;
        wake.wait(lock);
        idle = false;
        quiet_ticks = 0;
        seen = evaluations;
        continue;
      }
      wake.wait_for(lock, tick);
      if (!closing && running.load()) JS_RequestInterruptCallback(cx);
    }
  }

  // The engine's memory figures as an object of getters that read them when asked: made once, in
  // the home global, since making one makes a function per figure.
  std::unique_ptr<JS::PersistentRootedObject> memory_info;

  std::size_t heap_in_use() {
    std::size_t bytes = JS_GetGCParameter(cx, JSGC_BYTES);
    JSAutoRealm in_home(cx, *home);
    if (!memory_info) {
      JSObject* info = js::gc::NewMemoryInfoObject(cx);
      if (!info) return bytes;
      memory_info = std::make_unique<JS::PersistentRootedObject>(cx, info);
    }
    JS::RootedObject info(cx, *memory_info);
    JS::RootedValue malloc_bytes(cx);
    if (JS_GetProperty(cx, info, "mallocBytes", &malloc_bytes) && malloc_bytes.isNumber())
      bytes += static_cast<std::size_t>(malloc_bytes.toNumber());
    return bytes;
  }

  // The elements of an array that is still in the young generation (one filled in a single loop
  // that makes no other object) are in none of the engine's figures until a collection moves the
  // array out; the process's resident memory shows them. When it has grown by more than the cap
  // over what lay outside the engine's figures at the evaluation's start or the last collection,
  // a collection makes the figures current. The host's memory (a project's parts) and other
  // threads' only bring that collection on: they never stop a script.
  // Marked at a run's first evaluation, not at each: reading the figures costs more than an empty
  // evaluation, and a mark grown stale meanwhile (the host's memory grew between a form's
  // clicks) costs at most one collection, after which the mark is current again.
  std::size_t outside_engine = 0;
  bool outside_engine_marked = false;
  void mark_outside_engine() {
    const std::size_t resident = resident_bytes();
    outside_engine = resident - std::min(resident, heap_in_use());
    outside_engine_marked = true;
  }

  // Only what is still reachable counts: the memory of earlier garbage (a stopped script's arrays,
  // say) stays in the engine's figures until a collection, which would stop the next script
  // whenever the watchdog happened to look. A full collection is not incremental, so it sweeps
  // on this thread and the figures are current when it returns.
  // Where the allocator copies a block that grows, the next growth of the largest block holds it
  // twice for a while, and no callback comes during the copy: that growth counts ahead. Only as much
  // as the script holds, since a growth the script brings is of one of its own blocks.
  bool over_heap_cap() {
    const std::size_t resident = resident_bytes();
    std::size_t in_use = heap_in_use();
    const std::size_t growth = growth_copy_bytes();
    if (in_use + std::min(growth, in_use) <= limits.heap_bytes &&
        resident + std::min(growth, resident - std::min(resident, outside_engine)) <= outside_engine + limits.heap_bytes)
      return false;
    JS_GC(cx);
    mark_outside_engine();
    in_use = heap_in_use();
    return in_use + std::min(growth, in_use) > limits.heap_bytes;
  }

  // The budget stands for the script's own looping: time spent in the host's functions (a design
  // command on a large project) counts at half its length, so that a loop of host calls still
  // ends; a long command alone does not use up the budget. The thread's processor time is read
  // here only, at the watchdog's tick: reading it is a system call, too slow for every host call.
  // The host's time is measured on the wall clock, so it is taken off at most at half the
  // processor time: a busy machine stretches it, and the clock must still go on.
  std::chrono::nanoseconds script_time() const {
    const std::chrono::nanoseconds spent = thread_time() - started;
    return spent - std::min<std::chrono::nanoseconds>(host_time, spent) / 2;
  }

  // False ends the evaluation; the engine raises nothing that a script could catch.
  static bool on_interrupt(JSContext* cx) {
    Impl& self = *static_cast<Impl*>(JS_GetContextPrivate(cx));
    if (!self.running.load()) return true;
    if (self.interrupt_requested.exchange(false)) self.stop = StopReason::Interrupt;
    else if (!self.own_running.load() && self.script_time() >= self.limits.time_budget) self.stop = StopReason::Time;
    else if (self.over_heap_cap()) self.stop = StopReason::Memory;
    return self.stop == StopReason::None;
  }

  // The arguments' texts and the answer's string are the host's work too.
  static bool call_native(JSContext* cx, unsigned argc, JS::Value* vp) {
    Impl& self = *static_cast<Impl*>(JS_GetContextPrivate(cx));
    const auto host_started = std::chrono::steady_clock::now();
    const bool ok = call_host(self, cx, argc, vp);
    self.host_time += std::chrono::steady_clock::now() - host_started;
    return ok;
  }

  static bool call_host(Impl& self, JSContext* cx, unsigned argc, JS::Value* vp) {
    JS::CallArgs args = JS::CallArgsFromVp(argc, vp);
    const Function& f = self.functions.at(js::GetFunctionNativeReserved(&args.callee(), 0).toInt32());
    std::vector<std::string> texts;
    for (unsigned i = 0; i < std::min(argc, f.max_args); ++i) {
      JS::RootedString s(cx, JS::ToString(cx, args[i]));
      if (!s) return false;
      texts.push_back(string_text(cx, s));
    }
    const Result<std::string> answer = f.fn(*self.owner, texts);
    const std::string& text = answer ? *answer : answer.error();
    JS::RootedString value(cx, JS_NewStringCopyUTF8N(cx, JS::UTF8Chars(text.data(), text.size())));
    if (!value) return false;
    if (!answer) {
      JS::RootedValue thrown(cx, JS::StringValue(value));
      JS_SetPendingException(cx, thrown);
      return false;
    }
    args.rval().setString(value);
    return true;
  }

  // One evaluation or job run under the clock.
  template <class Body>
  Result<bool> run(Body body) {
    stop = StopReason::None;
    interrupt_requested = false;
    started = thread_time();
    host_time = {};
    if (!outside_engine_marked) mark_outside_engine();
    bool was_idle = false;
    {
      // Under the lock, so that the watchdog cannot miss the start between its look and its wait.
      std::lock_guard lock(mutex);
      running = true;
      ++evaluations;
      was_idle = idle;
    }
    if (was_idle) wake.notify_all();
    const bool ok = body();
    if (stop != StopReason::None || JS_IsThrowingOutOfMemory(cx)) spoiled = true;
    Result<bool> result = ok ? Result<bool>(true) : fail(failure_text());
    running = false;
    return result;
  }

  std::string failure_text() {
    switch (stop) {
      case StopReason::Time: return std::string(loop_limit_error());
      case StopReason::Memory: return std::string(memory_limit_error());
      case StopReason::Interrupt: return std::string(msg("the script was stopped"));
      case StopReason::None: break;
    }
    if (JS_IsThrowingOutOfMemory(cx)) {
      JS_ClearPendingException(cx);
      return std::string(memory_limit_error());
    }
    JS::RootedValue thrown(cx);
    if (!JS_GetPendingException(cx, &thrown)) return std::string(msg("the script was stopped"));
    JS_ClearPendingException(cx);
    return render(thrown);
  }

  // The line of the nearest frame of the error's stack that is not the program's own text: where
  // the script called the prelude function that raised the error.
  std::optional<unsigned> script_line(JS::HandleObject error) {
    JS::RootedObject frame(cx, JS::ExceptionStackOrNull(error));
    constexpr auto skip = JS::SavedFrameSelfHosted::Exclude;
    while (frame) {
      JS::RootedString source(cx);
      if (JS::GetSavedFrameSource(cx, nullptr, frame, &source, skip) != JS::SavedFrameResult::Ok) return std::nullopt;
      if (string_text(cx, source) != own_source) {
        std::uint32_t line = 0;
        if (JS::GetSavedFrameLine(cx, nullptr, frame, &line, skip) != JS::SavedFrameResult::Ok || line == 0)
          return std::nullopt;
        return line;
      }
      JS::RootedObject parent(cx);
      if (JS::GetSavedFrameParent(cx, nullptr, frame, &parent, skip) != JS::SavedFrameResult::Ok) return std::nullopt;
      frame = parent;
    }
    return std::nullopt;
  }

  std::string render(JS::HandleValue thrown) {
    if (thrown.isString()) {
      std::string quoted;
      json::append_quoted(quoted, string_text(cx, thrown.toString()));
      return quoted;
    }
    unsigned line = 0;
    if (thrown.isObject()) {
      JS::RootedObject obj(cx, &thrown.toObject());
      if (JSErrorReport* report = JS_ErrorFromException(cx, obj)) {
        switch (report->errorNumber) {
          case JSMSG_OVER_RECURSED: return std::string(recursion_limit_error());
          case JSMSG_TOO_MANY_ARGUMENTS:
          case JSMSG_TOO_MANY_FUN_SPREADARGS: return std::string(stack_limit_error());
          case JSMSG_ALLOC_OVERFLOW:
          case JSMSG_OUT_OF_MEMORY: return std::string(memory_limit_error());
          default:
            line = report->filename != nullptr && std::string_view(report->filename) == own_source
                       ? script_line(obj).value_or(report->lineno)
                       : report->lineno;
        }
      }
    }
    JS::RootedString text(cx, JS::ToString(cx, thrown));
    if (!text) {
      JS_ClearPendingException(cx);
      return "uncaught exception";
    }
    std::string out = string_text(cx, text);
    if (line > 0) out += " (line " + std::to_string(line) + ")";
    return out;
  }
};

namespace {

bool resolve_run_global(JSContext* cx, JS::HandleObject obj, JS::HandleId id, bool* resolved) {
  if (!JS_ResolveStandardClass(cx, obj, id, resolved)) return false;
  if (*resolved) return true;
  return static_cast<JsContext::Impl*>(JS_GetContextPrivate(cx))->resolve(obj, id, resolved);
}

bool enumerate_run_global(JSContext* cx, JS::HandleObject obj, JS::MutableHandleIdVector properties, bool enumerable_only) {
  if (!static_cast<JsContext::Impl*>(JS_GetContextPrivate(cx))->complete(obj)) return false;
  return JS_NewEnumerateStandardClasses(cx, obj, properties, enumerable_only);
}

// The warm engine of the calling thread, while no run holds it. The engine allows one context per
// thread at a time.
thread_local std::unique_ptr<JsContext::Impl> warm_engine;
thread_local bool context_alive = false;

}  // namespace

JsContext::JsContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The engine goes back to its thread for the next run unless the run spoiled it.
JsContext::~JsContext() {
  impl_->end_run();
  context_alive = false;
  if (impl_->spoiled) return;
  // The old globals are garbage now. Collected once a few MiB of it gathered, the next runs
  // reuse the same memory, still mapped and in the caches, instead of touching new pages each.
  constexpr std::uint32_t kept_garbage = std::uint32_t{4} << 20;
  if (JS_GetGCParameter(impl_->cx, JSGC_BYTES) > impl_->heap_after_collection + kept_garbage) {
    JS_GC(impl_->cx);
    impl_->heap_after_collection = JS_GetGCParameter(impl_->cx, JSGC_BYTES);
  }
  warm_engine = std::move(impl_);
}

bool JsContext::start_alone() { return engine_started(true); }

Result<std::unique_ptr<JsContext::Impl>> JsContext::start_engine() {
  if (!engine_started()) return fail("the script engine cannot start");
  auto impl = std::make_unique<Impl>();
  // The built-in code the build compiled, else compiled here; a context whose decoding failed is
  // not used further.
  for (const std::span<const std::uint8_t> cache : {self_hosted_cache(), std::span<const std::uint8_t>()}) {
    // The heap cap covers the garbage-collected heap; the watchdog adds what strings and arrays
    // hold outside it. Each run sets its own cap.
    impl->cx = JS_NewContext(JS::DefaultHeapMaxBytes);
    if (!impl->cx) return fail("the script engine cannot make a context");
    if (!js::UseInternalJobQueues(impl->cx)) return fail("the script engine cannot start");
    if (JS::InitSelfHostedCode(impl->cx, JS::SelfHostedCache(cache.data(), cache.size()))) break;
    JS_DestroyContext(impl->cx);
    impl->cx = nullptr;
    if (cache.empty()) return fail("the script engine cannot start");
  }
  JSContext* cx = impl->cx;
  JS_SetContextPrivate(cx, impl.get());
  // The recursion limit is the native stack: leave the engine all of this thread's stack but a
  // reserve, so that deep plain recursion (20,000 calls and far more) runs and still ends cleanly.
  JS_SetNativeStackQuota(cx, thread_stack_size() - native_stack_reserve);
  // The optimising compiler starts late: compiling a function while thousands of its calls are on
  // the stack costs seconds, and hot loops still reach it after 100,000 rounds.
  JS_SetGlobalJitCompilerOption(cx, JSJITCOMPILER_ION_NORMAL_WARMUP_TRIGGER, 100'000);
  // Every run's code is new (its global is), so machine code made for it serves that run alone:
  // each stub and compile makes code writable and executable again, system calls that stop every
  // processor the process ran on, and the code dies with the run. What a run calls or loops over a
  // few times (the prelude's loops, a panel's properties) is interpreted without stubs; the
  // interpreter with stubs takes over after 100 rounds, the compiler after 1,000.
  JS_SetGlobalJitCompilerOption(cx, JSJITCOMPILER_BASELINE_INTERPRETER_WARMUP_TRIGGER, 100);
  JS_SetGlobalJitCompilerOption(cx, JSJITCOMPILER_BASELINE_WARMUP_TRIGGER, 1'000);
  // Collections come often (see the end of a run): the engine keeps the memory they free committed
  // for the next runs instead of giving it back and faulting it in again.
  JS_SetGCParameter(cx, JSGC_HIGH_FREQUENCY_TIME_LIMIT, 1u << 30);
  // Most of a run's objects are still young when it ends (the prelude's functions and records, a
  // panel's properties), and each young collection keeps those of the run going on: a young
  // generation of 1 MiB, not the engine's 256 KiB, is collected a quarter as often for about the
  // same work each time.
  JS_SetGCParameter(cx, JSGC_MIN_NURSERY_BYTES, std::uint32_t{1} << 20);
  if (!JS_AddInterruptCallback(cx, &Impl::on_interrupt)) return fail("the script engine cannot start");
  JS::RealmOptions home_options;
  JSObject* home = JS_NewGlobalObject(cx, &global_class, nullptr, JS::DontFireOnNewGlobalHook, home_options);
  if (!home) return fail("the script engine cannot make a global object");
  impl->home = std::make_unique<JS::PersistentRootedObject>(cx, home);
  Impl& d = *impl;
  d.watchdog = std::thread([&d] { d.watch(); });
  return impl;
}

Result<std::unique_ptr<JsContext>> JsContext::create(const EngineLimits& limits) {
  // The engine crashes on a second context of one thread; a second run must wait for the first.
  if (context_alive) return fail("the script engine is busy with another script on this thread");
  std::unique_ptr<Impl> impl = std::move(warm_engine);
  if (!impl) impl = VELK_TRY(start_engine());
  context_alive = true;
  JSContext* cx = impl->cx;
  std::unique_ptr<JsContext> self(new JsContext(std::move(impl)));
  Impl& d = *self->impl_;
  d.owner = self.get();
  d.limits = limits;
  d.spoiled = false;
  d.outside_engine_marked = false;
  JS_SetGCParameter(cx, JSGC_MAX_BYTES,
                    static_cast<std::uint32_t>(std::min<std::size_t>(limits.heap_bytes, UINT32_MAX)));
  JS::RealmOptions options;
  options.creationOptions().setNewCompartmentInExistingZone(*d.home);
  JSObject* global = JS_NewGlobalObject(cx, &run_global_class, nullptr, JS::FireOnNewGlobalHook, options);
  if (!global) {
    d.spoiled = true;
    return fail("the script engine cannot make a global object");
  }
  d.global = std::make_unique<JS::PersistentRootedObject>(cx, global);
  d.old_realm = JS::EnterRealm(cx, global);
  return self;
}

Status JsContext::define_function(std::string_view name, unsigned length, unsigned max_args, NativeFunction fn) {
  JSContext* cx = impl_->cx;
  const std::string id(name);
  // Defined on the global when the script first reaches it.
  JSString* atom = JS_AtomizeAndPinStringN(cx, id.data(), id.size());
  if (!atom) {
    JS_ClearPendingException(cx);
    return fail("the script engine refused the function " + id);
  }
  impl_->functions.push_back({std::move(fn), max_args, id, length, atom, false});
  return {};
}

Result<std::optional<std::string>> JsContext::evaluate(std::string_view source) { return evaluate_as(source, nullptr); }


void JsContext::prepare(std::string_view own_text, std::span<const std::uint8_t> compiled) {
  if (context_alive) return;
  if (!warm_engine) {
    auto started = start_engine();
    if (!started) return;
    warm_engine = std::move(*started);
  }
  Impl& d = *warm_engine;
  JSAutoRealm in_home(d.cx, *d.home);
  JS::CompileOptions options(d.cx);
  set_own_options(options);
  // A text that does not compile fails again, with its error, in the run that evaluates it.
  if (d.own_stencil(own_text, options, compiled) == nullptr) JS_ClearPendingException(d.cx);
}

Result<std::optional<std::string>> JsContext::evaluate_own(std::string_view source, std::span<const std::uint8_t> compiled) {
  Impl& d = *impl_;
  JSContext* cx = d.cx;
  JS::RootedValue value(cx);
  VELK_TRY(d.run([&] { return d.run_own(source, compiled, &value); }));
  if (!value.isString()) return std::optional<std::string>();
  return std::optional<std::string>(string_text(cx, value.toString()));
}

Status JsContext::evaluate_own_on_demand(std::string_view source, std::span<const std::uint8_t> compiled) {
  Impl& d = *impl_;
  JSContext* cx = d.cx;
  const auto known = std::find_if(d.own_names.begin(), d.own_names.end(), [&](const auto& n) { return n.first == source; });
  if (known != d.own_names.end()) {
    d.own_pending = Impl::OwnText{source, compiled, &known->second};
    return {};
  }
  // The text's first run in this engine runs it now and learns the globals it defines: the names
  // it adds to those the global lists (what it assigns on the global is enumerable).
  bool eager = false;
  const auto listed = [&](std::unordered_set<JSString*>& into) {
    JS::RootedObject global(cx, *d.global);
    JS::Rooted<JS::IdVector> ids(cx, JS::IdVector(cx));
    if (!JS_Enumerate(cx, global, &ids)) return false;
    for (const jsid& id : ids) {
      if (!id.isString()) continue;
      const std::string name = string_text(cx, id.toString());
      // A name's atom is found again by its text; one beyond ASCII keeps the text eager.
      if (!std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        eager = true;
        continue;
      }
      JSString* pinned = JS_AtomizeAndPinStringN(cx, name.data(), name.size());
      if (!pinned) return false;
      into.insert(pinned);
    }
    return true;
  };
  std::unordered_set<JSString*> before, after;
  if (!listed(before)) {
    JS_ClearPendingException(cx);
    return fail(std::string(memory_limit_error()));
  }
  VELK_TRY(evaluate_own(source, compiled));
  if (!listed(after)) {
    JS_ClearPendingException(cx);
    return fail(std::string(memory_limit_error()));
  }
  for (JSString* name : before) after.erase(name);
  if (eager) return {};
  d.own_names.emplace_back(std::string(source), std::move(after));
  return {};
}

bool JsContext::own_text_ran() const { return impl_->own_ran; }

Result<std::optional<std::string>> JsContext::evaluate_as(std::string_view source, const char* file) {
  JSContext* cx = impl_->cx;
  JS::CompileOptions options(cx);
  if (file != nullptr) options.setFile(file);
  JS::SourceText<mozilla::Utf8Unit> text;
  if (!text.init(cx, source.data(), source.size(), JS::SourceOwnership::Borrowed)) {
    JS_ClearPendingException(cx);
    return fail(std::string(memory_limit_error()));
  }
  JS::RootedValue value(cx);
  VELK_TRY(impl_->run([&] { return JS::Evaluate(cx, options, text, &value); }));
  if (!value.isString()) return std::optional<std::string>();
  return std::optional<std::string>(string_text(cx, value.toString()));
}

void JsContext::set_time_budget(std::chrono::milliseconds budget) { impl_->limits.time_budget = budget; }

Status JsContext::run_jobs() {
  JSContext* cx = impl_->cx;
  // A job that throws rejects its promise; only a stopped job fails the run.
  VELK_TRY(impl_->run([&] {
    js::RunJobs(cx);
    return impl_->stop == Impl::StopReason::None;
  }));
  return {};
}

void JsContext::interrupt() {
  impl_->interrupt_requested = true;
  JS_RequestInterruptCallback(impl_->cx);
}

}  // namespace velk
