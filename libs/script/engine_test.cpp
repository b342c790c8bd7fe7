#include "script/engine.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/util/testing/thread_time.h"

namespace velk {
namespace {

std::unique_ptr<JsContext> make_context(EngineLimits limits = {}) {
  auto context = JsContext::create(limits);
  EXPECT_TRUE(context) << context.error();
  return std::move(*context);
}

Result<std::optional<std::string>> eval(JsContext& cx, std::string_view source) { return cx.evaluate(source); }

TEST(JsContext, EvaluatesModernAndOldScriptsAndGivesStringResults) {
  auto cx = make_context();
  EXPECT_EQ(eval(*cx, "class A { get x() { return 2n ** 64n; } }; let f = (a) => `${a.x}`; f(new A())").value(),
            "18446744073709551616");
  EXPECT_EQ(eval(*cx, "var o = new Proxy({}, {get: function (t, k) { return k + '!'; }}); o.hi").value(), "hi!");
  EXPECT_EQ(eval(*cx, "1 + 1").value(), std::nullopt);
  // Nothing of the outside world is there.
  EXPECT_EQ(eval(*cx, "[typeof print, typeof load, typeof os, typeof require, typeof quit].join()").value(),
            "undefined,undefined,undefined,undefined,undefined");
  // Source text is taken with its length: a NUL inside is part of it.
  EXPECT_EQ(eval(*cx, std::string_view("'a\0b'.length + ''", 17)).value(), "3");
}

TEST(JsContext, RendersWhatAScriptThrows) {
  auto cx = make_context();
  struct Case {
    std::string_view source, error;
  };
  for (const Case& c : {
           Case{R"(throw "say \"hi\"\\ \n")", R"("say \"hi\"\\ \n")"},
           Case{"throw new TypeError('bad')", "TypeError: bad (line 1)"},
           Case{"\n\nundefinedFunction()", "ReferenceError: undefinedFunction is not defined (line 3)"},
           Case{"throw 42", "42"},
       }) {
    auto r = eval(*cx, c.source);
    ASSERT_FALSE(r) << c.source;
    EXPECT_EQ(r.error(), c.error);
  }
  auto syntax = eval(*cx, "x y");
  ASSERT_FALSE(syntax);
  EXPECT_TRUE(syntax.error().starts_with("SyntaxError: ")) << syntax.error();
  // The context stays usable after a failure.
  EXPECT_EQ(eval(*cx, "'ok'").value(), "ok");
}

TEST(JsContext, NativeFunctionsGetStringArgumentsAndThrowTheirErrorsAsStrings) {
  auto cx = make_context();
  std::vector<std::string> seen;
  ASSERT_TRUE(cx->define_function("echo", 2, 2, [&](JsContext&, std::span<const std::string> args) -> Result<std::string> {
    seen.assign(args.begin(), args.end());
    if (!args.empty() && args[0] == "fail") return fail("it failed “here”");
    return std::string(args.empty() ? "" : args[0]) + "|" + std::to_string(args.size());
  }));
  EXPECT_EQ(eval(*cx, "echo.length + ''").value(), "2");
  EXPECT_EQ(eval(*cx, "echo({toString: function () { return 'Привет'; }}, 2, 3)").value(), "Привет|2");
  EXPECT_EQ(seen, (std::vector<std::string>{"Привет", "2"}));
  EXPECT_EQ(eval(*cx, "echo()").value(), "|0");
  EXPECT_EQ(eval(*cx, "try { echo('fail') } catch (e) { typeof e + ':' + e }").value(), "string:it failed “here”");
  EXPECT_EQ(eval(*cx, "echo('fail')").error(), "\"it failed “here”\"");
  // A conversion that throws makes the call throw that error.
  EXPECT_EQ(eval(*cx, "try { echo({toString: function () { throw 'no'; }}) } catch (e) { e }").value(), "no");
}

TEST(JsContext, HostDataIsKeptPerTypeAndDroppedWithTheContext) {
  auto shared = std::make_shared<int>(7);
  {
    auto cx = make_context();
    cx->set_host(shared);
    cx->set_host(std::make_shared<std::string>("text"));
    ASSERT_NE(cx->host<int>(), nullptr);
    EXPECT_EQ(*cx->host<int>(), 7);
    EXPECT_EQ(*cx->host<std::string>(), "text");
    EXPECT_EQ(cx->host<double>(), nullptr);
    EXPECT_EQ(shared.use_count(), 2);
  }
  EXPECT_EQ(shared.use_count(), 1);
}

TEST(JsContext, RunsPendingJobsOnlyWhenAsked) {
  auto cx = make_context();
  ASSERT_TRUE(eval(*cx, "var done = 'no'; Promise.resolve(1).then(function (v) { done = 'yes ' + v; });"));
  EXPECT_EQ(eval(*cx, "done").value(), "no");
  ASSERT_TRUE(cx->run_jobs());
  EXPECT_EQ(eval(*cx, "done").value(), "yes 1");
  // A rejected promise is not a failure of the jobs.
  ASSERT_TRUE(eval(*cx, "Promise.reject('x'); (async function () { throw 1; })();"));
  EXPECT_TRUE(cx->run_jobs());
}

TEST(JsContext, TheTimeBudgetEndsALoopThatCatchesEverything) {
  EngineLimits limits;
  limits.time_budget = std::chrono::milliseconds(30);
  auto cx = make_context(limits);
  for (const std::string_view source : {"for (;;) {}", "for (;;) { try { for (;;) {} } catch (e) {} finally { } }"}) {
    auto r = eval(*cx, source);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), loop_limit_error());
  }
  // Each evaluation has a budget of its own.
  EXPECT_EQ(eval(*cx, "'after'").value(), "after");
  ASSERT_TRUE(eval(*cx, "Promise.resolve().then(function () { for (;;) {} })"));
  EXPECT_EQ(cx->run_jobs().error(), loop_limit_error());
}

// Works on this thread until it has had `length` of processor time.
void busy_for(std::chrono::nanoseconds length) {
  const auto until = test::thread_time() + length;
  while (test::thread_time() < until) {
  }
}

TEST(JsContext, TimeInTheHostsFunctionsCountsAtHalfItsLength) {
  EngineLimits limits;
  limits.time_budget = std::chrono::milliseconds(400);
  auto cx = make_context(limits);
  // Six host calls of 80 ms each: past the budget in all, within it at half their length.
  ASSERT_TRUE(cx->define_function("slow", 0, 0, [](JsContext&, std::span<const std::string>) -> Result<std::string> {
    busy_for(std::chrono::milliseconds(80));
    return std::string("ok");
  }));
  EXPECT_EQ(eval(*cx, "var n = 0; for (var i = 0; i < 6; i++) if (slow() == 'ok') n++; n + ''").value(), "6");
  // A loop of host calls alone ends at the budget.
  EXPECT_EQ(eval(*cx, "for (;;) slow();").error(), loop_limit_error());
  // The script's own looping still ends at the budget.
  EXPECT_EQ(eval(*cx, "slow(); for (;;) {}").error(), loop_limit_error());
}

// The limits below are about depth and memory, so the clock is given room even on a busy machine.
EngineLimits roomy(std::size_t heap_bytes = EngineLimits{}.heap_bytes) {
  EngineLimits limits;
  limits.time_budget = std::chrono::minutes(2);
  limits.heap_bytes = heap_bytes;
  return limits;
}

TEST(JsContext, DeepRecursionRunsAndEndlessRecursionIsTheRecursionLimit) {
  auto cx = make_context(roomy());
  EXPECT_EQ(eval(*cx, "function f(n) { return n == 0 ? 0 : 1 + f(n - 1); } f(20000) + ''").value(), "20000");
  EXPECT_EQ(eval(*cx, "function g() { return g() + 1; } g()").error(), recursion_limit_error());
  EXPECT_EQ(eval(*cx, "Math.max.apply(null, new Array(10000000))").error(), stack_limit_error());
  EXPECT_EQ(eval(*cx, "Math.max(...new Array(10000000))").error(), stack_limit_error());
}

TEST(JsContext, TheHeapCapEndsARunawayScriptAndTheContextLivesOn) {
  auto cx = make_context(roomy(std::size_t{64} << 20));
  // Each runaway keeps what it made in its own function, so it is garbage once the script is stopped.
  EXPECT_EQ(eval(*cx, "(function () { var s = 'x'; for (;;) s += s; })()").error(), memory_limit_error());
  // Array elements and buffers held outside the collected heap count too.
  for (const std::string_view source : {"(function () { var a = []; for (;;) a.push(new Array(1 << 17).fill(a.length)); })()",
                                        "(function () { var a = []; for (;;) a.push(new Uint8Array(1 << 20).fill(1)); })()",
                                        // One array filled in one go, which makes no other object.
                                        "(function () { var a = new Array(2e7).fill(1.5); return a.length; })()"}) {
    auto r = eval(*cx, source);
    ASSERT_FALSE(r) << source;
    EXPECT_EQ(r.error(), memory_limit_error()) << source;
  }
  // The garbage of the stopped scripts does not count against the next one: 24 MiB kept and
  // written over for a while (the watchdog looks many times) is well under the cap.
  auto alive = eval(*cx,
                    "var keep = []; for (var i = 0; i < 24; i++) keep.push(new Uint8Array(1 << 20));"
                    "for (var round = 1; round <= 40; round++) for (var b of keep) b.fill(round);"
                    "keep = null; 'alive'");
  ASSERT_TRUE(alive) << alive.error();
  EXPECT_EQ(*alive, "alive");
}

TEST(JsContext, AnInterruptFromAnotherThreadStopsTheEvaluation) {
  auto cx = make_context();
  ASSERT_TRUE(cx->define_function("started", 0, 0, [](JsContext& c, std::span<const std::string>) -> Result<std::string> {
    c.interrupt();
    return std::string();
  }));
  EXPECT_EQ(eval(*cx, "started(); for (;;) {}").error(), "the script was stopped");
}

// The thread's engine serves one context after another, each with a fresh global and its own heap
// cap; a second context while one lives is refused, not a crash.
TEST(JsContext, ContextsOfOneThreadComeOneAfterAnotherWithFreshGlobals) {
  auto first = make_context();
  ASSERT_TRUE(eval(*first, "var x = 'first'; Object.prototype.mark = 1;"));
  EXPECT_FALSE(JsContext::create({}));
  EXPECT_EQ(eval(*first, "x + ({}).mark").value(), "first1");
  first.reset();
  auto second = make_context();
  EXPECT_EQ(eval(*second, "typeof x + typeof ({}).mark").value(), "undefinedundefined");
  second.reset();
  // 96 MiB kept and written over for a while, so that the watchdog looks many times.
  const std::string_view fill =
      "(function () { var a = []; for (var i = 0; i < 96; i++) a.push(new Uint8Array(1 << 20));"
      "for (var round = 1; round <= 20; round++) for (var b of a) b.fill(round); return '' + a.length; })()";
  for (const std::size_t cap : {std::size_t{64} << 20, EngineLimits{}.heap_bytes, std::size_t{64} << 20}) {
    auto cx = make_context(roomy(cap));
    auto r = eval(*cx, fill);
    if (cap < (std::size_t{96} << 20)) {
      ASSERT_FALSE(r) << cap;
      EXPECT_EQ(r.error(), memory_limit_error());
    } else {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(*r, "96");
    }
    // The context lives on after its cap stopped a run; the next context gets a sound engine.
    auto after = eval(*cx, "'after'");
    ASSERT_TRUE(after) << after.error();
    EXPECT_EQ(*after, "after");
  }
}

TEST(JsContext, ContextsOnSeveralThreadsRunAtOnce) {
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&results, i] {
      auto cx = JsContext::create({});
      if (!cx) return;
      auto r = (*cx)->evaluate("var s = 0; for (var k = 0; k < 100000; k++) s += k; '' + s");
      results[i] = r && *r ? **r : "failed";
    });
  for (std::thread& t : threads) t.join();
  for (const std::string& r : results) EXPECT_EQ(r, "4999950000");
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// A prepared engine serves the next context, its own text compiled; a text that does not compile
// fails in the run that evaluates it, and preparing while a context lives changes nothing.
TEST(JsContext, PreparedEngineServesTheNextRun) {
  JsContext::prepare("var prepared = 'yes'; prepared");
  JsContext::prepare("(");
  {
    auto cx = make_context();
    EXPECT_EQ(cx->evaluate_own("var prepared = 'yes'; prepared").value(), "yes");
    EXPECT_EQ(cx->evaluate_own("(").error().rfind("SyntaxError", 0), 0u) << cx->evaluate_own("(").error();
    JsContext::prepare("var other = 1;");
    EXPECT_EQ(cx->evaluate("typeof prepared").value(), "string");
  }
  auto next = make_context();
  EXPECT_EQ(next->evaluate("typeof prepared").value(), "undefined");
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

// The program's own text runs where a script first needs it, and each run's global is new: what a
// run changes in the text's objects or in the built-ins is never seen by the next.
TEST(JsContext, TheOwnTextRunsOnDemandAndNoRunSeesAnothersState) {
  const std::string_view own = "(function (g) { g.Thing = { n: 1 }; g.bump = function () { return ++g.Thing.n; }; })(this);";
  const auto run = [&](std::string_view script) -> std::string {
    auto cx = make_context();
    int calls = 0;
    EXPECT_TRUE(cx->define_function("native", 0, 0, [&](JsContext&, std::span<const std::string>) -> Result<std::string> {
      ++calls;
      return std::string("n");
    }));
    EXPECT_TRUE(cx->evaluate_own_on_demand(own));
    auto r = cx->evaluate(script);
    if (!r) return "error: " + r.error();
    return r->value_or("") + (cx->own_text_ran() ? " ran" : " not run") + (calls > 0 ? " called" : "");
  };
  // The first run of the text in an engine runs it at once.
  EXPECT_EQ(run("'' + Thing.n"), "1 ran");
  struct Case {
    std::string_view script;
    std::string want;
  };
  for (const Case& c : {
           Case{"'' + typeof nothingHere", "undefined not run"},
           Case{"'' + Thing.n + bump() + Thing.n", "122 ran"},
           Case{"Thing.n = 99; Object.prototype.leak = 1; bump = null; String.prototype.trim = null; 'changed'", "changed ran"},
           Case{"'' + Thing.n + typeof ({}).leak + typeof bump + typeof ''.trim", "1undefinedfunctionfunction ran"},
           Case{"'' + Object.keys(this).sort()", "Thing,bump ran"},
           Case{"'' + Object.getOwnPropertyNames(this).includes('native')", "true ran"},
           Case{"'' + ('Thing' in this) + this.hasOwnProperty('bump')", "truetrue ran"},
           Case{"var Thing; '' + typeof Thing", "object ran"},
           Case{"var bump = 5; '' + bump + Thing.n", "51 ran"},
           Case{"'' + typeof native + native()", "functionn not run called"},
           Case{"Thing = 7; '' + Thing + typeof bump", "7function ran"},
       }) {
    EXPECT_EQ(run(c.script), c.want) << c.script;
  }
}

// The own text's time is not the script's: a budget smaller than it still lets the script run.
TEST(JsContext, TheOwnTextRunOnDemandIsNotTheScriptsTime) {
  const std::string own = "(function (g) { var s = 0; for (var i = 0; i < 3e7; i++) s += i; g.Sum = s; })(this);";
  {
    auto cx = make_context();
    ASSERT_TRUE(cx->evaluate_own_on_demand(own));
  }
  auto cx = make_context(EngineLimits{.time_budget = std::chrono::milliseconds(5)});
  ASSERT_TRUE(cx->evaluate_own_on_demand(own));
  auto r = cx->evaluate("'' + (Sum > 0)");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(*r, "true");
}

}  // namespace
}  // namespace velk
