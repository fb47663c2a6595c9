#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "jobs/Run.h"
#include "platform/rtl/IoError.h"
#include "support/ErrorOf.h"
#include "support/RecordingDesktop.h"
#include "support/TempDir.h"

namespace corvane::test {

namespace {

using namespace std::string_literals;

/// Makes a folder the working directory for the life of the guard.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder)
        : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous;
};

// Date and time as the C locale writes them (%x, %X): the test process keeps that locale.
const std::string stamp = R"([0-9]{2}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}  )";

}  // namespace

class AppendLog : public ::testing::Test {
protected:
    TempDir work{"app-log-work"};
    TempDir program{"app-log-program"};
    test::RecordingDesktop desktop;
    jobs::Run run{desktop};
};

TEST_F(AppendLog, AppendsStampedLinesInTheWorkingDirectory) {
    work.write("logCorvane.txt", "riga di ieri\r\n");
    {
        WorkingDirectory inside(work.path());
        run.AppendLog("Dati gia importati");
        run.AppendLog("");
        run.AppendLog("prima\nseconda");
    }

    const auto text = TempDir::read(work.file("logCorvane.txt"));
    EXPECT_TRUE(
        std::regex_match(text, std::regex("riga di ieri\r\n" + stamp + "Dati gia importati\r\n" +
                                          stamp + "\r\n" + stamp + "prima\nseconda\r\n")))
        << text;
    EXPECT_FALSE(std::filesystem::exists(program.file("logCorvane.txt")));
    EXPECT_TRUE(run.memoLines().empty());
    EXPECT_TRUE(desktop.calls().empty());
}

// A refusal that names a value from the source: its line break stays one, as it always did, and
// no other control character reaches the file raw.
TEST_F(AppendLog, WritesControlCharactersAsEscapes) {
    {
        WorkingDirectory inside(work.path());
        run.AppendLog("Carton A\x1b[2J\0B\nseconda\triga"s);
    }
    const auto text = TempDir::read(work.file("logCorvane.txt"));
    EXPECT_TRUE(
        std::regex_match(text, std::regex(stamp + R"(Carton A\\x1b\[2J\\0B\nseconda\triga\r\n)")))
        << text;
}

TEST_F(AppendLog, CreatesTheFileWhenMissing) {
    {
        WorkingDirectory inside(work.path());
        run.AppendLog("Nuovo");
    }
    const auto text = TempDir::read(work.file("logCorvane.txt"));
    EXPECT_TRUE(std::regex_match(text, std::regex(stamp + "Nuovo\r\n"))) << text;
}

TEST_F(AppendLog, UnwritableFileRaisesIoError) {
    std::filesystem::create_directory(work.path() / "logCorvane.txt");
    WorkingDirectory inside(work.path());
    const auto error = errorOf<rtl::IoError>([&] { run.AppendLog("non scritto"); });
    EXPECT_NE(error.code(), 0);
    EXPECT_EQ(std::string(error.what()), "I/O error " + std::to_string(error.code()));
}

}  // namespace corvane::test
