/*
 * Table-driven tests of parseOptions, and of choosePrintCommand, which picks the print command
 * from the parsed options or the environment. Each test lists argument vectors with the expected
 * outcome: the Action, the capture directory, the split print command, the graphics setting, or
 * the scale style and its problem text. Each loop parses its case and compares the Options fields.
 * Refused input gives Action::Usage.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace zorbelix {
namespace {

TEST(Options, RecognisedAndRefused) {
    using Action = Options::Action;
    // A null capture means the case does not check captureDirectory at all. The table also fixes
    // the command rules: "import" and "export" give Action::Command. An option before a command is
    // refused, and so is an unknown word before one.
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
        {{"import", "prices.csv", "XYZ"}, Action::Command, nullptr},
        {{"export"}, Action::Command, nullptr},  // the command says what is missing
        {{"--capture", "shots", "export", "XYZ"}, Action::Usage, nullptr},
        {{"XYZ", "export"}, Action::Usage, nullptr},
    };
    for (const auto& c : cases) {
        // The cases have no names, so each is traced by its last argument, or "(none)" for the
        // empty list.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.back());
        const Options options = parseOptions(c.arguments);
        EXPECT_EQ(options.action, c.action);
        if (c.capture) {
            // The ASSERT ends this case before an empty optional would be dereferenced.
            ASSERT_TRUE(options.captureDirectory);
            EXPECT_EQ(*options.captureDirectory, c.capture);
        }
    }
}

// --printer wins over ZORBELIX_PRINTER; an empty setting means the printer file.
TEST(Options, PrintCommandFromTheOptionOrTheEnvironment) {
    using Action = Options::Action;
    using Words = std::vector<std::string>;
    const struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* environment;  // null: unset
        Action action;
        // This is the command after splitting. Quotes group words and are dropped, so 'Office
        // Laser' becomes one word.
        Words command;
    } cases[] = {
        {"neither", {}, nullptr, Action::Run, {}},
        {"the environment", {}, "lp -d 'Office Laser'", Action::Run, {"lp", "-d", "Office Laser"}},
        {"the option", {"--printer", "lp -d A"}, nullptr, Action::Run, {"lp", "-d", "A"}},
        {"the option with =", {"--printer=lp -d A"}, nullptr, Action::Run, {"lp", "-d", "A"}},
        {"the option wins", {"--printer", "lpr"}, "lp -d B", Action::Run, {"lpr"}},
        {"an empty option sets the environment aside", {"--printer="}, "lp", Action::Run, {}},
        {"an empty environment", {}, "", Action::Run, {}},
        {"an unmatched quote in the option", {"--printer", "lp -d 'A"}, nullptr, Action::Usage, {}},
        {"an unmatched quote in the environment", {}, "lp \"A", Action::Usage, {}},
        {"a broken environment under a good option",
         {"--printer", "lp"},
         "lp 'A",
         Action::Run,
         {"lp"}},
        {"the option without its command", {"--printer"}, nullptr, Action::Usage, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Options options = parseOptions(c.arguments);
        Words command;
        // choosePrintCommand runs only for Action::Run, so a refused case keeps an empty command.
        // The environment is passed as given, and may be null.
        if (options.action == Action::Run) command = choosePrintCommand(options, c.environment);
        EXPECT_EQ(options.action, c.action);
        EXPECT_EQ(command, c.command);
        if (c.action == Action::Usage) {
            // Every refused case must also carry a non-empty problem text.
            EXPECT_NE(options.problem, "");
        }
    }
}

TEST(Options, GraphicsWay) {
    const struct {
        std::vector<std::string> arguments;
        std::optional<GraphicsSetting> graphics;  // nullopt: refused with the usage
    } cases[] = {
        {{"--graphics", "sixel"}, GraphicsSetting::Sixel},
        {{"--graphics=kitty"}, GraphicsSetting::Kitty},
        {{"--graphics", "auto", "--capture", "shots"}, GraphicsSetting::Auto},
        {{"--capture", "shots", "--graphics=ascii"}, GraphicsSetting::Ascii},
        {{"--graphics", "BRAILLE"}, std::nullopt},
        {{"--graphics="}, std::nullopt},
        {{"--graphics"}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Every case here has at least one argument, so back() is always valid.
        SCOPED_TRACE(c.arguments.back());
        const Options options = parseOptions(c.arguments);
        EXPECT_EQ(options.action, c.graphics ? Options::Action::Run : Options::Action::Usage);
        // Both sides are optionals, so a refused case must leave graphics empty.
        EXPECT_EQ(options.graphics, c.graphics);
    }
}

// The table shows that the default is Classic and that matching is case-sensitive: "FIT" is
// refused.
TEST(Options, ValueScale) {
    const struct {
        std::vector<std::string> arguments;
        std::optional<ScaleStyle> scale;  // nullopt: refused with the usage
    } cases[] = {
        {{}, ScaleStyle::Classic},
        {{"--scale", "fit"}, ScaleStyle::Fit},
        {{"--scale=classic"}, ScaleStyle::Classic},
        {{"--scale", "fit", "--graphics", "braille"}, ScaleStyle::Fit},
        {{"--scale", "FIT"}, std::nullopt},
        {{"--scale"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "none" : c.arguments.back());
        const Options options = parseOptions(c.arguments);
        EXPECT_EQ(options.action, c.scale ? Options::Action::Run : Options::Action::Usage);
        if (c.scale) {
            EXPECT_EQ(options.scale, *c.scale);
        } else {
            // The problem text must match exactly, both for a missing value and for an unknown
            // one.
            EXPECT_EQ(options.problem, "--scale needs classic or fit");
        }
    }
}

}  // namespace
}  // namespace zorbelix
