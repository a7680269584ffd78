/*
 * Checks how CommandLine turns arguments, environment variables and the program's own path into an
 * outcome (Run, Help or Error) with options or a message. The parse() helper feeds it a made-up
 * environment through a lookup function, so the variables of the machine running the tests do not
 * matter. The tests go from defaults through explicit options to rejected input; the last one
 * needs real folders, since the search for the resource pack depends on what exists on disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>

#include "CommandLine.h"

namespace {

// The lambda holds its own copy of the map, so the lookup stays valid after this function returns.
// A missing name gives nullopt, which keeps an unset variable distinct from one set to an empty
// text.
CommandLine::Environment environmentOf(std::map<std::string, std::string> variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

const std::map<std::string, std::string> kHomeOnly = {{"HOME", "/home/player"}};

// The fixed program path explains the expected resource folder: for /opt/namako/bin/namako the
// default is the Resources folder beside bin, /opt/namako/Resources.
CommandLine parse(std::vector<std::string> args, std::map<std::string, std::string> variables = kHomeOnly) {
    return CommandLine::parse(args, environmentOf(variables), "/opt/namako/bin/namako");
}

}  // namespace

TEST(CommandLineTest, DefaultsComeFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> variables;
        std::string dataDir;
        eng::LanguageType language;
        std::string resourcesDir;
    };
    // The rows fix the order of precedence: XDG_DATA_HOME goes before HOME, LC_ALL before LANG,
    // and NAMAKO_RESOURCES before the program's path. With LANG zh_TW and LC_ALL ja_JP the result
    // is therefore Japanese. A locale that is neither Japanese nor Chinese, such as fr_FR, also
    // gives Japanese.
    const Case cases[] = {
        {kHomeOnly, "/home/player/.local/share/namako", eng::LanguageType::Japanese, "/opt/namako/Resources"},
        {{{"HOME", "/home/p"}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/namako", eng::LanguageType::Japanese,
         "/opt/namako/Resources"},
        {{{"HOME", "/h"}, {"LANG", "zh_CN.UTF-8"}}, "/h/.local/share/namako", eng::LanguageType::Chinese,
         "/opt/namako/Resources"},
        {{{"HOME", "/h"}, {"LANG", "zh_TW.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "/h/.local/share/namako",
         eng::LanguageType::Japanese, "/opt/namako/Resources"},
        {{{"HOME", "/h"}, {"LANG", "en_US.UTF-8"}, {"LC_ALL", "zh_HK.UTF-8"}}, "/h/.local/share/namako",
         eng::LanguageType::Chinese, "/opt/namako/Resources"},
        {{{"HOME", "/h"}, {"LANG", "fr_FR.UTF-8"}, {"NAMAKO_RESOURCES", "/pack"}}, "/h/.local/share/namako",
         eng::LanguageType::Japanese, "/pack"},
    };
    for (const Case& c : cases) {
        CommandLine line = parse({}, c.variables);
        ASSERT_EQ(line.outcome(), CommandLine::Outcome::Run) << line.error();
        EXPECT_EQ(line.options().dataDir, c.dataDir);
        EXPECT_EQ(line.options().language, c.language) << c.dataDir;
        EXPECT_EQ(line.options().resourcesDir, c.resourcesDir);
        EXPECT_FLOAT_EQ(line.options().scale, 1.5f);
        EXPECT_FALSE(line.options().seed.has_value());
        EXPECT_FALSE(line.options().amazon);
        EXPECT_FALSE(line.options().headless);
    }
}

TEST(CommandLineTest, ReadsEveryOption) {
    // Values are given both as a separate argument and after an equals sign. The seed 4294967295
    // is the largest 32-bit unsigned number, and --resources must beat the NAMAKO_RESOURCES set
    // here.
    CommandLine line = parse({"--data", "/tmp/d", "--lang", "zh", "--scale", "2", "--seed", "4294967295",
                              "--amazon", "--resources=/r", "--headless", "--script", "run.txt"},
                             {{"HOME", "/h"}, {"NAMAKO_RESOURCES", "/ignored"}});
    ASSERT_EQ(line.outcome(), CommandLine::Outcome::Run) << line.error();
    const DesktopOptions& o = line.options();
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.language, eng::LanguageType::Chinese);
    EXPECT_FLOAT_EQ(o.scale, 2.0f);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(o.amazon);
    EXPECT_EQ(o.resourcesDir, "/r");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptPath, "run.txt");
    EXPECT_TRUE(o.languageGiven);

    // An explicit --lang=ja goes before the Chinese locale, 0.25 is the lowest scale accepted, and
    // a seed of 0 must count as given, not as absent.
    CommandLine japanese = parse({"--lang=ja", "--seed=0", "--scale", "0.25"}, {{"HOME", "/h"}, {"LANG", "zh_CN"}});
    ASSERT_EQ(japanese.outcome(), CommandLine::Outcome::Run) << japanese.error();
    EXPECT_EQ(japanese.options().language, eng::LanguageType::Japanese);
    EXPECT_EQ(japanese.options().seed, 0u);

    CommandLine recorded = parse({"--record", "play.txt"}, {{"HOME", "/h"}, {"LANG", "zh_CN"}});
    ASSERT_EQ(recorded.outcome(), CommandLine::Outcome::Run) << recorded.error();
    EXPECT_EQ(recorded.options().recordPath, "play.txt");
    EXPECT_FALSE(recorded.options().languageGiven) << "the locale's language is not given";
}

TEST(CommandLineTest, HelpWins) {
    EXPECT_EQ(parse({"--help"}).outcome(), CommandLine::Outcome::Help);
    // Asking for help after other valid options still gives Help, so nothing is started.
    EXPECT_EQ(parse({"--scale", "3", "-h"}).outcome(), CommandLine::Outcome::Help);
    EXPECT_NE(CommandLine::usage().find("--script FILE"), std::string::npos);
}

TEST(CommandLineTest, RejectsBadArgumentsWithAClearMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Several rows sit just outside a limit or look almost right: 4294967296 is one more than the
    // largest seed, "1.5x" and "12abc" begin as numbers but have a tail, and "nan" is a spelling
    // that C number parsing accepts though it lies in no range. The rows from "--headless" on are
    // about options that need or exclude each other.
    const Case cases[] = {
        {{"--lang", "en"}, "--lang must be ja or zh"},
        {{"--lang"}, "--lang needs a value"},
        {{"--data="}, "--data needs a value"},
        {{"--scale", "0"}, "--scale must be a number from 0.25 to 8"},
        {{"--scale", "9"}, "--scale must be a number from 0.25 to 8"},
        {{"--scale", "big"}, "--scale must be a number"},
        {{"--scale", "1.5x"}, "--scale must be a number"},
        {{"--scale", "nan"}, "--scale must be a number"},
        {{"--seed", "-1"}, "--seed must be a whole number"},
        {{"--seed", "4294967296"}, "--seed must be a whole number"},
        {{"--seed", "12abc"}, "--seed must be a whole number"},
        {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
        {{"extra"}, "unknown argument \"extra\""},
        {{"--amazon=yes"}, "--amazon takes no value"},
        {{"--headless"}, "--headless needs --script FILE"},
        {{"--script", "s.txt"}, "--script needs --headless"},
        {{"--draw-frames"}, "--draw-frames needs --headless"},
        {{"--monkey", "60"}, "--monkey needs --headless"},
        {{"--headless", "--monkey", "0"}, "--monkey needs the seconds of game time"},
        {{"--headless", "--monkey", "60", "--script", "s.txt"}, "--monkey and --script exclude each other"},
        {{"--headless", "--script", "s.txt", "--record", "r.txt"}, "--record is for the window"},
        {{"--record"}, "--record needs a value"},
    };
    for (const Case& c : cases) {
        CommandLine line = parse(c.args);
        EXPECT_EQ(line.outcome(), CommandLine::Outcome::Error) << c.message;
        // The search is for a part of the message, so its wording around that part may change.
        EXPECT_NE(line.error().find(c.message), std::string::npos) << line.error();
    }
}

TEST(CommandLineTest, WithoutAnyHomeTheDataFolderMustBeGiven) {
    // With neither HOME nor XDG_DATA_HOME there is no place to derive the data folder from. An
    // explicit --data removes the need for one.
    CommandLine line = parse({}, {});
    EXPECT_EQ(line.outcome(), CommandLine::Outcome::Error);
    EXPECT_NE(line.error().find("give --data DIR"), std::string::npos);
    EXPECT_EQ(parse({"--data", "/d"}, {}).outcome(), CommandLine::Outcome::Run);
}

TEST(CommandLineTest, AnInstalledProgramFindsItsPackInTheSharedDataFolder) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time apart, and
    // remove_all clears what an aborted run with the same id may have left.
    const fs::path prefix = fs::temp_directory_path() / ("command-line-pack-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    const std::string program = (prefix / "bin" / "namako").string();
    auto resourcesOf = [&](std::map<std::string, std::string> variables) {
        return CommandLine::parse({}, environmentOf(std::move(variables)), program).options().resourcesDir;
    };

    EXPECT_EQ(resourcesOf(kHomeOnly), (prefix / "Resources").string()) << "no installed pack: the build tree's";
    // Creating this folder is the sole change between the two lookups, so its mere existence moves
    // the answer from the Resources folder beside bin to the shared one. NAMAKO_RESOURCES still
    // goes before both.
    fs::create_directories(prefix / "share" / "namako" / "Resources");
    EXPECT_EQ(resourcesOf(kHomeOnly), (prefix / "share" / "namako" / "Resources").string());
    EXPECT_EQ(resourcesOf({{"HOME", "/h"}, {"NAMAKO_RESOURCES", "/pack"}}), "/pack");
    fs::remove_all(prefix);
}
