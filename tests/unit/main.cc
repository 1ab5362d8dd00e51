// The entry of the unit tests. The child processes that the tests' code starts
// are this executable, which then takes the role that the product's entry
// would, with the product's own delegate.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/command_line.h"
#include "platform/engine/content_main.h"
#include "ulvo/app/ulvo_main_delegate.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv, argv + argc);
  const std::string role = std::string("--") + engine::kProcessTypeSwitch + '=';
  if (std::ranges::any_of(arguments, [&role](const std::string& argument) {
        return argument.starts_with(role);
      })) {
    base::CommandLine::Init(arguments);
    ulvo::UlvoMainDelegate delegate;
    return engine::ContentMain(delegate);
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
