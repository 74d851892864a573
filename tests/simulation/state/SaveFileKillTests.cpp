#include "SaveFileFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{

// The two records the child process saves in turn.
void MakeRecord(SaveFile& save, bool first)
{
    save.level = first ? 1 : 2;
    save.dollars = first ? 100 : 2000;
    save.gameData.savedFences = first ? std::vector<int>{1} : std::vector<int>{0, 2, 3, 4, 5, 6, 7};
}

// Saves the two records in turn, without end, and tells the parent (one byte on `ready`) once it has begun.
[[noreturn]] void SaveForEver(int ready)
{
    SaveFile& save = SaveFile::instance();
    for (bool first = true;; first = !first)
    {
        MakeRecord(save, first);
        save.SaveToDefaultPath();
        if (ready >= 0)
        {
            const char byte = 1;
            (void)!::write(ready, &byte, 1);
            ::close(ready);
            ready = -1;
        }
    }
}

// A process killed at any moment of a save leaves the old record or the new one, whole; the temporary file it
// may leave goes at the next start.
TEST_F(SaveFileTest, AKillDuringASaveLeavesTheOldOrTheNewRecordWhole)
{
    SaveFile& save = SaveFile::instance();
    MakeRecord(save, true);
    ASSERT_TRUE(save.SaveToDefaultPath());
    const std::string first = folder.Read("settings.data");
    MakeRecord(save, false);
    ASSERT_TRUE(save.SaveToDefaultPath());
    const std::string second = folder.Read("settings.data");
    ASSERT_NE(first, second);
    SaveFile::ResetInstanceForTests();

    std::mt19937 random(20261231);
    constexpr int kKills = 60;
    int leftovers = 0;
    for (int kill = 0; kill < kKills; ++kill)
    {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(pipe[0]);
            SaveForEver(pipe[1]);
        }
        ::close(pipe[1]);
        char byte = 0;
        ASSERT_EQ(::read(pipe[0], &byte, 1), 1) << "the child saved once";
        ::close(pipe[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::string left = folder.Read("settings.data");
        EXPECT_TRUE(left == first || left == second) << "settings.data holds " << left.size() << " bytes of neither";
        leftovers += static_cast<int>(folder.Entries().size()) - 1;
    }

    // The next start finds a whole record and clears what the kills left.
    SaveFile& restarted = SaveFile::instance();
    EXPECT_TRUE(restarted.level == 1 || restarted.level == 2);
    EXPECT_EQ(folder.Entries(), Entries{"settings.data"}) << leftovers << " temporary file(s) were left over the kills";
}

} // namespace
