#pragma once
// Every write of this process past the first `bytes` of a file fails while it stands, as on a disk
// that fills: the system refuses it (the file size limit, its signal ignored) and the writer must
// tell. What was written before it, the test's database included, is left alone.
#include <csignal>
#include <sys/resource.h>

class FailingWrites {
public:
    explicit FailingWrites(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_kept);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_kept;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FailingWrites()
    {
        setrlimit(RLIMIT_FSIZE, &m_kept);
        std::signal(SIGXFSZ, m_signal);
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    rlimit m_kept{};
    void (*m_signal)(int) = nullptr;
};
