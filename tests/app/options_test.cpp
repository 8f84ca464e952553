#include "app/options.h"

#include <gtest/gtest.h>

namespace zorbelix {
namespace {

TEST(Options, RecognisedAndRefused) {
    using Action = Options::Action;
    const struct {
        std::vector<std::string> arguments;
        Action action;
        const char* capture;
    } cases[] = {
        {{}, Action::Run, nullptr},
        {{"--help"}, Action::Help, nullptr},
        {{"--version"}, Action::Version, nullptr},
        {{"--capture", "shots"}, Action::Run, "shots"},
        {{"--capture=shots"}, Action::Run, "shots"},
        {{"--capture"}, Action::Usage, nullptr},
        {{"--colour"}, Action::Usage, nullptr},
        {{"XYZ"}, Action::Usage, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments[0]);
        const Options options = parseOptions(c.arguments);
        EXPECT_EQ(options.action, c.action);
        if (c.capture) {
            ASSERT_TRUE(options.captureDirectory);
            EXPECT_EQ(*options.captureDirectory, c.capture);
        }
    }
}

}  // namespace
}  // namespace zorbelix
