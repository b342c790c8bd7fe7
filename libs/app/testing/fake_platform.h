#pragma once
// The tests' platform (test_platform.h) and `FakeApp`, an App on it built as the program builds its
// own.
#include <memory>

#include "app/app.h"
#include "app/testing/test_platform.h"

namespace velk::test {

struct FakeApp {
  std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
  App app = make_app_state(platform);
};

}  // namespace velk::test
