#pragma once

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// Makes the operating system refuse to grow any file past a few bytes while it lives: a real write failure
// (EFBIG) in the middle of writing, which works even when the tests run as root, where a read-only folder
// would not stop anything.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t maxBytes)
    {
        // Without this the process is killed by SIGXFSZ instead of seeing the error.
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &_previous), 0);
        const rlimit limit{maxBytes, _previous.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }

    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _previous{};
    void (*_previousHandler)(int) = SIG_DFL;
};
