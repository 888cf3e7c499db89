// Parts of downhill-run held to what the program as a whole cannot show: the
// temporary file's real name, taken by someone else first, and guards nested.

#include "tools/downhill-run/Interruption.h"
#include "tools/downhill-run/OutputFile.h"
#include "tools/downhill-run/OutputTarget.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class OutputParts : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("downhill-run-parts-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Someone who guessed the first temporary name has put a link there to a file
// of theirs. Creating the temporary file must not follow it (O_EXCL): the
// victim keeps its contents, the link stays, the next name is taken instead.
TEST_F(OutputParts, LinkPlantedAtTheTemporaryNameIsNeverFollowed) {
    constexpr std::uint32_t Guessed = 0x1234abcd;
    constexpr std::uint32_t Next = 0x0badf00d;
    std::ofstream(dir_ / "victim.csv") << "mine\n";
    const fs::path planted = dir_ / TemporaryNameFor("trace.csv", Guessed);
    fs::create_symlink("victim.csv", planted);
    std::uint32_t calls = 0;
    {
        OutputFile file((dir_ / "trace.csv").string(),
                        [&calls] { return calls++ == 0 ? Guessed : Next; });
        ASSERT_TRUE(file.ok()) << file.error();
        file.Write("new\n");
        ASSERT_TRUE(file.Commit()) << file.error();
    }
    EXPECT_EQ(calls, 2u);
    EXPECT_EQ(Slurp(dir_ / "victim.csv"), "mine\n");
    EXPECT_EQ(fs::read_symlink(planted), "victim.csv");
    EXPECT_EQ(Slurp(dir_ / "trace.csv"), "new\n");
    EXPECT_FALSE(fs::exists(dir_ / TemporaryNameFor("trace.csv", Next)));
}

// An output dropped before it was committed or abandoned (a run cut short, an
// exception on the way out): the temporary file is closed once and removed,
// the target stays as it was.
TEST_F(OutputParts, DroppedOutputRemovesItsTemporaryFile) {
    std::ofstream(dir_ / "trace.csv") << "mine\n";
    {
        OutputFile file((dir_ / "trace.csv").string());
        ASSERT_TRUE(file.ok()) << file.error();
        file.Write("half a trace\n");
    }
    EXPECT_EQ(Slurp(dir_ / "trace.csv"), "mine\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Two guards at once (two output files): the inner one's end must neither
// take the outer one's protection away nor leave its own handler behind once
// both have ended.
TEST_F(OutputParts, NestedGuardsRestoreWhatEachFound) {
    for (const int signal : {SIGINT, SIGQUIT, SIGUSR1, SIGALRM}) {
        SCOPED_TRACE(signal);
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        std::signal(signal, SIG_DFL);
        struct sigaction now {};
        {
            InterruptionGuard outer;
            { InterruptionGuard inner; }
            sigaction(signal, nullptr, &now);
            EXPECT_NE(now.sa_handler, SIG_DFL) << "the outer guard no longer catches it";
        }
        sigaction(signal, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
        sigaction(signal, &before, nullptr);
    }
}

} // namespace
