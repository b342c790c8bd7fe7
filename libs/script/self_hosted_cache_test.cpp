#include "script/self_hosted_cache.h"

#include <gtest/gtest.h>

#include <array>

#include "script/engine.h"
#include "script/engine_build_id.h"
#include "script/prelude.h"

namespace velk {
namespace {

TEST(SelfHostedCache, IsUsedOnlyByTheLibraryThatCompiledIt) {
  static constexpr std::array<std::uint8_t, 3> bytes = {1, 2, 3};
  const EmbeddedSelfHostedCode code{.engine_build_id = "2b12", .bytes = bytes};
  EXPECT_EQ(fitting_code(code, "2b12").size(), 3u);
  EXPECT_TRUE(fitting_code(code, "2b13").empty());
  EXPECT_TRUE(fitting_code(code, "").empty());
  EXPECT_TRUE(fitting_code(EmbeddedSelfHostedCode{.bytes = bytes}, "").empty());
}

// The build compiled the code with the library this program loads, so engines start from it.
TEST(SelfHostedCache, FitsTheLoadedEngineAndStartsIt) {
  EXPECT_FALSE(engine_build_id().empty());
  EXPECT_EQ(embedded_self_hosted_code().engine_build_id, engine_build_id());
  EXPECT_FALSE(self_hosted_cache().empty());
  auto context = JsContext::create(EngineLimits{});
  ASSERT_TRUE(context) << context.error();
  EXPECT_EQ((*context)->evaluate("[3, 1, 2].sort().map(String).join('')").value(), "123");
}

// The prelude the build compiled fits this library; bytes that do not decode leave the text to be
// compiled, with the same result.
TEST(CompiledPrelude, FitsTheLoadedEngineAndBytesThatDoNotDecodeFallBackToTheText) {
  EXPECT_EQ(embedded_compiled_prelude().engine_build_id, engine_build_id());
  EXPECT_FALSE(compiled_prelude().empty());
  static constexpr std::array<std::uint8_t, 4> garbage = {9, 9, 9, 9};
  auto context = JsContext::create(EngineLimits{});
  ASSERT_TRUE(context) << context.error();
  EXPECT_EQ((*context)->evaluate_own("'from the text'", garbage).value(), "from the text");
  ASSERT_TRUE((*context)->define_function("__h", 2, 2, [](JsContext&, auto) { return std::string("null"); }));
  ASSERT_TRUE((*context)->define_function("__log", 1, 1, [](JsContext&, auto) { return std::string(); }));
  ASSERT_TRUE((*context)->evaluate_own(prelude_text(), compiled_prelude()));
  EXPECT_EQ((*context)->evaluate("typeof AddFrontPanel + ' ' + typeof NewForm").value(), "function function");
}

}  // namespace
}  // namespace velk
